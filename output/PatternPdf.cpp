#include "PatternPdf.h"

#include "Object.h"

#include <QPageLayout>
#include <QPageSize>

TPatternPdf::TPatternPdf(QIODevice& out, TPaperSize paper, const QString& title)
    : TPatternPdf(out, QPageSize(paper == TPaperSize::Letter ? QPageSize::Letter : QPageSize::A4), title)
{
}

TPatternPdf::TPatternPdf(QIODevice& out, const QPageSize& page, const QString& title)
    : FWriter(std::make_unique<QPdfWriter>(&out))
    , FPainter(std::make_unique<QPainter>())
{
    FWriter->setResolution(DotsPerInch);
    FWriter->setCreator(QStringLiteral("Brackenfold Tansywick"));
    FWriter->setTitle(title);
    FWriter->setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

TPatternPdf::~TPatternPdf()
{
    // Only after a failure: the rest of the document goes to a file that is
    // about to be removed, and a failure here (out of memory, say) must not
    // end the program while the first one is still being reported.
    if (!FPainter->isActive())
        return;
    try {
        FPainter->end();
    } catch (...) {
    }
    // A painter that could not end would try again in its own destructor,
    // where a second failure ends the program: let it go instead.
    if (FPainter->isActive())
        static_cast<void>(FPainter.release());
}

void TPatternPdf::AddPage(TPatternSheet& sheet, bool drillMarks)
{
    PaintPatternPage(NewPage(), DotsPerInch, sheet, drillMarks);
}

QPainter& TPatternPdf::NewPage()
{
    if (FPages == 0) {
        if (!FPainter->begin(FWriter.get()))
            throw Exception("Cannot start the PDF document");
    } else if (!FWriter->newPage()) {
        throw Exception("Cannot add a page to the PDF document");
    }
    ++FPages;
    return *FPainter;
}

bool TPatternPdf::Finish()
{
    if (FPages == 0)
        throw Exception("A PDF needs at least one pattern");
    return FPainter->end();
}

#include "PatternPdf.h"

#include "Canvas.h"
#include "PainterStateSaver.h"
#include "KcShapeControl.h"
#include "PatternSettings.h"
#include "PatternSheet.h"

#include <QPageLayout>
#include <QPageSize>

namespace {

// Fine enough that rounding to device units never shows.
constexpr int pdfDotsPerInch = 1200;

constexpr double Dots(double inches) { return inches * pdfDotsPerInch; }

} // namespace

TPatternPdf::TPatternPdf(QIODevice& out, TPaperSize paper, const QString& title)
    : FWriter(std::make_unique<QPdfWriter>(&out))
    , FPainter(std::make_unique<QPainter>())
{
    FWriter->setResolution(pdfDotsPerInch);
    FWriter->setCreator(QStringLiteral("Brackenfold Tansywick"));
    FWriter->setTitle(title);
    FWriter->setPageLayout(QPageLayout(QPageSize(paper == TPaperSize::Letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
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

void TPatternPdf::AddPage(TPatternSheet& sheet)
{
    if (FPages == 0) {
        if (!FPainter->begin(FWriter.get()))
            throw Exception("Cannot start the PDF document");
    } else if (!FWriter->newPage()) {
        throw Exception("Cannot add a page to the PDF document");
    }
    ++FPages;
    PaintSide(sheet.Front(), PatternPage::FrontLeft, PatternPage::FrontTop, true);
    PaintSide(sheet.Back(), PatternPage::FrontLeft, PatternPage::BackTop, false);
    PaintCalibrationBar();
}

void TPatternPdf::PaintSide(TKcShapeControl& shape, double left, double top, bool withHole)
{
    const PainterStateSaver saved(*FPainter);
    FPainter->translate(Dots(left), Dots(top));
    const double scale = double(pdfDotsPerInch) / PatternPixelsPerInch;
    FPainter->scale(scale, scale);
    {
        TCanvas canvas(*FPainter);
        canvas.SetDeviceBounds({0, 0, shape.Width(), shape.Height()});
        shape.PaintOnCanvas(canvas);
    }
    if (withHole) {
        // As on the printed front: a fresh canvas's black pen and white brush.
        TCanvas canvas(*FPainter);
        canvas.SetDeviceBounds({0, 0, shape.Width(), shape.Height()});
        canvas.Ellipse(PrintedHole.Left, PrintedHole.Top, PrintedHole.Right, PrintedHole.Bottom);
    }
}

void TPatternPdf::PaintCalibrationBar()
{
    using namespace PatternPage;
    const PainterStateSaver saved(*FPainter);
    FPainter->setClipping(false);
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    FPainter->fillRect(QRectF(Dots(FrontLeft), Dots(BarTop), Dots(BarLength), Dots(BarThickness)), Qt::black);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10);
    FPainter->setFont(font);
    FPainter->setPen(Qt::black);
    const double baseline = Dots(BarTop + BarThickness);
    FPainter->drawText(QPointF(Dots(FrontLeft + BarLength + 0.15), baseline), QStringLiteral("1 inch = 2.54 cm"));
    FPainter->drawText(QPointF(Dots(FrontLeft), baseline + Dots(0.3)),
        QStringLiteral("Print at 100 % (no 'fit to page'); this bar must measure 1 inch"));
}

bool TPatternPdf::Finish()
{
    if (FPages == 0)
        throw Exception("A PDF needs at least one pattern");
    return FPainter->end();
}

/*
 * Reports a batch on a C stream, as plain lines when the stream is not a terminal and as one bar
 * redrawn in place when it is. FBarShown records that a bar stands on the current line: a line
 * that has to stay is written only after ClearBar has wiped it, and the destructor ends a bar
 * still standing with a newline.
 */
#include "BatchProgress.h"

#include "PrintableText.h"

#include <QList>

#include <algorithm>

namespace {

constexpr int barWidth = 30;
// Characters of a name a progress line shows; a longer one is cut with "…".
constexpr int shownNameLength = 80;
constexpr int shownNameLengthOnBar = 24;

} // namespace

// The total is at least 1 because DrawBar divides by it.
TBatchProgress::TBatchProgress(int total, std::FILE* out, bool terminal)
    : FTotal(std::max(total, 1))
    , FOut(out)
    , FTerminal(terminal)
{
}

TBatchProgress::~TBatchProgress()
{
    if (FBarShown)
        std::fputc('\n', FOut);
    std::fflush(FOut);
}

void TBatchProgress::Written(int number, const QString& name, const QString& fileName)
{
    if (FTerminal) {
        DrawBar(number, name);
        return;
    }
    std::fprintf(FOut, "%d/%d %s: %s\n", number, FTotal, Printable(name, shownNameLength).constData(),
        Printable(fileName).constData());
    std::fflush(FOut);
}

void TBatchProgress::Failed(int number, const QString& name, const std::string& error)
{
    ClearBar();
    std::fprintf(FOut, "%d/%d %s: FAILED: %s\n", number, FTotal, Printable(name, shownNameLength).constData(),
        Printable(QString::fromStdString(error)).constData());
    std::fflush(FOut);
    if (FTerminal)
        DrawBar(number, name);
}

void TBatchProgress::Remark(const QString& name, const std::string& remark)
{
    // The bar is not redrawn after a remark; the next Written or Failed brings it back.
    ClearBar();
    WriteRemark(FOut, name, remark);
}

void WriteRemark(std::FILE* out, const QString& name, const std::string& remark)
{
    std::fprintf(out, "%s: %s\n", Printable(name, shownNameLength).constData(),
        Printable(QString::fromStdString(remark)).constData());
    std::fflush(out);
}

void TBatchProgress::DrawBar(int number, const QString& name)
{
    // Rounds down: 7 of 20 gives 30 * 7 / 20 = 10 marks and 20 dots. Number must stay from 0 to
    // FTotal, since a negative count turned into size_t would be enormous.
    const int filled = barWidth * number / FTotal;
    std::string bar(size_t(filled), '#');
    bar.append(size_t(barWidth - filled), '.');
    // The name is cut so the line fits a narrow terminal.
    const QByteArray shown = Printable(name, shownNameLengthOnBar);
    std::fprintf(FOut, "\r\033[K[%s] %d/%d %s", bar.c_str(), number, FTotal, shown.constData());
    std::fflush(FOut);
    FBarShown = true;
}

void TBatchProgress::ClearBar()
{
    if (!FBarShown)
        return;
    std::fputs("\r\033[K", FOut);
    FBarShown = false;
}

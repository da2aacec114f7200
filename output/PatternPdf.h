#pragma once

#include "PatternFormats.h"
#include "PatternPage.h"

#include <QIODevice>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>

#include <memory>

class TPatternSheet;

// A PDF of pattern pages at true size: 192 pattern pixels make an inch on
// paper, whatever the printer. Every page is PaintPatternPage's. Pages go to
// the device as they are made, so a long batch never stands whole in memory.
class TPatternPdf {
public:
    TPatternPdf(QIODevice& out, TPaperSize paper, const QString& title);
    // Pages of any size, a laser's bed as well as a paper.
    TPatternPdf(QIODevice& out, const QPageSize& page, const QString& title);
    // A document that was not finished is abandoned; nothing here throws.
    ~TPatternPdf();
    TPatternPdf(const TPatternPdf&) = delete;
    TPatternPdf& operator=(const TPatternPdf&) = delete;

    void AddPage(TPatternSheet& sheet, bool drillMarks = true);
    // A blank page to paint, DotsPerInch to the inch, the paper's corner at the origin.
    QPainter& NewPage();
    static constexpr int DotsPerInch = 1200; // fine enough that rounding to device units never shows

    // Ends the document; false when the device refused a write.
    bool Finish();

private:
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
    int FPages = 0;
};

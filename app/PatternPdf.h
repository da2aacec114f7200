#pragma once

#include "PatternFormats.h"
#include "PatternUnits.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>

#include <memory>

class TKcShapeControl;
class TPatternSheet;

// Where things stand on a PDF page, in inches from its top-left corner.
// The front and back keep the printed page's arrangement, but at true size.
namespace PatternPage {
inline constexpr double FrontLeft = 0.5;
inline constexpr double FrontTop = 0.5;
inline constexpr double BackTop = FrontTop + PrintedPage::BackDrop;
// Below the tallest back, with room for its words.
inline constexpr double BarTop = BackTop + 2.0;
inline constexpr double BarLength = 1.0;
inline constexpr double BarThickness = 0.1;
} // namespace PatternPage

// A PDF of pattern pages at true size: 192 pattern pixels make an inch on
// paper, whatever the printer. Every page holds a front with its key-ring
// hole, the back, and a calibration bar of one inch. Pages go to the device
// as they are made, so a long batch never stands whole in memory.
class TPatternPdf {
public:
    TPatternPdf(QIODevice& out, TPaperSize paper, const QString& title);
    // A document that was not finished is abandoned; nothing here throws.
    ~TPatternPdf();
    TPatternPdf(const TPatternPdf&) = delete;
    TPatternPdf& operator=(const TPatternPdf&) = delete;

    void AddPage(TPatternSheet& sheet);
    // Ends the document; false when the device refused a write.
    bool Finish();

private:
    void PaintSide(TKcShapeControl& shape, double left, double top, bool withHole);
    void PaintCalibrationBar();

    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
    int FPages = 0;
};

/*
 * Paints a key chain's page on a QPainter: the front with its hole and drill marks, the back, and
 * a calibration bar with its words. Positions come in inches and become painter units through the
 * dots per inch, while the sides are drawn in pattern pixels on a moved and scaled painter. Each
 * painting step saves the painter's state first, so its scale, clip and pen do not reach the next.
 * The functions at the end each build a PagePainter for a single call or page.
 */
#include "PatternPage.h"

#include "Canvas.h"
#include "DrillMarks.h"
#include "KcBaseShape.h"
#include "PainterStateSaver.h"
#include "PatternSheet.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

// Keeps only a reference to the painter, so it must not outlive it.
class PagePainter {
public:
    PagePainter(QPainter& painter, double dotsPerInch)
        : FPainter(painter)
        , FDotsPerInch(dotsPerInch)
    {
    }

    void PaintSide(TKcBaseShape& shape, double left, double top, bool withHole) const
    {
        const PainterStateSaver saved(FPainter);
        // Comes after the state is saved, because the move and scale would otherwise add up from
        // one side to the next.
        InPatternPixels(left, top);
        {
            TCanvas canvas(FPainter);
            canvas.SetDeviceBounds({0, 0, shape.Width(), shape.Height()});
            shape.PaintOnCanvas(canvas);
        }
        if (withHole) {
            // As on the printed front: a fresh canvas's black pen and white brush.
            TCanvas canvas(FPainter);
            // The painter is already scaled, so the bounds and the hole are in pattern pixels, not
            // in dots.
            canvas.SetDeviceBounds({0, 0, shape.Width(), shape.Height()});
            canvas.Ellipse(PrintedHole.Left, PrintedHole.Top, PrintedHole.Right, PrintedHole.Bottom);
        }
    }

    // Takes the same corner as PaintSide, so that marks in pattern pixels fall on the front drawn
    // there. A pen one pattern pixel wide is 1/192 inch on paper.
    void PaintDrillMarks(const TPatternCut& cut, double left, double top) const
    {
        const PainterStateSaver saved(FPainter);
        InPatternPixels(left, top);
        FPainter.setPen(Qt::black);
        // As thin as the pattern's own lines.
        ::PaintDrillMarks(FPainter, cut, 1);
    }

    void PaintCalibrationBar(double left, double barTop) const
    {
        using namespace PatternPage;
        const PainterStateSaver saved(FPainter);
        // The bar lies outside the sides, so a clip left on the painter must not cut it off.
        FPainter.setClipping(false);
        // Without antialiasing the bar's ends stay sharp, which matters for a length that is
        // measured.
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        FPainter.fillRect(QRectF(Dots(left), Dots(barTop), Dots(BarLength), Dots(BarThickness)), Qt::black);
        // The bottom edge of the bar is the baseline of the words beside it; the two lines below
        // are one and two drops further down.
        const double baseline = barTop + BarThickness;
        PaintWords(left + BarLength + BarWordsGap, baseline, WordsPoints, QString::fromLatin1(BarWords));
        PaintWords(left, baseline + PrintingWordsDrop, WordsPoints, QString::fromLatin1(PrintingWords));
        PaintWords(left, baseline + 2 * PrintingWordsDrop, WordsPoints, QString::fromLatin1(WorkOrderWords));
    }

    void PaintWords(double left, double baseline, double points, const QString& words) const
    {
        const PainterStateSaver saved(FPainter);
        FPainter.setClipping(false);
        QFont font(QString::fromLatin1(PatternPage::WordsFamily));
        // Points of paper: the device sizes a font by its own dots, which a
        // painter scaled for unequal dots need not share.
        font.setPointSizeF(points * FDotsPerInch / FPainter.device()->logicalDpiY());
        FPainter.setFont(font);
        FPainter.setPen(Qt::black);
        FPainter.drawText(QPointF(Dots(left), Dots(baseline)), words);
    }

private:
    double Dots(double inches) const { return inches * FDotsPerInch; }

    // From here on the painter draws a side in its pattern pixels, with the
    // side's corner at Left, Top.
    void InPatternPixels(double left, double top) const
    {
        // The move comes before the scale because its distances are in dots; after the scale they
        // would be multiplied too. At 600 dots per inch the scale is 600 / 192 = 3.125, so 192
        // pattern pixels cover one inch.
        FPainter.translate(Dots(left), Dots(top));
        const double scale = FDotsPerInch / PatternPixelsPerInch;
        FPainter.scale(scale, scale);
    }

    QPainter& FPainter;
    double FDotsPerInch;
};

} // namespace

// The cut is asked for only when the marks are wanted, and it is painted at the same corner as the
// front.
void PaintKeyChainFront(
    QPainter& painter, double dotsPerInch, TPatternSheet& sheet, double left, double top, bool drillMarks)
{
    const PagePainter page(painter, dotsPerInch);
    page.PaintSide(sheet.Front(), left, top, true);
    if (drillMarks)
        page.PaintDrillMarks(sheet.Cut(), left, top);
}

void PaintKeyChainBack(QPainter& painter, double dotsPerInch, TKcBaseShape& back, double left, double top)
{
    PagePainter(painter, dotsPerInch).PaintSide(back, left, top, false);
}

void PaintCalibrationMarks(QPainter& painter, double dotsPerInch, double left, double barTop)
{
    PagePainter(painter, dotsPerInch).PaintCalibrationBar(left, barTop);
}

void PaintWords(QPainter& painter, double dotsPerInch, double left, double baseline, double points, const QString& words)
{
    PagePainter(painter, dotsPerInch).PaintWords(left, baseline, points, words);
}

// The front, the back and the calibration bar share one left edge; only their tops differ.
void PaintPatternPage(QPainter& painter, double dotsPerInch, TPatternSheet& sheet, bool drillMarks)
{
    using namespace PatternPage;
    PaintKeyChainFront(painter, dotsPerInch, sheet, FrontLeft, FrontTop, drillMarks);
    PaintKeyChainBack(painter, dotsPerInch, sheet.Back(), FrontLeft, BackTop);
    PaintCalibrationMarks(painter, dotsPerInch, FrontLeft, BarTop);
}

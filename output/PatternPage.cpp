#include "PatternPage.h"

#include "Canvas.h"
#include "DrillMarks.h"
#include "KcBaseShape.h"
#include "PainterStateSaver.h"
#include "PatternSheet.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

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
        InPatternPixels(left, top);
        {
            TCanvas canvas(FPainter);
            canvas.SetDeviceBounds({0, 0, shape.Width(), shape.Height()});
            shape.PaintOnCanvas(canvas);
        }
        if (withHole) {
            // As on the printed front: a fresh canvas's black pen and white brush.
            TCanvas canvas(FPainter);
            canvas.SetDeviceBounds({0, 0, shape.Width(), shape.Height()});
            canvas.Ellipse(PrintedHole.Left, PrintedHole.Top, PrintedHole.Right, PrintedHole.Bottom);
        }
    }

    void PaintDrillMarks(const TPatternCut& cut, double left, double top) const
    {
        const PainterStateSaver saved(FPainter);
        InPatternPixels(left, top);
        FPainter.setPen(Qt::black);
        // As thin as the pattern's own lines.
        ::PaintDrillMarks(FPainter, cut, 1);
    }

    void PaintCalibrationBar() const
    {
        using namespace PatternPage;
        const PainterStateSaver saved(FPainter);
        FPainter.setClipping(false);
        FPainter.setRenderHint(QPainter::Antialiasing, false);
        FPainter.fillRect(QRectF(Dots(FrontLeft), Dots(BarTop), Dots(BarLength), Dots(BarThickness)), Qt::black);
        QFont font(QString::fromLatin1(WordsFamily));
        // Points of paper: the device sizes a font by its own dots, which a
        // painter scaled for unequal dots need not share.
        font.setPointSizeF(WordsPoints * FDotsPerInch / FPainter.device()->logicalDpiY());
        FPainter.setFont(font);
        FPainter.setPen(Qt::black);
        const double baseline = Dots(BarTop + BarThickness);
        FPainter.drawText(QPointF(Dots(FrontLeft + BarLength + BarWordsGap), baseline), QString::fromLatin1(BarWords));
        FPainter.drawText(
            QPointF(Dots(FrontLeft), baseline + Dots(PrintingWordsDrop)), QString::fromLatin1(PrintingWords));
    }

private:
    double Dots(double inches) const { return inches * FDotsPerInch; }

    // From here on the painter draws a side in its pattern pixels, with the
    // side's corner at Left, Top.
    void InPatternPixels(double left, double top) const
    {
        FPainter.translate(Dots(left), Dots(top));
        const double scale = FDotsPerInch / PatternPixelsPerInch;
        FPainter.scale(scale, scale);
    }

    QPainter& FPainter;
    double FDotsPerInch;
};

} // namespace

void PaintPatternPage(QPainter& painter, double dotsPerInch, TPatternSheet& sheet, bool drillMarks)
{
    const PagePainter page(painter, dotsPerInch);
    page.PaintSide(sheet.Front(), PatternPage::FrontLeft, PatternPage::FrontTop, true);
    if (drillMarks)
        page.PaintDrillMarks(sheet.Cut(), PatternPage::FrontLeft, PatternPage::FrontTop);
    page.PaintSide(sheet.Back(), PatternPage::FrontLeft, PatternPage::BackTop, false);
    page.PaintCalibrationBar();
}

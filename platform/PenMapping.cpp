/*
 * Translates pen and brush settings into their Qt counterparts. A pen mode is split in two:
 * ModeColor settles black and white in the colour, while CompositionModeOf gives the raster
 * operation, which the painter must be given separately because the QPen and QBrush made here
 * carry only colours. Widths pass through EffectivePenWidth, so boxes, pens and stroked outlines
 * agree.
 */
#include "PenMapping.h"

#include <algorithm>

namespace {

Qt::BrushStyle HatchStyle(TBrushStyle style)
{
    switch (style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    // A clear brush would land here too, so ToQBrush handles it beforehand.
    default: return Qt::SolidPattern;
    }
}

Qt::PenStyle LineStyle(TPenStyle style)
{
    switch (style) {
    case psDash: return Qt::DashLine;
    case psDot: return Qt::DotLine;
    case psDashDot: return Qt::DashDotLine;
    case psDashDotDot: return Qt::DashDotDotLine;
    case psClear: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

} // namespace

// Qt takes width 0 as a cosmetic pen that ignores the painter's scale; a width of 1 scales with
// the drawing.
int EffectivePenWidth(const TPen& pen) { return std::max(pen.Width(), 1); }

QRectF PenCentreBox(const TPen& pen, int left, int top, int right, int bottom)
{
    const int w = EffectivePenWidth(pen);
    // Integer halves on purpose: an even width puts its extra pixel to the left and above. From 10
    // to 20, width 4 covers 8 to 21 and its centre line runs from 10 to 19; width 1 gives 10.5 to
    // 19.5.
    const qreal h1 = w / 2;
    const qreal h2 = (w - 1) / 2;
    const qreal half = w / 2.0;
    const QRectF outer(QPointF(left - h1, top - h1), QPointF(right + h2, bottom + h2));
    return outer.adjusted(half, half, -half, -half);
}

QRectF FillBox(int left, int top, int right, int bottom)
{
    // One unit short of the given edges: 0 to 10 gives a box from 0 to 9.
    return QRectF(left, top, right - left - 1, bottom - top - 1);
}

QColor ModeColor(TColor color, TPenMode mode)
{
    switch (mode) {
    case pmBlack: return Qt::black;
    case pmWhite: return Qt::white;
    default: return ToQColor(color);
    }
}

QPainter::CompositionMode CompositionModeOf(TPenMode mode)
{
    switch (mode) {
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case pmNot: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

QPen ToQPen(const TPen& pen, TLineEnds ends)
{
    if (pen.Style() == psClear)
        return QPen(Qt::NoPen);
    QPen result(ModeColor(pen.Color(), pen.Mode()), EffectivePenWidth(pen), LineStyle(pen.Style()));
    const bool flat = ends == TLineEnds::FlatMitred;
    result.setCapStyle(flat ? Qt::FlatCap : Qt::RoundCap);
    result.setJoinStyle(flat ? Qt::MiterJoin : Qt::RoundJoin);
    return result;
}

QBrush ToQBrush(const TBrush& brush, TPenMode mode)
{
    // The bitmap is tested first, so it wins even over a clear style, and the mode does not
    // recolour it.
    if (!brush.Bitmap().isNull())
        return QBrush(brush.Bitmap());
    if (brush.Style() == bsClear)
        return Qt::NoBrush;
    return QBrush(ModeColor(brush.Color(), mode), HatchStyle(brush.Style()));
}

QPainterPath PenOutline(const TPen& pen, const QPainterPath& centreLine)
{
    QPainterPathStroker stroker;
    stroker.setWidth(EffectivePenWidth(pen));
    // Flat caps keep each dash at its own length; round or square ones would eat into the gaps.
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    // Qt measures dash patterns in pen widths, so dashes grow with the width set above.
    if (pen.Style() != psSolid && pen.Style() != psInsideFrame)
        stroker.setDashPattern(LineStyle(pen.Style()));
    return stroker.createStroke(centreLine);
}

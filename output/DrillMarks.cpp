/*
 * Works out a circle and a cross for each drill point of a cut and draws them with a painter, as
 * SVG or as DXF circles. DrillMarks alone does the geometry, in pattern pixels; the others go
 * through its list, so every output agrees on place and size. The SVG and DXF functions map the
 * marks through the caller's transformation, while the painter applies its own.
 */
#include "DrillMarks.h"

#include "DxfDrawing.h"
#include "PainterStateSaver.h"
#include "PatternCutting.h"
#include "PlainNumber.h"

#include <QPainter>
#include <QPen>

namespace {

// The cross reaches past the circle, so that its centre is found by eye
// with the bit's tip on it.
constexpr double crossReach = 1.5;

QByteArray Number(double value, TLengthUnit unit)
{
    // Inches get 5 where millimetres get 4, an inch being 25.4 times as long.
    return QByteArray::fromStdString(ShortFixedNumber(value, unit == TLengthUnit::Millimetres ? 4 : 5));
}

} // namespace

std::vector<TDrillMark> DrillMarks(const TPatternCut& cut)
{
    std::vector<TDrillMark> marks;
    const double radius = cut.Drill / 2;
    // Written this way round so that a NaN is caught along with zero and less: no drill, no marks.
    if (!(radius > 0))
        return marks;
    // A drill of 4 has a radius of 2 and a reach of 3, so each line of its cross is 6 long.
    const double reach = radius * crossReach;
    for (const TDrillPoint& point : cut.DrillPoints) {
        const QPointF c = point.Where;
        marks.push_back({c, radius, QLineF(c.x() - reach, c.y(), c.x() + reach, c.y()),
            QLineF(c.x(), c.y() - reach, c.x(), c.y() + reach)});
    }
    return marks;
}

void PaintDrillMarks(QPainter& painter, const TPatternCut& cut, double lineWidth)
{
    const PainterStateSaver saved(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen = painter.pen();
    pen.setWidthF(lineWidth);
    // Flat ends stop the cross exactly at its reach; square ones would add half a line's width at
    // each end.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const TDrillMark& mark : DrillMarks(cut)) {
        painter.drawEllipse(mark.Centre, mark.Radius, mark.Radius);
        painter.drawLine(mark.Across);
        painter.drawLine(mark.Down);
    }
}

QByteArray DrillSvgMarks(const TPatternCut& cut, const QTransform& place, TLengthUnit unit)
{
    const auto point = [&](QPointF p) {
        const QPointF at = place.map(p);
        return Number(at.x(), unit) + ' ' + Number(at.y(), unit);
    };
    QByteArray out;
    for (const TDrillMark& mark : DrillMarks(cut)) {
        const QPointF centre = place.map(mark.Centre);
        // The radius is measured on a mapped line, so it follows Place's scale even when Place
        // turns the drawing. The circle is true only if Place scales both ways alike.
        out += "<circle cx=\"" + Number(centre.x(), unit) + "\" cy=\"" + Number(centre.y(), unit) + "\" r=\""
            + Number(place.map(QLineF(mark.Centre, mark.Centre + QPointF(mark.Radius, 0))).length(), unit)
            + "\"/>\n";
        out += "<path d=\"M" + point(mark.Across.p1()) + " L" + point(mark.Across.p2()) + " M"
            + point(mark.Down.p1()) + " L" + point(mark.Down.p2()) + "\"/>\n";
    }
    return out;
}

QByteArray DrillSvgLayer(const QByteArray& marks, TLengthUnit unit)
{
    // Both widths are the same hairline, 0.001 inch being 0.0254 mm. The inkscape names need their
    // namespace declared by the document around them.
    return "<g id=\"drill\" inkscape:label=\"drill\" inkscape:groupmode=\"layer\" fill=\"none\""
           " stroke=\"#0000ff\" stroke-width=\""
        + Number(unit == TLengthUnit::Millimetres ? 0.025 : 0.001, unit) + "\">\n" + marks + "</g>\n";
}

QByteArray DrillSvgGroup(const TPatternCut& cut, const QTransform& place, TLengthUnit unit)
{
    return DrillSvgLayer(DrillSvgMarks(cut, place, unit), unit);
}

void AddDrillCircles(TDxfDrawing& drawing, const TPatternCut& cut, const QTransform& place)
{
    for (const TDrillMark& mark : DrillMarks(cut))
        drawing.AddCircle(place.map(mark.Centre),
            place.map(QLineF(mark.Centre, mark.Centre + QPointF(mark.Radius, 0))).length(), "DRILL");
}

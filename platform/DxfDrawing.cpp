/*
 * Gathers closed polylines and circles, then writes them as DXF text with header, tables and
 * entities. Each shape is checked before it is stored, and a bad one throws and leaves the drawing
 * unchanged. Layers named by circles are noted as they are added, because the layer table is
 * written ahead of the entities that use it. Data builds the text afresh on each call, so more
 * shapes can be added between calls.
 */
#include "DxfDrawing.h"

#include "Object.h"
#include "PlainNumber.h"

#include <QRectF>

#include <algorithm>
#include <cstdio>

namespace {

// Group codes and values a line each, as DXF has them.
class GroupWriter {
public:
    explicit GroupWriter(int decimals)
        : FDecimals(decimals)
    {
    }

    GroupWriter& Text(int code, const char* value)
    {
        Code(code);
        FOut += value;
        FOut += "\r\n";
        return *this;
    }
    GroupWriter& Text(int code, const std::string& value) { return Text(code, value.c_str()); }

    GroupWriter& Integer(int code, int value)
    {
        Code(code);
        FOut += QByteArray::number(value);
        FOut += "\r\n";
        return *this;
    }

    // Writes the groups 10, 20 and 30, with z fixed at 0 because the drawing is flat.
    GroupWriter& Point(double x, double y)
    {
        Number(10, x);
        Number(20, y);
        return Number(30, 0.0);
    }

    GroupWriter& Number(int code, double value)
    {
        Code(code);
        FOut += FixedNumber(value, FDecimals);
        FOut += "\r\n";
        return *this;
    }

    // Moves the text out, so this must be the last call on the writer.
    QByteArray Take() { return std::move(FOut); }

private:
    void Code(int code)
    {
        // Right-aligned in three places, as AutoCAD writes them.
        char text[8];
        // Code 0 becomes two spaces and "0"; a three-digit code with its line end and terminator
        // takes 6 of the 8 bytes.
        std::snprintf(text, sizeof text, "%3d\r\n", code);
        FOut += text;
    }

    int FDecimals;
    QByteArray FOut;
};

QRectF Extent(const std::vector<QPolygonF>& polylines)
{
    QRectF extent;
    // The first box replaces the null start value; uniting from a fixed origin instead would
    // stretch the extent to (0, 0).
    for (const QPolygonF& polyline : polylines)
        extent = extent.isNull() ? polyline.boundingRect() : extent.united(polyline.boundingRect());
    return extent;
}

} // namespace

TDxfDrawing::TDxfDrawing(TUnits units, std::string layer)
    : FUnits(units)
    , FLayer(std::move(layer))
{
}

void TDxfDrawing::AddClosedPolyline(const QPolygonF& points)
{
    QPolygonF open = points;
    // A polygon that repeats its first point is closed by the flag instead.
    if (open.size() > 1 && open.front() == open.back())
        open.removeLast();
    // Counted after the repeated point is gone: A, B, C, A leaves three points and passes, while
    // A, B, A leaves two and throws.
    if (open.size() < 3)
        throw Exception("A closed polyline needs three points at least");
    FPolylines.push_back(std::move(open));
}

void TDxfDrawing::AddCircle(QPointF centre, double radius, const std::string& layer)
{
    // Written as a negation so that NaN is refused too.
    if (!(radius > 0))
        throw Exception("A circle needs a radius of more than 0");
    // The drawing's own layer always gets a table entry, so only other names are collected, each
    // once however many circles share it.
    if (layer != FLayer && std::find(FLayers.begin(), FLayers.end(), layer) == FLayers.end())
        FLayers.push_back(layer);
    FCircles.push_back({centre, radius, layer});
}

QByteArray TDxfDrawing::Data() const
{
    // A millionth of an inch, or a ten-thousandth of a millimetre: far finer
    // than any machine moves.
    GroupWriter out(FUnits == TUnits::Inches ? 6 : 4);
    QRectF extent = Extent(FPolylines);
    for (const Circle& circle : FCircles) {
        // A centre of (10, 5) with radius 2 gives the box from (8, 3) to (12, 7).
        const QRectF around(circle.Centre - QPointF(circle.Radius, circle.Radius),
            circle.Centre + QPointF(circle.Radius, circle.Radius));
        extent = extent.isNull() ? around : extent.united(around);
    }

    out.Text(0, "SECTION").Text(2, "HEADER");
    out.Text(9, "$ACADVER").Text(1, "AC1009");
    // The enumerator's number is written as it stands, so changing the values of TUnits changes
    // the file.
    out.Text(9, "$INSUNITS").Integer(70, int(FUnits));
    // 0 English, 1 metric: what a reader that ignores $INSUNITS falls back on.
    out.Text(9, "$MEASUREMENT").Integer(70, FUnits == TUnits::Inches ? 0 : 1);
    // top() is the smallest y and bottom() the largest, and coordinates are written unflipped, so
    // these are the minimum and maximum corners. A drawing without shapes gets zeros for both.
    out.Text(9, "$EXTMIN").Point(extent.left(), extent.top());
    out.Text(9, "$EXTMAX").Point(extent.right(), extent.bottom());
    out.Text(0, "ENDSEC");

    out.Text(0, "SECTION").Text(2, "TABLES");
    out.Text(0, "TABLE").Text(2, "LTYPE").Integer(70, 1);
    out.Text(0, "LTYPE").Text(2, "CONTINUOUS").Integer(70, 0).Text(3, "Solid line").Integer(72, 65).Integer(73, 0);
    out.Text(40, "0.0");
    out.Text(0, "ENDTAB");
    // The count is the drawing's own layer plus the collected ones, and must match the entries
    // written below.
    out.Text(0, "TABLE").Text(2, "LAYER").Integer(70, int(1 + FLayers.size()));
    out.Text(0, "LAYER").Text(2, FLayer).Integer(70, 0).Integer(62, 7).Text(6, "CONTINUOUS");
    // Blue, as marks are drawn beside the white cuts.
    for (const std::string& layer : FLayers)
        out.Text(0, "LAYER").Text(2, layer).Integer(70, 0).Integer(62, 5).Text(6, "CONTINUOUS");
    out.Text(0, "ENDTAB");
    out.Text(0, "ENDSEC");

    out.Text(0, "SECTION").Text(2, "ENTITIES");
    for (const QPolygonF& polyline : FPolylines) {
        // 66: vertices follow; 70 bit 1: closed.
        out.Text(0, "POLYLINE").Text(8, FLayer).Integer(66, 1).Point(0, 0).Integer(70, 1);
        for (const QPointF& point : polyline)
            out.Text(0, "VERTEX").Text(8, FLayer).Point(point.x(), point.y());
        // Ends the vertex list that the 66 flag announced.
        out.Text(0, "SEQEND").Text(8, FLayer);
    }
    for (const Circle& circle : FCircles)
        out.Text(0, "CIRCLE")
            .Text(8, circle.Layer)
            .Point(circle.Centre.x(), circle.Centre.y())
            .Number(40, circle.Radius);
    out.Text(0, "ENDSEC");
    out.Text(0, "EOF");
    return out.Take();
}

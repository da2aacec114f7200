/*
 * Writes a pattern as SVG or DXF, measured in inches or millimetres. Cut lines arrive in pattern
 * pixels and page places in inches, and both are turned into the chosen unit on the way out. The
 * Svg functions each return a piece of text, which CutterSvgPattern joins in order: header, cuts,
 * drill marks, back, printed marks. DxfPattern shares the same cut lines but sets its own origin
 * and has no page around them.
 */
#include "CutterFiles.h"

#include "Canvas.h"
#include "DrillMarks.h"
#include "DxfDrawing.h"
#include "KcBaseShape.h"
#include "PatternPage.h"
#include "PatternSheet.h"
#include "PlainNumber.h"
#include "SvgDocument.h"

#include <QPolygonF>

#include <algorithm>

// A thousandth of an inch, or of a millimetre: finer than any kerf, which
// is what a cutter's software takes a hairline for.
QByteArray SvgNumber(double value, TLengthUnit unit)
{
    // Inches get one more place than millimetres, being the longer unit.
    return QByteArray::fromStdString(ShortFixedNumber(value, unit == TLengthUnit::Millimetres ? 4 : 5));
}

QByteArray SvgPathData(const QPolygonF& polygon, double scale, QPointF offset, TLengthUnit unit)
{
    QByteArray data;
    data.reserve(polygon.size() * 20);
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF point = polygon[i] * scale + offset;
        data += i == 0 ? "M" : " L";
        data += SvgNumber(point.x(), unit) + ' ' + SvgNumber(point.y(), unit);
    }
    data += " Z";
    return data;
}

// Leaves the svg element open: the caller has to end it.
QByteArray SvgHeader(double widthInches, double heightInches, TLengthUnit unit, const QString& title)
{
    const double perInch = PatternPixelsPerInch / PatternPixelsPer(unit);
    const QByteArray width = SvgNumber(widthInches * perInch, unit), height = SvgNumber(heightInches * perInch, unit);
    const QByteArray symbol = UnitSymbol(unit).toLatin1();
    QByteArray out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
           " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\"";
    // The viewBox repeats the width and height as bare numbers, which is what makes one user unit
    // one inch or one millimetre. All coordinates written later rely on it.
    out += " width=\"" + width + symbol + "\" height=\"" + height + symbol + "\" viewBox=\"0 0 " + width + ' '
        + height + "\">\n";
    if (!title.isEmpty())
        out += "<title>" + SvgEscaped(title) + "</title>\n";
    return out;
}

// Opens the group only; the caller adds the paths and closes it.
QByteArray SvgCutLayerStart(TLengthUnit unit)
{
    // One user unit is one inch or one millimetre.
    return "<g id=\"cut\" inkscape:label=\"cut\" inkscape:groupmode=\"layer\" fill=\"none\" stroke=\"#000000\""
           " stroke-width=\""
        + SvgNumber(unit == TLengthUnit::Millimetres ? 0.025 : 0.001, unit) + "\">\n";
}

QByteArray SvgText(double leftInches, double baselineInches, double points, const QString& text, TLengthUnit unit)
{
    const double perInch = PatternPixelsPerInch / PatternPixelsPer(unit);
    // A point is 1/72 inch, so 12 points come out as about 0.1667 in inches or 4.2333 in
    // millimetres.
    return "<text x=\"" + SvgNumber(leftInches * perInch, unit) + "\" y=\"" + SvgNumber(baselineInches * perInch, unit)
        + "\" font-family=\"" + PatternPage::WordsFamily + "\" font-size=\"" + SvgNumber(points / 72 * perInch, unit)
        + "\">" + SvgEscaped(text) + "</text>\n";
}

QByteArray SvgMarksLayer(double leftInches, double barTopInches, TLengthUnit unit)
{
    using namespace PatternPage;
    const double perInch = PatternPixelsPerInch / PatternPixelsPer(unit);
    QByteArray out = "<g id=\"marks\" inkscape:label=\"marks\" inkscape:groupmode=\"layer\">\n";
    out += "<rect x=\"" + SvgNumber(leftInches * perInch, unit) + "\" y=\"" + SvgNumber(barTopInches * perInch, unit)
        + "\" width=\"" + SvgNumber(BarLength * perInch, unit) + "\" height=\"" + SvgNumber(BarThickness * perInch, unit)
        + "\" fill=\"#000000\"/>\n";
    // SVG's y runs down, so this is the bar's lower edge: the first words stand level with it, and
    // the next two lines drop below.
    const double baseline = barTopInches + BarThickness;
    out += SvgText(leftInches + BarLength + BarWordsGap, baseline, WordsPoints, QString::fromLatin1(BarWords), unit);
    out += SvgText(leftInches, baseline + PrintingWordsDrop, WordsPoints, QString::fromLatin1(PrintingWords), unit);
    out += SvgText(
        leftInches, baseline + 2 * PrintingWordsDrop, WordsPoints, QString::fromLatin1(WorkOrderWords), unit);
    return out + "</g>\n";
}

QByteArray DxfPattern(const TPatternCut& cut, TLengthUnit unit, bool drillMarks)
{
    TDxfDrawing drawing(
        unit == TLengthUnit::Millimetres ? TDxfDrawing::TUnits::Millimetres : TDxfDrawing::TUnits::Inches,
        "CUT");
    const double per = PatternPixelsPer(unit);
    const std::vector<QPolygonF> cuts = MachineCutLines(cut);
    QRectF bounds;
    // The box round all the cuts has to be complete before the first is written, as each is placed
    // from its left and bottom edges. One shared origin keeps the cuts in their places to each
    // other.
    for (const QPolygonF& cutLine : cuts)
        bounds = bounds.united(cutLine.boundingRect());
    for (const QPolygonF& cutLine : cuts) {
        QPolygonF points;
        points.reserve(cutLine.size());
        // DXF's y runs up.
        for (const QPointF& point : cutLine)
            points << QPointF((point.x() - bounds.left()) / per, (bounds.bottom() - point.y()) / per);
        drawing.AddClosedPolyline(points);
    }
    // The same mapping as for the cut lines above, flip included, so the two must change together.
    // With 100 pixels to the unit and the bottom at 300, a y of 100 becomes 2 in both.
    if (drillMarks)
        AddDrillCircles(drawing, cut, QTransform(1 / per, 0, 0, -1 / per, -bounds.left() / per, bounds.bottom() / per));
    return drawing.Data();
}

QByteArray CutterSvgPattern(TPatternSheet& sheet, TLengthUnit unit, const QString& title, bool drillMarks)
{
    using namespace PatternPage;
    const double perInch = PatternPixelsPerInch / PatternPixelsPer(unit);
    const double pixel = 1.0 / PatternPixelsPer(unit);
    TKcBaseShape& back = sheet.Back();
    // Room for the printing words, about four and a half inches long.
    const double widestSide = std::max(sheet.Front().Width(), back.Width()) / double(PatternPixelsPerInch);
    // Either the wider side with a margin left and right, or the words' room, whichever is more.
    const double widthInches = std::max(2 * FrontLeft + widestSide, FrontLeft + 5.0);
    const double heightInches = BarTop + BarThickness + PrintingWordsDrop + FrontTop;

    QByteArray out = SvgHeader(widthInches, heightInches, unit, title);
    out += SvgCutLayerStart(unit);
    // The cuts and the drill marks both start from this corner, which keeps the marks in place on
    // the cuts.
    const QPointF frontCorner(FrontLeft * perInch, FrontTop * perInch);
    for (const QPolygonF& cutLine : MachineCutLines(sheet.Cut()))
        out += "<path d=\"" + SvgPathData(cutLine, pixel, frontCorner, unit) + "\"/>\n";
    out += "</g>\n";
    if (drillMarks)
        out += DrillSvgGroup(sheet.Cut(), QTransform(pixel, 0, 0, pixel, frontCorner.x(), frontCorner.y()), unit);

    // The back is drawn in pattern pixels into a drawing of its own, of which only the body is
    // taken over. The inner block ends the canvas before that body is read.
    TSvgDocument backDrawing(back.Size(), PatternPixelsPerInch);
    {
        TCanvas canvas(&backDrawing);
        back.PaintOnCanvas(canvas);
    }
    // The scale acts first and the move second, so the move is in page units. The scale is written
    // with 12 digits because its error grows with every pixel: 1/96 cut to five places would put a
    // point 1000 pixels along about 0.003 off.
    out += "<g id=\"back\" inkscape:label=\"back\" inkscape:groupmode=\"layer\" transform=\"translate("
        + SvgNumber(FrontLeft * perInch, unit) + ' ' + SvgNumber(BackTop * perInch, unit) + ") scale("
        + QByteArray::number(pixel, 'g', 12) + ")\">\n";
    out += backDrawing.Body();
    out += "</g>\n";

    out += SvgMarksLayer(FrontLeft, BarTop, unit);
    out += "</svg>\n";
    return out;
}

/*
 * Computes a shape's outline as a point list and draws shadow, body and bevel edges from it. The
 * points are relative to the rectangle's corner: 0 and 1 span the outer box, 2 and 3 the box inset
 * for the pen, and polygon or tooth vertices follow from 4 on. The boxes are computed at the
 * shadow's position, so DrawShape paints the shadow first and then moves the list back by the
 * depth for the shape. A list passed in has to come from the same rectangle, shape, teeth, square
 * flag, bevel and shadow, because DrawShape works out the metrics again.
 */
#include "ShapeOutline.h"

#include "KcShadow.h"
#include "KcSimpleBevel.h"
#include "KcTeeth.h"

#include "Bitmap.h"
#include "ColorKey.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Used both to compute and to draw an outline; the two have to agree or the pen leaves its box.
struct Metrics {
    int W;  // pen width
    int h1; // how far the pen reaches outside the box, left and top
    int h2; // ... and right and bottom
    int D;  // shadow depth
};

Metrics ComputeMetrics(const TKcTeeth* teeth, const TKcSimpleBevel* bevel, const TKcShadow* shadow)
{
    Metrics m;
    // Teeth are drawn with a pen of 1 whatever the bevel's width.
    m.W = (teeth || !bevel) ? 1 : bevel->Width();
    // An even pen is lopsided: width 4 reaches 2 out at left and top but 1 at right and bottom,
    // while width 3 reaches 1 on both. Width 0 gives 0 twice, as -1 / 2 truncates to 0.
    m.h1 = m.W / 2;
    m.h2 = (m.W - 1) / 2;
    m.D = shadow ? shadow->EffectiveDepth() : 0;
    return m;
}

// These are drawn from two corner points; other shapes need vertices in the list.
bool IsBoxShape(TKcShapeType shape) { return shape == stEllipse || shape == stRectangle || shape == stRoundRect; }

// A polygon in unit coordinates, mapped onto the drawn box.
using UnitPolygon = std::vector<std::pair<double, double>>;

// Points right. AddPolygon gets the other directions by mirroring u or swapping u and v.
UnitPolygon ArrowRight()
{
    return {{0, 0.25}, {0.5, 0.25}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0.5, 0.75}, {0, 0.75}};
}

// Five teeth and the four gaps between them are equally wide, so the width is nine steps. The
// teeth hang down from a bar along the top.
UnitPolygon Comb()
{
    constexpr int teeth = 5;
    constexpr double step = 1.0 / (2 * teeth - 1);
    constexpr double bar = 0.35;
    UnitPolygon polygon{{0, 0}, {1, 0}};
    // Walks back from the right: tooth 4 spans 8/9 to 9/9, then the path rises to the bar and
    // crosses the gap to 7/9. Tooth 0 ends at (0, 1), and closing the polygon draws the left side.
    for (int i = teeth - 1; i >= 0; --i) {
        polygon.push_back({(2 * i + 1) * step, 1});
        polygon.push_back({2 * i * step, 1});
        if (i > 0) {
            polygon.push_back({2 * i * step, bar});
            polygon.push_back({(2 * i - 1) * step, bar});
        }
    }
    return polygon;
}

// Ten points 36 degrees apart, starting at the top, with tips at even indexes and notches at odd
// ones. The lower tips end at about v = 0.905, so the star does not reach the bottom of its box.
UnitPolygon Star()
{
    UnitPolygon polygon;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 0.5 : 0.19;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        polygon.push_back({0.5 + radius * std::cos(angle), 0.5 + radius * std::sin(angle)});
    }
    return polygon;
}

void AddPolygon(TKcPointList& points, TKcShapeType shape, int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive, so u = 1 must land on the last pixel: a box from 0 to 101
    // has x1 = 100, and u = 0.5 gives 50.
    const int x0 = left, y0 = top, x1 = right - 1, y1 = bottom - 1;
    const double w = x1 - x0, h = y1 - y0;
    auto add = [&](double u, double v) { points.AddPoint(int(std::lround(x0 + u * w)), int(std::lround(y0 + v * h))); };
    switch (shape) {
    case stDirectRight:
        for (auto [u, v] : ArrowRight()) add(u, v);
        break;
    case stDirectLeft:
        for (auto [u, v] : ArrowRight()) add(1 - u, v);
        break;
    case stDirectDown:
        // Swapping the coordinates takes the tip from (1, 0.5) to (0.5, 1), the middle of the
        // bottom.
        for (auto [u, v] : ArrowRight()) add(v, u);
        break;
    case stDirectUp:
        for (auto [u, v] : ArrowRight()) add(v, 1 - u);
        break;
    case stDiamond:
        for (auto [u, v] : UnitPolygon{{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}) add(u, v);
        break;
    case stComb:
        for (auto [u, v] : Comb()) add(u, v);
        break;
    case stOctagon: {
        // One cut for both axes keeps the corners at 45 degrees. With w and h at 100 it is 29,
        // leaving straight sides of 42 beside diagonals of about 41.
        const int c = int(std::lround(std::min(w, h) * 0.29));
        for (auto [x, y] : std::vector<std::pair<int, int>>{
                 {x0 + c, y0}, {x1 - c, y0}, {x1, y0 + c}, {x1, y1 - c}, {x1 - c, y1}, {x0 + c, y1}, {x0, y1 - c}, {x0, y0 + c}})
            points.AddPoint(x, y);
        break;
    }
    case stStar:
        for (auto [u, v] : Star()) add(u, v);
        break;
    default: break;
    }
}

// A box whose side named by the teeth's direction carries Count teeth.
void AddTeeth(TKcPointList& points, const TKcTeeth& teeth, int left, int top, int right, int bottom)
{
    const int x0 = left, y0 = top, x1 = right - 1, y1 = bottom - 1;
    const bool sideways = teeth.Direction() == tdRight || teeth.Direction() == tdLeft;
    const int across = sideways ? x1 - x0 : y1 - y0;
    const int along = sideways ? y1 - y0 : x1 - x0;
    // The teeth cannot be deeper than the box. The inner max keeps the bounds of clamp in order,
    // as it requires, when the box has collapsed to a negative extent.
    const int depth = std::clamp(sideways ? teeth.Width() : teeth.Height(), 0, std::max(across, 0));
    int count = teeth.Count();
    // The count follows from the depth, with a tooth and its gap each about as wide as the tooth
    // is deep: 100 along with depth 10 gives 5. The inner max avoids a division by zero at depth
    // 0.
    if (!teeth.SetPerCount())
        count = std::max(1, along / std::max(2 * depth, 2));
    // Here a runs from the flat back towards the teeth and l along the toothed side, so the path
    // below is written once for the four directions.
    auto map = [&](int a, int l) {
        switch (teeth.Direction()) {
        case tdRight: points.AddPoint(x0 + a, y0 + l); break;
        case tdLeft: points.AddPoint(x1 - a, y0 + l); break;
        case tdDown: points.AddPoint(x0 + l, y0 + a); break;
        case tdUp: points.AddPoint(x0 + l, y1 - a); break;
        }
    };
    const int body = across - depth;
    map(0, 0);
    map(body, 0);
    if (depth > 0 && count > 0 && along > 0) {
        // With 100 along and 5 teeth the period is 20. The first tooth covers 5 to 15 with Offset,
        // centred in its period, and 0 to 10 without. Positions are rounded from the exact period,
        // so rounding errors do not add up.
        const double period = double(along) / count;
        for (int k = 0; k < count; ++k) {
            const double start = k * period + (teeth.Offset() ? period / 4 : 0);
            const int from = int(std::lround(start));
            const int to = int(std::lround(start + period / 2));
            map(body, from);
            map(across, from);
            map(across, to);
            map(body, to);
        }
    }
    map(body, along);
    map(0, along);
}

std::vector<TPoint> Vertices(const TKcPointList& points, int dx = 0, int dy = 0)
{
    std::vector<TPoint> vertices;
    // Skips the four box points; an untoothed box shape yields an empty list.
    for (int i = 4; i < points.Count(); ++i) {
        TPoint p = points.Point(i);
        vertices.push_back({p.X + dx, p.Y + dy});
    }
    return vertices;
}

int CornerSize(const TRect& rect, TKcPercent roundPercent, int D)
{
    // A percentage of the shorter side without the shadow: 25 percent of 100 by 60 with depth 6 is
    // 25 * 54 / 100, cut to 13.
    return roundPercent * std::min(rect.Width() - D, rect.Height() - D) / 100;
}

enum class Pass { Shadow, Shape };

// Draws the figure of the outline: the shadow over points 0 and 1, the
// shape over points 2 and 3; polygons over their vertices in both passes.
void DrawFigure(TCanvas& canvas, TKcShapeType shape, bool toothed, const TKcPointList& points, Pass pass, int corner,
    int dx = 0, int dy = 0)
{
    if (toothed || !IsBoxShape(shape)) {
        const std::vector<TPoint> vertices = Vertices(points, dx, dy);
        canvas.Polygon(vertices);
        return;
    }
    // The shadow is filled without a pen and takes the outer corners; the shape takes the inset
    // ones to leave room for its pen.
    const TPoint a = points.Point(pass == Pass::Shadow ? 0 : 2);
    const TPoint b = points.Point(pass == Pass::Shadow ? 1 : 3);
    switch (shape) {
    case stEllipse: canvas.Ellipse(a.X + dx, a.Y + dy, b.X + dx, b.Y + dy); break;
    case stRectangle: canvas.Rectangle(a.X + dx, a.Y + dy, b.X + dx, b.Y + dy); break;
    default: canvas.RoundRect(a.X + dx, a.Y + dy, b.X + dx, b.Y + dy, corner, corner); break;
    }
}

// A point on the radial at Degrees (counter-clockwise) from the centre of
// a box, far enough out for the angle to survive integer rounding.
TPoint Radial(int left, int top, int right, int bottom, double degrees)
{
    const double radians = degrees * std::numbers::pi / 180;
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    // The lower limit of 1 keeps a collapsed box from giving a radial without direction. In a box
    // from 0 to 100, 45 degrees gives (2313, -2213): y grows downwards, so the sine is subtracted.
    const double rx = std::max((right - left) / 2.0, 1.0) * 64, ry = std::max((bottom - top) / 2.0, 1.0) * 64;
    return {int(std::lround(cx + rx * std::cos(radians))), int(std::lround(cy - ry * std::sin(radians)))};
}

void ArcBetween(TCanvas& canvas, int l, int t, int r, int b, double from, double to)
{
    const TPoint start = Radial(l, t, r, b, from);
    const TPoint end = Radial(l, t, r, b, to);
    canvas.Arc(l, t, r, b, start.X, start.Y, end.X, end.Y);
}

// Edges that face up or left take the first colour, the others the second.
void DrawPolygonBevel(TCanvas& canvas, const std::vector<TPoint>& vertices, TColor first, TColor second)
{
    const size_t n = vertices.size();
    if (n < 2)
        return;
    // Twice the signed area. With y growing downwards, a positive sum means the vertices run
    // clockwise on screen. Products of 16-bit coordinates can exceed an int, hence long long.
    long long area = 0;
    for (size_t i = 0; i < n; ++i) {
        const TPoint& p = vertices[i];
        const TPoint& q = vertices[(i + 1) % n];
        area += (long long)p.X * q.Y - (long long)q.X * p.Y;
    }
    for (size_t i = 0; i < n; ++i) {
        const TPoint& p = vertices[i];
        const TPoint& q = vertices[(i + 1) % n];
        const int ex = q.X - p.X, ey = q.Y - p.Y;
        // The normal that points out of the polygon, whichever way it is walked. A top edge walked
        // right with ex = 10 gives (0, -10), a negative sum and so the first colour. An edge
        // facing exactly up-right or down-left sums to 0 and takes the second.
        const int nx = area >= 0 ? ey : -ey;
        const int ny = area >= 0 ? -ex : ex;
        canvas.Pen().SetColor(nx + ny < 0 ? first : second);
        const TPoint edge[] = {p, q};
        canvas.Polyline(edge);
    }
}

void DrawBevelEdges(TCanvas& canvas, TKcShapeType shape, bool toothed, const TKcPointList& points,
    const TKcSimpleBevel& bevel, const Metrics& m, int corner)
{
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(m.W);
    // Inset puts the shadow colour on the upper and left edges and the light colour opposite.
    const bool inset = bevel.Style() == sbInset;
    const TColor first = inset ? bevel.ShadowColor() : bevel.LightColor();
    const TColor second = inset ? bevel.LightColor() : bevel.ShadowColor();
    const TPoint p0 = points.Point(0);
    const TPoint p1 = points.Point(1);

    if (toothed || !IsBoxShape(shape)) {
        DrawPolygonBevel(canvas, Vertices(points), first, second);
        return;
    }
    // The list is already at the shape's position, so insetting points 0 and 1 by the pen's reach
    // gives the box the outline was drawn in.
    const int L = p0.X + m.h1, T = p0.Y + m.h1, R = p1.X - m.h2, B = p1.Y - m.h2;
    if (shape == stEllipse) {
        canvas.Pen().SetColor(first);
        // Runs counter-clockwise from the direction of the top-right corner to that of the
        // bottom-left, the upper left half; the second arc closes the ellipse.
        canvas.Arc(L, T, R, B, R, T, L, B);
        canvas.Pen().SetColor(second);
        canvas.Arc(L, T, R, B, L, B, R, T);
        return;
    }
    if (shape == stRectangle || corner <= 1) {
        canvas.Pen().SetColor(first);
        const TPoint upper[] = {{L, B}, {L, T}, {R, T}};
        canvas.Polyline(upper);
        canvas.Pen().SetColor(second);
        // R and B are exclusive, so these lines lie one pixel inside them.
        const TPoint lower[] = {{R - 1, T}, {R - 1, B - 1}, {L, B - 1}};
        canvas.Polyline(lower);
        return;
    }
    // Rounded rectangle: straight sides as a rectangle's, corners as arcs;
    // the top-right and bottom-left corners change colour half-way.
    const int c = std::min({corner, R - L, B - T});
    // The corner size is the full width of the corner's ellipse, so a straight side begins half of
    // it in: 20 leaves 10 at each end. The limit above keeps opposite corners from overlapping.
    const int r = c / 2;
    canvas.Pen().SetColor(first);
    const TPoint left[] = {{L, B - r}, {L, T + r}};
    const TPoint top[] = {{L + r, T}, {R - r, T}};
    canvas.Polyline(left);
    canvas.Polyline(top);
    ArcBetween(canvas, L, T, L + c, T + c, 90, 180);
    ArcBetween(canvas, R - c, T, R, T + c, 45, 90);
    ArcBetween(canvas, L, B - c, L + c, B, 180, 225);
    canvas.Pen().SetColor(second);
    const TPoint right[] = {{R - 1, T + r}, {R - 1, B - r}};
    const TPoint bottom[] = {{R - r, B - 1}, {L + r, B - 1}};
    canvas.Polyline(right);
    canvas.Polyline(bottom);
    ArcBetween(canvas, R - c, B - c, R, B, 270, 360);
    ArcBetween(canvas, R - c, T, R, T + c, 0, 45);
    ArcBetween(canvas, L, B - c, L + c, B, 225, 270);
}

void SetOutlinePen(TCanvas& canvas, const TKcSimpleBevel& bevel, const Metrics& m, TColor nonNormalColor)
{
    canvas.Pen().SetMode(pmCopy);
    // Tests the bevel's own width, because teeth make m.W 1 even when that width is 0.
    if (bevel.Width() == 0) {
        canvas.Pen().SetStyle(psClear);
        return;
    }
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetWidth(m.W);
    canvas.Pen().SetColor(bevel.Style() == sbNormal ? bevel.Color() : nonNormalColor);
}

// Copies Pattern onto the canvas where the shape is, through a mask of
// the shape drawn in white on Color.
void DrawPatternThroughMask(const TRect& rect, TCanvas& canvas, TKcShapeType shape, bool toothed,
    const TKcPointList& points, const TKcSimpleBevel& bevel, const Metrics& m, int corner, TBitmap& pattern, TColor color)
{
    const int w = rect.Width(), h = rect.Height();
    // Without an area there is no mask to build, and an empty pattern has nothing to copy.
    if (w <= 0 || h <= 0 || pattern.Empty())
        return;
    TBitmap mask(w, h);
    TCanvas& mc = mask.Canvas();
    mc.Brush().SetColor(color);
    mc.FillRect({0, 0, w, h});
    mc.Pen().SetMode(pmCopy);
    if (bevel.Width() == 0) {
        mc.Pen().SetStyle(psClear);
    } else {
        mc.Pen().SetStyle(psSolid);
        mc.Pen().SetWidth(m.W);
        // Pen and brush are both white, so the pattern also covers the area under the outline.
        mc.Pen().SetColor(clWhite);
    }
    mc.Brush().SetColor(clWhite);
    // The points are already at the rectangle's place on the canvas, while the mask starts at 0,
    // so that offset is taken off.
    DrawFigure(mc, shape, toothed, points, Pass::Shape, corner, -rect.Left, -rect.Top);

    canvas.Draw(rect.Left, rect.Top, WithTransparentOutside(pattern.Image(), mask.Image(), qRgb(255, 255, 255)));
}

// Moves a point list and moves it back by exactly as much when the scope
// ends, whatever happened in between.
class PointListMove {
public:
    explicit PointListMove(TKcPointList& points) : FPoints(points) {}
    // Undoes the total in one step: moves of (10, 20) and (-6, -6) are reversed by (-4, -14). The
    // list must outlive this object.
    ~PointListMove() { FPoints.OffsetPoints(-FDx, -FDy); }
    void Offset(int dx, int dy)
    {
        FPoints.OffsetPoints(dx, dy);
        FDx += dx;
        FDy += dy;
    }

private:
    TKcPointList& FPoints;
    int FDx = 0;
    int FDy = 0;
};

} // namespace

void ComputeShapeOutline(const TRect& rect, TKcShapeType shape, const TKcTeeth* teeth, bool square,
    TKcPercent /*roundPercent*/, const TKcSimpleBevel* bevel, const TKcShadow* shadow, TKcPointList& points)
{
    // One update around clearing and refilling, so OnChange runs once, with the finished list.
    points.BeginUpdate();
    points.Clear();
    const Metrics m = ComputeMetrics(teeth, bevel, shadow);
    const int w = rect.Width();
    const int h = rect.Height();
    // The shadow's depth comes off the left and top: 100 by 80 with depth 6 gives (6, 6) to (100,
    // 80), which DrawShape later moves to (0, 0) to (94, 74) for the shape.
    TRect box{m.D, m.D, w, h};
    if (square) {
        // The longer side loses the same amount at both ends: 100 by 60 gives dx = 20, so x runs
        // from 20 to 80 without a shadow.
        const int dx = w > h ? (w - h) / 2 : 0;
        const int dy = w > h ? 0 : (h - w) / 2;
        box = {m.D + dx, m.D + dy, w - dx, h - dy};
    }
    // The corner size of rounded rectangles is worked out where they are
    // drawn, from the same rectangle and percentage.
    points.AddPoint(box.Left, box.Top);
    points.AddPoint(box.Right, box.Bottom);
    points.AddPoint(box.Left + m.h1, box.Top + m.h1);
    points.AddPoint(box.Right - m.h2, box.Bottom - m.h2);
    const int left = box.Left + m.h1, top = box.Top + m.h1, right = box.Right - m.h2, bottom = box.Bottom - m.h2;
    // Teeth take precedence over the shape type: the result is then a toothed box.
    if (teeth)
        AddTeeth(points, *teeth, left, top, right, bottom);
    else if (!IsBoxShape(shape))
        AddPolygon(points, shape, left, top, right, bottom);
    points.EndUpdate();
}

void DrawShape(const TRect& rect, TCanvas& canvas, TKcShapeType shape, const TKcTeeth* teeth, TKcPointList* points,
    bool square, const TBrush& brush, TKcPercent roundPercent, const TKcSimpleBevel& bevel, const TKcShadow* shadow,
    TBitmap* pattern, TColor color, TColor brushBackColor)
{
    const TColor rgbColor = ColorToRGB(color);
    TKcShadow noShadow;
    if (!shadow) {
        // A new TKcShadow is 6 deep, so no shadow needs an explicit 0. The object is declared
        // outside the block because the pointer is used to the end of the function.
        noShadow.SetDepth(0);
        shadow = &noShadow;
    }
    TKcPointList temporary;
    if (!points) {
        ComputeShapeOutline(rect, shape, teeth, square, roundPercent, &bevel, shadow, temporary);
        points = &temporary;
    }
    const Metrics m = ComputeMetrics(teeth, &bevel, shadow);
    const bool toothed = teeth != nullptr;
    const int corner = CornerSize(rect, roundPercent, m.D);

    // Declared after the temporary list and so destroyed before it. A caller's list is moved in
    // place and is back where it was on return.
    PointListMove move(*points);
    // Each move also runs the list's OnChange unless an update is open, so a handler can be called
    // in the middle of drawing.
    move.Offset(rect.Left, rect.Top);

    if (m.D > 0) {
        canvas.Pen().SetStyle(psClear);
        if (shadow->Style() == hssTracing) {
            QImage checker(8, 8, QImage::Format_RGB32);
            const QColor shade = ToQColor(shadow->Color());
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    checker.setPixelColor(x, y, (x + y) % 2 ? shade : QColor(Qt::white));
            canvas.Brush().SetBitmap(checker);
            // SetOutlinePen returns the mode to pmCopy before the shape is drawn.
            canvas.Pen().SetMode(pmMask);
        } else {
            canvas.Brush().SetStyle(bsSolid);
            canvas.Brush().SetColor(shadow->Color());
        }
        DrawFigure(canvas, shape, toothed, *points, Pass::Shadow, corner);
    }

    // From the shadow's position to the shape's, up and left by the depth.
    move.Offset(-m.D, -m.D);

    if (!pattern) {
        SetOutlinePen(canvas, bevel, m, brush.Color());
        canvas.Brush().Assign(brush);
        // Brushes with gaps, such as hatches, show the background colour between their lines, and
        // OPAQUE makes it paint.
        if (brush.Style() != bsSolid || !brush.Bitmap().isNull()) {
            canvas.SetBkColor(ColorToRGB(brushBackColor));
            canvas.SetBkMode(OPAQUE);
        }
        DrawFigure(canvas, shape, toothed, *points, Pass::Shape, corner);
    } else {
        DrawPatternThroughMask(rect, canvas, shape, toothed, *points, bevel, m, corner, *pattern, rgbColor);
        // The pattern is already in place, so a clear brush lets the outline be drawn without
        // filling over it.
        canvas.Brush().SetStyle(bsClear);
        SetOutlinePen(canvas, bevel, m, canvas.Brush().Color());
        DrawFigure(canvas, shape, toothed, *points, Pass::Shape, corner);
    }

    // Last, so that the light and dark edges lie on top of the plain outline.
    if (m.W != 0 && bevel.Style() != sbNormal)
        DrawBevelEdges(canvas, shape, toothed, *points, bevel, m, corner);
}

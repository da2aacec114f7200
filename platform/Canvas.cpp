/*
 * Carries out GDI-style drawing calls with a QPainter, either borrowed or made on first use and
 * kept until Release. A call is first recorded if there is a recorder; while a path bracket is
 * open, figures and text then join the path, otherwise they are painted at once. As the painter is
 * kept between calls, each drawing call sets the composition mode it needs. Background colour and
 * mode follow the brush lazily, through RealizeBackground. A stroked path needs BeginPath, the
 * drawing calls, EndPath and StrokePath, in that order.
 */
#include "Canvas.h"

#include "FontMapping.h"
#include "PainterStateSaver.h"
#include "PenMapping.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Parametric angle, in degrees counter-clockwise, of the point where the
// radial through (x, y) meets the ellipse centred at (cx, cy).
qreal RadialAngle(qreal cx, qreal cy, qreal rx, qreal ry, qreal x, qreal y)
{
    // An empty box has no direction to give, and the division below would be by zero.
    if (rx <= 0 || ry <= 0)
        return 0;
    // Dividing by the radii turns the ellipse into a unit circle, and the minus sign makes y point
    // upwards: a point straight above the centre gives 90.
    return qRadiansToDegrees(std::atan2(-(y - cy) / ry, (x - cx) / rx));
}

// Lines are as crisp as GDI's.
void DrawAliased(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

std::vector<int> PointArgs(std::span<const TPoint> points)
{
    std::vector<int> args;
    for (const TPoint& p : points) {
        args.push_back(p.X);
        args.push_back(p.Y);
    }
    return args;
}

} // namespace

TCanvas::TCanvas(QPaintDevice* device)
    : FDevice(device)
{
    // Only a flag is set, so several brush changes in a row cost one update, at the next call that
    // needs the background. The lambda holds this, which ties it to the canvas's address.
    FBrush.OnChange = [this](TObject*) { FBrushChanged = true; };
}

// The painter stays the caller's: it must outlive the canvas's use of it, and Release does not end
// it. Its antialiasing and clip are switched off and not put back here; SetDeviceBounds can
// confine the drawing again.
TCanvas::TCanvas(QPainter& painter)
    : TCanvas(painter.device())
{
    FBorrowedPainter = &painter;
    DrawAliased(painter);
    painter.setClipping(false);
}

TCanvas::~TCanvas() = default;

QPainter* TCanvas::ActivePainter() { return FBorrowedPainter ? FBorrowedPainter : FPainter.get(); }

// A new painter starts with the clip already chosen, since SelectClipRgn and SetDeviceBounds can
// only reach a painter that exists.
QPainter& TCanvas::Painter()
{
    if (QPainter* active = ActivePainter())
        return *active;
    FPainter = std::make_unique<QPainter>(FDevice);
    DrawAliased(*FPainter);
    ApplyClip(*FPainter);
    return *FPainter;
}

// Ends the canvas's own painter, so that the device can be read or replaced. Pen, brush, font and
// clip are held by the canvas, so drawing carries on with them in the next painter.
void TCanvas::Release() { FPainter.reset(); }

void TCanvas::Record(TCanvasOperation operation, std::vector<int> args, std::string_view text, unsigned format)
{
    if (!FRecorder)
        return;
    // A pending brush change is settled first, so that the recorded background is the one the
    // drawing will use.
    RealizeBackground();
    FRecorder->Calls.push_back({.Operation = operation, .Args = std::move(args), .Text = std::string(text),
        .Format = format, .PenColor = FPen.Color(), .PenWidth = FPen.Width(), .PenStyle = FPen.Style(),
        .PenMode = FPen.Mode(), .BrushColor = FBrush.Color(), .BrushStyle = FBrush.Style(),
        .BrushHasBitmap = !FBrush.Bitmap().isNull(), .FontColor = FFont.Color(), .CharacterExtra = FCharacterExtra,
        .BkMode = FBkMode, .BkColor = FBkColor, .InPath = FPathOpen, .Clipped = FClip.has_value(),
        .ClipRect = FClip ? TRect::FromQRect(*FClip) : TRect{}});
}

// A changed brush brings its own background: opaque in its colour when
// solid, transparent otherwise. SetBkColor and SetBkMode override that
// until the brush changes again.
void TCanvas::RealizeBackground()
{
    if (!FBrushChanged)
        return;
    FBrushChanged = false;
    if (FBrush.Style() == bsSolid && FBrush.Bitmap().isNull()) {
        FBkColor = FBrush.Color();
        FBkMode = OPAQUE;
    } else {
        // Only the mode changes; the colour stays for a later SetBkMode(OPAQUE).
        FBkMode = TRANSPARENT;
    }
}

TColor TCanvas::SetBkColor(TColor color)
{
    // Otherwise a brush change still pending would later overwrite the colour set here, and the
    // old value returned would be out of date.
    RealizeBackground();
    const TColor old = FBkColor;
    FBkColor = color;
    Record(TCanvasOperation::SetBkColor, {int(color)});
    return old;
}

int TCanvas::SetBkMode(int mode)
{
    RealizeBackground();
    const int old = FBkMode;
    FBkMode = mode;
    Record(TCanvasOperation::SetBkMode, {mode});
    return old;
}

TColor TCanvas::BkColor()
{
    RealizeBackground();
    return FBkColor;
}

int TCanvas::BkMode()
{
    RealizeBackground();
    return FBkMode;
}

int TCanvas::SetTextCharacterExtra(int extra)
{
    const int old = FCharacterExtra;
    FCharacterExtra = extra;
    // No font is rebuilt here; RealizedFont notices the new spacing at the next text.
    Record(TCanvasOperation::SetTextCharacterExtra, {extra});
    return old;
}

// Copies the rectangle, so the region need not live on; null lifts the clip but not the device
// bounds. FClip changes before Record, so the recorded call already shows the new clip.
void TCanvas::SelectClipRgn(const TRegion* region)
{
    if (region) {
        FClip = region->Rect.ToQRect();
        const TRect& r = region->Rect;
        Record(TCanvasOperation::SelectClipRgn, {r.Left, r.Top, r.Right, r.Bottom});
    } else {
        FClip.reset();
        Record(TCanvasOperation::SelectClipRgn, {});
    }
    if (QPainter* painter = ActivePainter())
        ApplyClip(*painter);
}

void TCanvas::SetDeviceBounds(const TRect& bounds)
{
    FDeviceBounds = bounds.ToQRect();
    if (QPainter* painter = ActivePainter())
        ApplyClip(*painter);
}

void TCanvas::ApplyClip(QPainter& painter) const
{
    // Both limits hold at once: a clip of 0..100 with bounds of 50..150 leaves 50..100 on that
    // axis. setClipRect replaces the painter's clip, so earlier ones do not add up.
    if (FClip && FDeviceBounds)
        painter.setClipRect(*FClip & *FDeviceBounds);
    else if (FClip || FDeviceBounds)
        painter.setClipRect(FClip ? *FClip : *FDeviceBounds);
    else
        painter.setClipping(false);
}

// A text's own rectangle narrows the clip region and the device bounds; it
// never widens them.
void TCanvas::ClipToText(QPainter& painter, std::optional<QRect> textRect) const
{
    // With neither limit set, the text's rectangle becomes the whole clip. Callers create a
    // PainterStateSaver first, because this clip is meant for one text only.
    if (textRect)
        painter.setClipRect(*textRect, FClip || FDeviceBounds ? Qt::IntersectClip : Qt::ReplaceClip);
}

// Builds the QFont only when the face or the spacing differs from the cached one. The result
// refers to the cache itself, so a later call after a font change alters it in place.
const QFont& TCanvas::RealizedFont()
{
    if (!FFontCacheValid || FCachedExtra != FCharacterExtra || !FCachedFontKey.SameFace(FFont)) {
        FCachedFont = ToQFont(FFont, FCharacterExtra);
        FCachedFontKey.Assign(FFont);
        FCachedExtra = FCharacterExtra;
        FFontCacheValid = true;
    }
    return FCachedFont;
}

void TCanvas::FillAndFrame(const QPainterPath& fillPath, const QPainterPath& framePath, bool hasFill, bool hasFrame)
{
    // Inside a bracket nothing is painted, and only one of the two paths is kept, or the figure
    // would be in the path twice.
    if (FPathOpen) {
        FPath.addPath(hasFrame ? framePath : fillPath);
        return;
    }
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionModeOf(FPen.Mode()));
    // Qt fills the gaps of a hatched brush with the background colour in opaque mode, so both
    // settings must be current before the fill.
    RealizeBackground();
    painter.setBackgroundMode(FBkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    painter.setBackground(ToQColor(FBkColor));
    if (hasFill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQBrush(FBrush, FPen.Mode()));
        painter.drawPath(fillPath);
    }
    // Drawn after the fill, so that the outline lies on top of it.
    if (hasFrame)
        FillPenOutline(painter, framePath);
}

// The line is painted as a filled shape, the one PenOutline returns, so the painter's pen is off
// and the pen's colour goes into the brush.
void TCanvas::FillPenOutline(QPainter& painter, const QPainterPath& centreLine)
{
    if (FPen.Style() == psClear)
        return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(ModeColor(FPen.Color(), FPen.Mode()));
    painter.drawPath(PenOutline(FPen, centreLine));
}

// Ellipses, rectangles and rounded rectangles, outlined inside their box.
void TCanvas::DrawBoxFigure(BoxFigure figure, int left, int top, int right, int bottom, int cornerWidth,
    int cornerHeight)
{
    const bool hasFrame = FPen.Style() != psClear;
    const QRectF box = hasFrame ? PenCentreBox(FPen, left, top, right, bottom) : FillBox(left, top, right, bottom);
    QPainterPath path;
    switch (figure) {
    case BoxFigure::Ellipse: path.addEllipse(box); break;
    case BoxFigure::Rectangle: path.addRect(box); break;
    case BoxFigure::RoundRect:
        // The corner sizes are diameters while Qt wants radii: 20 becomes 10. Negative sizes give
        // square corners.
        path.addRoundedRect(box, std::max(cornerWidth, 0) / 2.0, std::max(cornerHeight, 0) / 2.0);
        break;
    }
    FillAndFrame(path, path, BrushFills(), hasFrame);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    Record(TCanvasOperation::Ellipse, {left, top, right, bottom});
    DrawBoxFigure(BoxFigure::Ellipse, left, top, right, bottom);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    Record(TCanvasOperation::Rectangle, {left, top, right, bottom});
    DrawBoxFigure(BoxFigure::Rectangle, left, top, right, bottom);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight)
{
    Record(TCanvasOperation::RoundRect, {left, top, right, bottom, cornerWidth, cornerHeight});
    DrawBoxFigure(BoxFigure::RoundRect, left, top, right, bottom, cornerWidth, cornerHeight);
}

void TCanvas::Polygon(std::span<const TPoint> points)
{
    Record(TCanvasOperation::Polygon, PointArgs(points));
    if (points.size() < 2)
        return;
    QPolygonF polygon;
    for (const TPoint& p : points)
        polygon << QPointF(p.X, p.Y);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    // Odd-even leaves areas enclosed twice unfilled, such as the middle of a five-pointed star
    // drawn in one stroke.
    path.setFillRule(Qt::OddEvenFill);
    FillAndFrame(path, path, BrushFills(), FPen.Style() != psClear);
}

void TCanvas::Polyline(std::span<const TPoint> points)
{
    Record(TCanvasOperation::Polyline, PointArgs(points));
    if (points.size() < 2)
        return;
    QPainterPath path(QPointF(points[0].X, points[0].Y));
    for (size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].X, points[i].Y);
    // Tested before the pen style, so a psClear pen still adds its lines to the path.
    if (FPathOpen) {
        FPath.addPath(path);
        return;
    }
    if (FPen.Style() == psClear)
        return;
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionModeOf(FPen.Mode()));
    painter.setPen(ToQPen(FPen, TLineEnds::FlatMitred));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void TCanvas::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    Record(TCanvasOperation::Arc, {left, top, right, bottom, x1, y1, x2, y2});
    const QRectF box = PenCentreBox(FPen, left, top, right, bottom);
    const qreal cx = (left + right) / 2.0;
    const qreal cy = (top + bottom) / 2.0;
    const qreal rx = (right - left) / 2.0;
    const qreal ry = (bottom - top) / 2.0;
    const qreal start = RadialAngle(cx, cy, rx, ry, x1, y1);
    const qreal end = RadialAngle(cx, cy, rx, ry, x2, y2);
    // The arc runs counter-clockwise from the first radial to the second. From 90 to 0 the
    // difference of -90 becomes 270; equal angles give a full 360 rather than an empty arc.
    qreal sweep = end - start;
    while (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    path.arcMoveTo(box, start);
    path.arcTo(box, start, sweep);
    if (FPathOpen) {
        FPath.addPath(path);
        return;
    }
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionModeOf(FPen.Mode()));
    FillPenOutline(painter, path);
}

// Painted at once even while a path is open, and always in source-over mode, whatever the pen's
// mode.
void TCanvas::FillRect(const TRect& rect)
{
    Record(TCanvasOperation::FillRect, {rect.Left, rect.Top, rect.Right, rect.Bottom});
    if (rect.IsEmpty() || FBrush.Style() == bsClear)
        return;
    QPainter& painter = Painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect.ToQRect(), ToQBrush(FBrush, FPen.Mode()));
}

void TCanvas::StretchDraw(const TRect& rect, const QImage& image)
{
    Record(TCanvasOperation::StretchDraw, {rect.Left, rect.Top, rect.Right, rect.Bottom});
    if (image.isNull() || rect.IsEmpty())
        return;
    QPainter& painter = Painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Enlarged pixels keep hard edges instead of blending with their neighbours.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect.ToQRect(), image);
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
    Record(TCanvasOperation::Draw, {x, y});
    if (image.isNull())
        return;
    QPainter& painter = Painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QPoint(x, y), image);
}

void TCanvas::BeginPath()
{
    Record(TCanvasOperation::BeginPath, {});
    // A path left over from an earlier bracket is dropped, not extended.
    FPath = QPainterPath();
    FPathOpen = true;
}

void TCanvas::EndPath()
{
    Record(TCanvasOperation::EndPath, {});
    // Only the bracket closes; the path is kept for StrokePath.
    FPathOpen = false;
}

void TCanvas::AbortPath()
{
    Record(TCanvasOperation::AbortPath, {});
    FPath = QPainterPath();
    FPathOpen = false;
}

// Hands back the editor it replaces, so that a caller can restore it afterwards.
TCanvas::TPathEditor TCanvas::SetStrokeEditor(TPathEditor editor)
{
    std::swap(editor, FStrokeEditor);
    return editor;
}

void TCanvas::StrokePath()
{
    Record(TCanvasOperation::StrokePath, {});
    if (FPathOpen) {
        // GDI refuses to stroke an open bracket; the path is kept.
        return;
    }
    QPainterPath path;
    // Taken out of the canvas before the pen is looked at, so even a psClear pen uses the path up
    // and a second StrokePath draws nothing.
    path.swap(FPath);
    if (FPen.Style() == psClear || path.isEmpty())
        return;
    const bool edited = bool(FStrokeEditor);
    if (edited)
        path = FStrokeEditor(path);
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionModeOf(FPen.Mode()));
    painter.setPen(ToQPen(FPen, TLineEnds::Round));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // An edited outline is polygons: a side shorter than a pixel is drawn
    // as none, and the corner it ends can be left open. Its corners are
    // drawn too.
    if (edited) {
        QPolygonF corners;
        corners.reserve(path.elementCount());
        for (int i = 0; i < path.elementCount(); ++i)
            corners << QPointF(path.elementAt(i));
        painter.drawPoints(corners);
    }
}

void TCanvas::PaintText(const QString& text, QPointF baseline, const QFont& font, std::optional<QRect> clip,
    qreal angle, QPointF origin)
{
    QTransform rotation;
    if (angle != 0) {
        // Turns about the given origin instead of the device's corner. Qt counts clockwise angles
        // as positive, the font's escapement counter-clockwise ones, hence the minus.
        rotation.translate(origin.x(), origin.y());
        rotation.rotate(-angle);
        rotation.translate(-origin.x(), -origin.y());
    }
    if (FPathOpen) {
        // Glyphs recorded into a path are not clipped: only the stroke is,
        // by the clip region and the device. A name moved right keeps its
        // first letter whole.
        QPainterPath path;
        path.addText(baseline, font, text);
        FPath.addPath(angle != 0 ? rotation.map(path) : path);
        return;
    }
    QPainter& painter = Painter();
    const PainterStateSaver saved(painter);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Set before the rotation, so the clip rectangle stays upright while the text turns.
    ClipToText(painter, clip);
    if (angle != 0)
        painter.setTransform(rotation, true);
    painter.setFont(font);
    painter.setPen(ToQColor(FFont.Color()));
    painter.drawText(baseline, text);
}

int TCanvas::DrawTextEx(std::string_view text, TRect& rect, unsigned format)
{
    const TTextFormat decoded = TTextFormat::Decode(format);
    Record(decoded.CalcRect ? TCanvasOperation::DrawTextExCalcRect : TCanvasOperation::DrawTextEx,
        {rect.Left, rect.Top, rect.Right, rect.Bottom}, text, format);
    const QFont& font = RealizedFont();
    const TTextLayout layout = LayOutText(text, rect, decoded, TTextMetrics::Of(font, FCharacterExtra));
    // Measuring only: the caller's rectangle is rewritten and nothing is painted.
    if (decoded.CalcRect) {
        rect = layout.Calculated;
        return rect.Height();
    }

    const std::optional<QRect> clip = decoded.NoClip ? std::nullopt : std::optional<QRect>(rect.ToQRect());
    // Escapement counts tenths of a degree: 450 is 45 degrees.
    const qreal angle = FFont.Escapement() / 10.0;
    RealizeBackground();
    for (const TTextLine& line : layout.Lines) {
        // Each line's background goes down before its own text, which it would otherwise cover. An
        // open path takes only the glyph outlines, so no background is painted then.
        if (FBkMode == OPAQUE && !FPathOpen && line.Box.width() > 0) {
            QPainter& painter = Painter();
            const PainterStateSaver saved(painter);
            ClipToText(painter, clip);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.fillRect(line.Box, ToQColor(FBkColor));
        }
        // Each line turns about the top left corner of its own box, not that of the whole text.
        for (const TTextSegment& segment : line.Segments)
            PaintText(segment.Text, segment.Baseline, font, clip, angle, line.Box.topLeft());
    }
    return layout.Calculated.Height();
}

void TCanvas::ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text)
{
    std::vector<int> args{x, y, int(options)};
    if (rect)
        args.insert(args.end(), {rect->Left, rect->Top, rect->Right, rect->Bottom});
    Record(TCanvasOperation::ExtTextOut, std::move(args), text);
    const QFont& font = RealizedFont();
    const QFontMetrics whole(font);
    QString source = TextFromUtf8(text);
    // Control characters are left out of the drawing only; the recorder has already received the
    // full text.
    source.removeIf([](QChar c) { return c.unicode() < 0x20; });
    const qreal angle = FFont.Escapement() / 10.0;
    std::optional<QRect> clip;
    if (rect && (options & ETO_CLIPPED))
        clip = rect->ToQRect();
    // Comes before the return for empty text, so a call without text still fills the rectangle.
    // BkColor() takes in a pending brush change, and the background mode plays no part.
    if (rect && (options & ETO_OPAQUE) && !FPathOpen) {
        QPainter& painter = Painter();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillRect(rect->ToQRect(), ToQColor(BkColor()));
    }
    if (source.isEmpty())
        return;
    // The caller's y is the top of the text, while Qt draws from the baseline: y = 10 with an
    // ascent of 12 gives 22.
    PaintText(source, QPointF(x, y + whole.ascent()), font, clip, angle, QPointF(x, y));
}

// The height comes from the font alone, so the text is not looked at: ascent 12 and descent 3 give
// 15, for an empty string too.
int TCanvas::TextHeight(std::string_view)
{
    const QFontMetrics whole(RealizedFont());
    return whole.ascent() + whole.descent();
}

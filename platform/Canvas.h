#pragma once

#include "CanvasRecorder.h"
#include "GraphicsObjects.h"
#include "Rect.h"
#include "TextLayout.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

class QPaintDevice;

// ExtTextOut options.
inline constexpr unsigned ETO_OPAQUE = 0x2;
inline constexpr unsigned ETO_CLIPPED = 0x4;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// A rectangular clip region, created and deleted by its user.
struct TRegion {
    TRect Rect;
};

// A drawing surface with a current pen, brush and font and a GDI-like set
// of operations, over a QPainter on any paint device (a widget in its paint
// event, a QImage, a QPrinter). Lines are aliased; outlines of filled
// shapes stay inside their box as GDI's do. Between BeginPath and EndPath,
// shapes and text add their outlines to a path instead of drawing.
class TCanvas {
public:
    explicit TCanvas(QPaintDevice* device);
    // Draws through a painter that its owner keeps begun, as on a printer
    // page, where ending the painter ends the document. Release leaves it
    // begun.
    explicit TCanvas(QPainter& painter);
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return FPen; }
    TBrush& Brush() { return FBrush; }
    TFont& Font() { return FFont; }
    void SetFont(const TFont& font) { FFont.Assign(font); }

    void Ellipse(int left, int top, int right, int bottom);
    void Rectangle(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void Polygon(std::span<const TPoint> points);
    void Polyline(std::span<const TPoint> points);
    // Counter-clockwise from the radial through (x1, y1) to the one through (x2, y2).
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    void FillRect(const TRect& rect);
    void StretchDraw(const TRect& rect, const QImage& image);
    void Draw(int x, int y, const QImage& image);

    void BeginPath();
    void EndPath();
    void StrokePath();
    void AbortPath();
    bool InPath() const { return FPathOpen; }
    // What StrokePath strokes in place of the path it was given; none
    // strokes the path itself. Returns the editor it replaces.
    using TPathEditor = std::function<QPainterPath(const QPainterPath&)>;
    TPathEditor SetStrokeEditor(TPathEditor editor);

    // Draws UTF-8 text where LayOutText places it (or, with DT_CALCRECT,
    // writes the rectangle it needs into Rect); returns its height.
    int DrawTextEx(std::string_view text, TRect& rect, unsigned format);
    // Draws text with its top-left reference point at (x, y); unclipped
    // unless ETO_CLIPPED is given with a rectangle.
    void ExtTextOut(int x, int y, unsigned options, const TRect* rect, std::string_view text);
    int TextHeight(std::string_view text);

    // Extra space after every character, in canvas pixels; returns the old value.
    int SetTextCharacterExtra(int extra);
    int GetTextCharacterExtra() const { return FCharacterExtra; }
    // Null removes the clip region.
    void SelectClipRgn(const TRegion* region);
    // Draws into Bounds of a larger device, as a pattern placed on a page:
    // nothing lands outside them, whatever clip region is selected.
    void SetDeviceBounds(const TRect& bounds);
    TColor SetBkColor(TColor color);
    int SetBkMode(int mode);
    TColor BkColor();
    int BkMode();

    void SetRecorder(CanvasRecorder* recorder) { FRecorder = recorder; }
    CanvasRecorder* Recorder() const { return FRecorder; }

    // Ends painting so the device can be read or resized; the next drawing
    // operation begins it again with the same pen, brush, font and state.
    void Release();
    QPaintDevice* Device() const { return FDevice; }
    QPainter& Painter();

private:
    void Record(TCanvasOperation operation, std::vector<int> args, std::string_view text = {}, unsigned format = 0);
    void RealizeBackground();
    // The painter drawing now; none while the canvas is released.
    QPainter* ActivePainter();
    void ApplyClip(QPainter& painter) const;
    void ClipToText(QPainter& painter, std::optional<QRect> textRect) const;
    const QFont& RealizedFont();
    enum class BoxFigure { Ellipse, Rectangle, RoundRect };
    void DrawBoxFigure(BoxFigure figure, int left, int top, int right, int bottom, int cornerWidth = 0,
        int cornerHeight = 0);
    bool BrushFills() const { return FBrush.Style() != bsClear || !FBrush.Bitmap().isNull(); }
    void FillPenOutline(QPainter& painter, const QPainterPath& centreLine);
    void FillAndFrame(const QPainterPath& fillPath, const QPainterPath& framePath, bool hasFill, bool hasFrame);
    void PaintText(const QString& text, QPointF baseline, const QFont& font, std::optional<QRect> clip, qreal angle,
        QPointF origin);

    QPaintDevice* FDevice;
    std::unique_ptr<QPainter> FPainter;
    QPainter* FBorrowedPainter = nullptr;
    TPen FPen;
    TBrush FBrush;
    TFont FFont;
    bool FBrushChanged = true;
    int FBkMode = OPAQUE;
    TColor FBkColor = clWhite;
    int FCharacterExtra = 0;
    std::optional<QRect> FClip;
    std::optional<QRect> FDeviceBounds;

    bool FPathOpen = false;
    QPainterPath FPath;
    TPathEditor FStrokeEditor;

    QFont FCachedFont;
    TFont FCachedFontKey;
    int FCachedExtra = 0;
    bool FFontCacheValid = false;

    CanvasRecorder* FRecorder = nullptr;
};

// Strokes through Editor for as long as it lives, then as before.
class StrokeEditorScope {
public:
    StrokeEditorScope(TCanvas& canvas, TCanvas::TPathEditor editor)
        : FCanvas(canvas), FPrevious(canvas.SetStrokeEditor(std::move(editor))) {}
    ~StrokeEditorScope() { FCanvas.SetStrokeEditor(std::move(FPrevious)); }
    StrokeEditorScope(const StrokeEditorScope&) = delete;
    StrokeEditorScope& operator=(const StrokeEditorScope&) = delete;

private:
    TCanvas& FCanvas;
    TCanvas::TPathEditor FPrevious;
};

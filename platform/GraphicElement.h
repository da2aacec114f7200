#pragma once

#include "Color.h"
#include "Rect.h"

#include <QSize>

class TCanvas;

// Control-style flags.
inline constexpr unsigned csOpaque = 0x1;
inline constexpr unsigned csReplicatable = 0x2;

// What a control without a window of its own is, apart from any widget:
// its bounds in the parent's client coordinates, colour, visibility and
// style, and a paint hook that draws on whatever canvas it is handed. On
// its own it paints into bitmaps and files; a widget placed over it
// (TElementWidget) shows it in a window and routes the hooks below to Qt.
class TGraphicElement {
public:
    TGraphicElement() = default;
    virtual ~TGraphicElement() = default;
    TGraphicElement(const TGraphicElement&) = delete;
    TGraphicElement& operator=(const TGraphicElement&) = delete;

    // Left, top, width and height; every change goes through SetBounds.
    virtual TRect BoundsRect() const { return FBounds; }
    int Left() const { return BoundsRect().Left; }
    int Top() const { return BoundsRect().Top; }
    int Width() const { return BoundsRect().Width(); }
    int Height() const { return BoundsRect().Height(); }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect ClientRect() const { return {0, 0, Width(), Height()}; }
    QSize Size() const { return {Width(), Height()}; }

    // The element's colour; with ParentColor, its parent's.
    TColor Color() const { return FParentColor ? ParentColorValue() : FColor; }
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    virtual bool Visible() const { return FVisible; }
    virtual void SetVisible(bool value) { FVisible = value; }
    virtual bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool value) { FEnabled = value; }

    unsigned ControlStyle() const { return FControlStyle; }
    virtual void SetControlStyle(unsigned value) { FControlStyle = value; }

    // While the stored layout is read, nothing paints and bounds changes
    // are not reported.
    bool Loading() const { return FLoading; }
    void BeginLoading() { FLoading = true; }
    void EndLoading();

protected:
    // The paint hook, in the element's client coordinates.
    virtual void Paint(TCanvas& canvas);
    virtual void Loaded() {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // What a widget over the element does with them: take new bounds, show
    // the element again later or at once, tell its parent's colour. Alone,
    // the bounds are kept and the next paint is the caller's.
    virtual void PlaceBounds(const TRect& bounds) { FBounds = bounds; }
    virtual void Invalidate() {}
    virtual void RepaintNow() {}
    virtual TColor ParentColorValue() const { return clBtnFace; }

private:
    TRect FBounds;
    TColor FColor = clWindow;
    bool FParentColor = true;
    bool FVisible = true;
    bool FEnabled = true;
    unsigned FControlStyle = 0;
    bool FLoading = false;
};

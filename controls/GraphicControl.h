#pragma once

#include "Color.h"
#include "Rect.h"

#include <QWidget>

class TCanvas;

// Control-style flags.
inline constexpr unsigned csOpaque = 0x1;
inline constexpr unsigned csReplicatable = 0x2;

// A control without a window of its own: a child widget that paints no
// background, so the parent shows through wherever the control draws
// nothing. Left, Top, Width and Height are the widget's geometry in the
// parent's client coordinates; every bounds change goes through SetBounds.
class TGraphicControl : public QWidget {
    Q_OBJECT

public:
    explicit TGraphicControl(QWidget* parent = nullptr);

    int Left() const { return geometry().left(); }
    int Top() const { return geometry().top(); }
    int Width() const { return geometry().width(); }
    int Height() const { return geometry().height(); }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect ClientRect() const { return {0, 0, Width(), Height()}; }

    // The control's colour; with ParentColor, its parent's (a parent tells
    // its colour through the dynamic property "TColor"; button face if none).
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool value);

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool value) { setVisible(value); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value) { setEnabled(value); }

    unsigned ControlStyle() const { return FControlStyle; }
    void SetControlStyle(unsigned value);

    // While the stored layout is read, nothing paints and bounds changes
    // are not reported.
    bool Loading() const { return FLoading; }
    void BeginLoading() { FLoading = true; }
    void EndLoading();

protected:
    // The paint hook: called from the paint cycle with a canvas on the
    // parent's area under the control, in the control's client coordinates.
    virtual void Paint(TCanvas& canvas);
    virtual void Loaded() {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TColor FColor = clWindow;
    bool FParentColor = true;
    unsigned FControlStyle = 0;
    bool FLoading = false;
};

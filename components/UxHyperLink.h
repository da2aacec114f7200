#pragma once

#include "GraphicControl.h"
#include "GraphicsObjects.h"

#include <functional>
#include <string>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The outline drawn around every letter of a link.
class TTextOutline : public TGraphicsObject {
public:
    TColor Color() const { return FColor; }
    bool Visible() const { return FVisible; }
    int Width() const { return FWidth; }
    void SetColor(TColor value);
    void SetVisible(bool value);
    void SetWidth(int value);
    const char* ClassName() const override { return "TTextOutline"; }

private:
    TColor FColor = clNavy;
    bool FVisible = true;
    int FWidth = 1;
};

// A label that acts as a link: it lights up while the mouse is over it and
// reports clicks. Its defaults are the window's link look: bold underlined
// Arial 12 points, green on black, lime on blue under the mouse, centred,
// wrapped, every letter outlined in navy.
class TUxHyperLink : public TGraphicControl {
    Q_OBJECT

public:
    explicit TUxHyperLink(QWidget* parent = nullptr);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& value);

    TFont& FontLeave() { return FFontLeave; }
    TFont& FontEnter() { return FFontEnter; }
    TColor ColorLeave() const { return FColorLeave; }
    TColor ColorEnter() const { return FColorEnter; }
    void SetColorLeave(TColor value);
    void SetColorEnter(TColor value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    TTextOutline& TextOutline() { return FTextOutline; }
    // When on, the background is left unpainted.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Whether the label shows its mouse-over look now.
    bool Lit() const { return FMouseInside && isEnabled(); }

    // Every click, including each half of a double click.
    std::function<void(TUxHyperLink* sender)> OnClick;

protected:
    void Paint(TCanvas& canvas) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetMouseInside(bool value);

    std::string FCaption;
    TFont FFontLeave;
    TFont FFontEnter;
    TColor FColorLeave = clBlack;
    TColor FColorEnter = clBlue;
    TAlignment FAlignment = taCenter;
    bool FWordWrap = true;
    TTextOutline FTextOutline;
    bool FTransparent = false;
    bool FMouseInside = false;
    bool FPressed = false;
};

/*
 * Paints a label with two looks and turns mouse events into clicks. Setters and the change hooks
 * of the fonts and the outline ask for a repaint, and Paint picks the look from Lit, which joins
 * the mouse state with the enabled state. A click is a left press followed by a left release
 * inside the label; FPressed carries the press from one event to the other.
 */
#include "UxHyperLink.h"

#include "Canvas.h"

#include <QEnterEvent>
#include <QMouseEvent>

void TTextOutline::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    Changed();
}

void TTextOutline::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    Changed();
}

void TTextOutline::SetWidth(int value)
{
    // A negative width is ignored and the old one stays; 0 is accepted and draws no outline.
    if (value < 0 || FWidth == value)
        return;
    FWidth = value;
    Changed();
}

namespace {

void SetLinkFont(TFont& font, TColor color)
{
    font.SetName("Arial");
    // A negative height is the letter height in pixels by Windows convention; at 96 dots per inch,
    // 16 * 72 / 96 = 12 points.
    font.SetHeight(-16);
    font.SetStyle(fsBold | fsUnderline);
    font.SetColor(color);
}

} // namespace

TUxHyperLink::TUxHyperLink(QWidget* parent)
    : TGraphicControl(parent)
{
    SetLinkFont(FFontLeave, clGreen);
    SetLinkFont(FFontEnter, clLime);
    // The hooks are attached after the fonts are set up, so the defaults above ask for no repaint.
    const TNotifyEvent repaint = [this](TObject*) { update(); };
    FFontLeave.OnChange = repaint;
    FFontEnter.OnChange = repaint;
    FTextOutline.OnChange = repaint;
    setCursor(Qt::ArrowCursor);
}

void TUxHyperLink::SetCaption(const std::string& value)
{
    if (FCaption == value)
        return;
    FCaption = value;
    // update only queues a paint, so several changes in a row can end in a single one.
    update();
}

void TUxHyperLink::SetColorLeave(TColor value)
{
    if (FColorLeave == value)
        return;
    FColorLeave = value;
    update();
}

void TUxHyperLink::SetColorEnter(TColor value)
{
    if (FColorEnter == value)
        return;
    FColorEnter = value;
    update();
}

void TUxHyperLink::SetAlignment(TAlignment value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    update();
}

void TUxHyperLink::SetWordWrap(bool value)
{
    if (FWordWrap == value)
        return;
    FWordWrap = value;
    update();
}

void TUxHyperLink::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    update();
}

void TUxHyperLink::Paint(TCanvas& canvas)
{
    // Read once, so background and font come from the same look.
    const bool lit = Lit();
    if (!FTransparent) {
        canvas.Brush().SetColor(lit ? FColorEnter : FColorLeave);
        canvas.FillRect(ClientRect());
    }

    const TFont& font = lit ? FFontEnter : FFontLeave;
    canvas.SetFont(font);
    canvas.SetBkMode(TRANSPARENT);
    // DT_NOPREFIX shows '&' as a plain character. Left alignment adds no flag below, because
    // DT_LEFT is zero.
    unsigned format = DT_TOP | DT_NOPREFIX | DT_NOCLIP | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    if (FAlignment == taCenter)
        format |= DT_CENTER;
    else if (FAlignment == taRightJustify)
        format |= DT_RIGHT;

    const int outline = FTextOutline.Visible() ? FTextOutline.Width() : 0;
    TRect textRect = ClientRect();
    // Leaves room for the outermost stamps: with an outline of 1 the text area starts at 1, and
    // the stamp at dx = -1 starts at 0.
    textRect.Inflate(-outline, -outline);

    // The outline is the text itself stamped in the outline colour at every
    // offset within its width; the letters then go on top.
    if (outline > 0) {
        canvas.Font().SetColor(FTextOutline.Color());
        // Width 1 takes 8 stamps and width 2 takes 24, so the cost grows with the square of the
        // width.
        for (int dy = -outline; dy <= outline; ++dy) {
            for (int dx = -outline; dx <= outline; ++dx) {
                if (dx == 0 && dy == 0)
                    continue;
                TRect shifted = textRect;
                // Each stamp starts from a new copy of the rectangle, so the offsets do not add
                // up.
                shifted.Offset(dx, dy);
                canvas.DrawTextEx(FCaption, shifted, format);
            }
        }
        // The canvas font still has the outline colour, which would otherwise be used for the
        // letters too.
        canvas.Font().SetColor(font.Color());
    }
    canvas.DrawTextEx(FCaption, textRect, format);
}

void TUxHyperLink::SetMouseInside(bool value)
{
    if (FMouseInside == value)
        return;
    FMouseInside = value;
    // The look follows the mouse at once, not at the next paint cycle.
    repaint();
}

void TUxHyperLink::enterEvent(QEnterEvent* event)
{
    TGraphicControl::enterEvent(event);
    SetMouseInside(true);
}

void TUxHyperLink::leaveEvent(QEvent* event)
{
    TGraphicControl::leaveEvent(event);
    SetMouseInside(false);
}

void TUxHyperLink::changeEvent(QEvent* event)
{
    TGraphicControl::changeEvent(event);
    // Lit depends on the enabled state, so the look can change here without any mouse movement.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void TUxHyperLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FPressed = true;
}

// Some platforms send the second press of a double click only as a double
// click: it is a press like any other, so a double click is two clicks.
void TUxHyperLink::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TUxHyperLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FPressed)
        return;
    // Cleared even when the release falls outside, so a press gives at most one click.
    FPressed = false;
    if (rect().contains(event->position().toPoint()) && OnClick)
        OnClick(this);
}

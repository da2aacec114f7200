/*
 * Gives controls their bounds reports, background, image list link and repaint requests. Derived
 * classes learn of changes through BoundsChanged and ImageListChanged, and the transparency
 * setting decides how RequestRepaint repaints.
 */
#include "KcControl.h"

#include "Canvas.h"

void TKcControl::SetBounds(int left, int top, int width, int height)
{
    // Compares the bounds as stored before and after, not the arguments, so setting the same
    // bounds again reports nothing.
    const TRect before = BoundsRect();
    TGraphicElement::SetBounds(left, top, width, height);
    const TRect after = BoundsRect();
    TKcBoundsChanges changes = 0;
    if (before.Left != after.Left || before.Top != after.Top)
        changes |= bcMoved;
    if (before.Width() != after.Width() || before.Height() != after.Height())
        changes |= bcResized;
    if (changes != 0 && !Loading())
        BoundsChanged(changes);
}

void TKcControl::FillBackground(TCanvas& canvas)
{
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.Pen().SetStyle(psClear);
    canvas.FillRect(ClientRect());
}

void TKcControl::MouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TKcControl::MouseLeave()
{
    if (OnMouseExit)
        OnMouseExit(this);
}

TKcBaseControl::~TKcBaseControl() { Unlink(); }

void TKcBaseControl::Unlink()
{
    // The list's signals call lambdas that hold this control's address, so they are cut before the
    // pointer goes. The list itself is not deleted.
    QObject::disconnect(FDestroyedLink);
    QObject::disconnect(FChangedLink);
    FImageList = nullptr;
}

void TKcBaseControl::SetImageList(TKcCustomImageList* value)
{
    // Comes before the new pointer is stored, because Unlink clears FImageList.
    Unlink();
    FImageList = value;
    if (value) {
        // The pointer is cleared first, so ImageListChanged finds no list instead of a dying one.
        FDestroyedLink = QObject::connect(value, &QObject::destroyed, [this] {
            FImageList = nullptr;
            ImageListChanged();
        });
        FChangedLink = QObject::connect(value, &TKcCustomImageList::Changed, [this] { ImageListChanged(); });
    }
    ImageListChanged();
}

void TKcBaseControl::SetImageIndex(int value)
{
    // Negative values are ignored. Without a list the index is still kept, ready for a list set
    // later.
    if (value < 0 || value == FImageIndex)
        return;
    FImageIndex = value;
    if (FImageList)
        ImageListChanged();
}

void TKcBaseControl::SetListIndex(int value)
{
    if (value < 0 || value == FListIndex)
        return;
    FListIndex = value;
    if (FImageList)
        ImageListChanged();
}

TKcBaseGraphicControl::TKcBaseGraphicControl()
{
    SetControlStyle((ControlStyle() & ~csOpaque) | csReplicatable);
    FTransparent = true;
    // Calls the base class directly, so no BoundsChanged is raised during construction.
    TGraphicElement::SetBounds(0, 0, 30, 30);
}

void TKcBaseGraphicControl::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    SetControlStyle(value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
    // Set before RequestRepaint, which reads it, and kept opposite to csOpaque.
    FTransparent = value;
    if (Visible())
        RequestRepaint();
}

void TKcBaseGraphicControl::RequestRepaint()
{
    if (FTransparent)
        Invalidate();
    else
        RepaintNow();
}

void TKcBaseGraphicControl::ObjectChanged(TObject*) { RequestRepaint(); }

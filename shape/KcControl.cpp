#include "KcControl.h"

#include "Canvas.h"

TKcControl::TKcControl(QWidget* parent)
    : TGraphicControl(parent)
{
}

void TKcControl::SetBounds(int left, int top, int width, int height)
{
    const QRect before = geometry();
    TGraphicControl::SetBounds(left, top, width, height);
    const QRect after = geometry();
    TKcBoundsChanges changes = 0;
    if (before.topLeft() != after.topLeft())
        changes |= bcMoved;
    if (before.size() != after.size())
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

TKcBaseControl::TKcBaseControl(QWidget* parent)
    : TKcControl(parent)
{
}

TKcBaseControl::~TKcBaseControl() { Unlink(); }

void TKcBaseControl::Unlink()
{
    QObject::disconnect(FDestroyedLink);
    QObject::disconnect(FChangedLink);
    FImageList = nullptr;
}

void TKcBaseControl::SetImageList(TKcCustomImageList* value)
{
    Unlink();
    FImageList = value;
    if (value) {
        FDestroyedLink = QObject::connect(value, &QObject::destroyed, this, [this] {
            FImageList = nullptr;
            ImageListChanged();
        });
        FChangedLink = QObject::connect(value, &TKcCustomImageList::Changed, this, [this] { ImageListChanged(); });
    }
    ImageListChanged();
}

void TKcBaseControl::SetImageIndex(int value)
{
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

TKcBaseGraphicControl::TKcBaseGraphicControl(QWidget* parent)
    : TKcBaseControl(parent)
{
    SetControlStyle((ControlStyle() & ~csOpaque) | csReplicatable);
    FTransparent = true;
    setGeometry(0, 0, 30, 30);
}

void TKcBaseGraphicControl::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    SetControlStyle(value ? ControlStyle() & ~csOpaque : ControlStyle() | csOpaque);
    FTransparent = value;
    if (Visible())
        RequestRepaint();
}

void TKcBaseGraphicControl::RequestRepaint()
{
    if (FTransparent)
        update();
    else
        repaint();
}

void TKcBaseGraphicControl::ObjectChanged(TObject*) { RequestRepaint(); }

#pragma once

#include "KcImageList.h"
#include "ShapeTypes.h"

#include "GraphicElement.h"
#include "Object.h"

#include <QMetaObject>
#include <functional>

class TCanvas;

// Reports moves and resizes, and the changes of owned settings objects.
class TKcControl : public TGraphicElement {
public:

    std::function<void(TKcControl*)> OnMouseEnter;
    std::function<void(TKcControl*)> OnMouseExit;

    void SetBounds(int left, int top, int width, int height) override;

    virtual void BoundsChanged(TKcBoundsChanges /*changes*/) {}
    // Sender is the settings object that changed, or null when a property
    // of the control itself did.
    virtual void ObjectChanged(TObject* /*sender*/) {}

protected:
    // Fills the whole client area with the control's colour.
    void FillBackground(TCanvas& canvas);

    void MouseEnter() override;
    void MouseLeave() override;
};

// Adds the link to an image list.
class TKcBaseControl : public TKcControl {
public:
    TKcBaseControl() = default;
    ~TKcBaseControl() override;

    TKcCustomImageList* ImageList() const { return FImageList; }
    int ImageIndex() const { return FImageIndex; }
    int ListIndex() const { return FListIndex; }
    void SetImageList(TKcCustomImageList* value);
    void SetImageIndex(int value);
    void SetListIndex(int value);

protected:
    virtual void ImageListChanged() {}

private:
    void Unlink();

    TKcCustomImageList* FImageList = nullptr;
    QMetaObject::Connection FDestroyedLink;
    QMetaObject::Connection FChangedLink;
    int FImageIndex = 0;
    int FListIndex = 0;
};

// Adds transparency and repaint requests.
class TKcBaseGraphicControl : public TKcBaseControl {
public:
    TKcBaseGraphicControl();

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);

    // Transparent: invalidate the area so the parent's background is
    // painted first; opaque: paint at once.
    virtual void RequestRepaint();
    void ObjectChanged(TObject* sender) override;

private:
    bool FTransparent = true;
};

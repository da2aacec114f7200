#pragma once

#include "GraphicControl.h"
#include "KcBaseShape.h"

// The shape control the window places: everything of TKcBaseShape, with
// the mode, teeth, caption clipping and image list published, shown by a
// widget that takes the mouse and the paint events.
class TKcShapeControl : public TElementWidget<TKcBaseShape> {
public:
    explicit TKcShapeControl(QWidget* parent = nullptr)
        : TElementWidget(parent) {}

protected:
    TKcShapeControl(QWidget* parent, std::unique_ptr<TKcCaption> caption)
        : TElementWidget(parent, std::move(caption)) {}
};

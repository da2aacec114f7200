#pragma once

#include "KcBaseShape.h"

// The shape control the window places: everything of TKcBaseShape, with
// the mode, teeth, caption clipping and image list published.
class TKcShapeControl : public TKcBaseShape {
public:
    explicit TKcShapeControl(QWidget* parent = nullptr)
        : TKcBaseShape(parent) {}

protected:
    TKcShapeControl(QWidget* parent, std::unique_ptr<TKcCaption> caption)
        : TKcBaseShape(parent, std::move(caption)) {}
};

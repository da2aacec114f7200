#pragma once

#include <QPainterPath>

// Turns the hollow letters' outline, as a shape is about to stroke it, into
// the outline that is really cut (with the bridges that hold the letters'
// middles in place). Coordinates are the shape's own pixels.
class TOutlineCutter {
public:
    virtual ~TOutlineCutter() = default;
    virtual QPainterPath CutOutline(const QPainterPath& letters) const = 0;
};

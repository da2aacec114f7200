#pragma once

#include "StrokeRecorder.h"

#include "Rect.h"

#include <QPainterPath>
#include <vector>

class TKcBaseShape;

// The outlines a saw follows on an oval pattern, in pattern pixels (192 to
// the inch of wood, the control's own pixels), exactly as the shape control
// lays them out when it paints.
struct TPatternOutlines {
    // The centre line of the oval's drawn outline.
    QPainterPath Oval;
    // The hollow letters' glyph outlines, each with the clip its stroke was
    // drawn under. Each path keeps the rule a painter fills it by, which
    // decides what its contours enclose.
    std::vector<TStrokedPath> Letters;
};

// Reads the outlines from one paint of Shape that draws no pixels. The
// shape must be an untoothed ellipse: anything else is refused.
TPatternOutlines ReadPatternOutlines(TKcBaseShape& shape);

// The centre line of the key-ring hole that Ellipse draws on Box with a
// fresh canvas's one-pixel pen, as on a printed front.
QPainterPath HoleOutline(const TRect& box);

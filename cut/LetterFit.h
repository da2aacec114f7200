#pragma once

#include "PatternOutlines.h"

#include "Rect.h"

#include <QRectF>

#include <functional>
#include <optional>
#include <vector>

class TKcBaseShape;

// Where letters come too close to the oval's rim or the key-ring hole for
// the saw: a letter that crosses them, or leaves less wood than a wall
// needs between them, cuts the key chain open.
struct TLetterCrossing {
    enum class TEdge { Rim, Hole };
    TEdge Edge;
    // The part of the letters, grown by the wall, that lies beyond the rim
    // or in the hole, in pattern pixels.
    QRectF Where;
};

// The wood, in pattern pixels, that letters must leave to each edge.
struct TEdgeWalls {
    double Rim = 0;
    double Hole = 0;
};

// The places where the letters reach beyond the oval's rim shrunk by
// Walls.Rim, or into the hole drawn on HoleBox grown by Walls.Hole. Walls
// of 0 find letters that cross them.
std::vector<TLetterCrossing> LetterCrossings(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox,
    TEdgeWalls walls);

// The largest letter size from Smallest to Largest at which the letters
// leave Walls of wood to the rim and the hole; Smallest when none does.
// SetSize sets the letters' size on Shape; the size Shape had is put back.
int FitLetterSize(TKcBaseShape& shape, const std::function<void(int)>& setSize, int currentSize, int smallest,
    int largest, const std::optional<TRect>& holeBox, TEdgeWalls walls);

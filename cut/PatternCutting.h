#pragma once

#include "Bridges.h"
#include "CuttingProblems.h"
#include "CuttingSettings.h"
#include "DrillPoints.h"
#include "LengthUnits.h"

#include "Rect.h"

#include <QPolygonF>
#include <QRectF>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TKcBaseShape;

// A pattern made ready for the saw.
struct TPatternCut {
    std::vector<TCuttingProblem> Problems;
    // The oval's outline's box, in pattern pixels: places are told from it.
    QRectF OvalBounds;
    // What bridging made of the letters, shared rather than copied on every
    // change of the pattern; MachineCutLines works from it only when a file
    // for machines asks.
    std::shared_ptr<const TBridging> Bridging;
    int OvalLength = 0; // pattern pixels
    // The thinnest wood that holds, pattern pixels: a key chain nowhere
    // thicker is no key chain.
    double MinimumWall = 0;
    // Where each cut inside the wood is drilled to thread the blade, from
    // left to right, and the drill's size (pattern pixels).
    std::vector<TDrillPoint> DrillPoints;
    double Drill = 0;

    const std::vector<TBridge>& Bridges() const;
};

// Bridges the islands of Shape's letters as Settings ask, and widens the
// face's own bridges that are thinner than the minimum wall, so that from
// now on Shape draws its letters as they are cut wherever it is painted (a
// pattern with nothing to bridge or widen is drawn as it always was), finds
// what is still wrong with the key-ring hole on HoleBox, and where each cut
// inside the wood is drilled. Call it again whenever the pattern changes.
TPatternCut CutShape(TKcBaseShape& shape, const std::optional<TRect>& holeBox, const TCuttingSettings& settings);

// Every line a laser or a router follows, closed, in pattern pixels: the
// letters as bridged and the key-ring hole first, left to right, and the
// rim last, so that the key chain comes free only at the end. The rim is as
// long as the oval's length, on the drawn line's centre. Raises when the
// letters leave no key chain to cut out.
std::vector<QPolygonF> MachineCutLines(const TPatternCut& cut);

// Where a place lies, in Unit from the oval's left and top.
std::string DescribePlace(QPointF where, const QRectF& ovalBounds, TLengthUnit unit);

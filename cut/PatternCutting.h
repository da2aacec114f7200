#pragma once

#include "Bridges.h"
#include "CuttingProblems.h"
#include "CuttingSettings.h"

#include "Rect.h"

#include <QRectF>

#include <optional>
#include <string>
#include <vector>

class TKcShapeControl;

// A pattern made ready for the saw.
struct TPatternCut {
    std::vector<TBridge> Bridges;
    std::vector<TCuttingProblem> Problems;
    // The oval's outline's box, in pattern pixels: places are told from it.
    QRectF OvalBounds;
};

// Bridges the islands of Shape's letters as Settings ask, so that from now
// on Shape draws its letters as they are cut wherever it is painted (a
// pattern with nothing to bridge is drawn as it always was), and finds
// what is still wrong with the key-ring hole on HoleBox. Call it again
// whenever the pattern changes.
TPatternCut CutShape(TKcShapeControl& shape, const std::optional<TRect>& holeBox, const TCuttingSettings& settings);

// Where a place lies, in inches from the oval's left and top.
std::string DescribePlace(QPointF where, const QRectF& ovalBounds);

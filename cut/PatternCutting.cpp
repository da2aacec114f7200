#include "PatternCutting.h"

#include "BridgedLetters.h"
#include "PatternOutlines.h"

#include "KcShapeControl.h"

#include <cstdio>
#include <memory>

TPatternCut CutShape(TKcShapeControl& shape, const std::optional<TRect>& holeBox, const TCuttingSettings& settings)
{
    // Bridges are found on the letters as the font draws them.
    shape.SetOutlineCutter(nullptr);
    const TPatternOutlines outlines = ReadPatternOutlines(shape);
    const TBridging bridging
        = settings.BridgeIslands ? BridgeIslands(outlines, holeBox, settings.BridgeWidth) : Unbridged(outlines, holeBox);
    if (!bridging.Bridges.empty())
        shape.SetOutlineCutter(std::make_shared<TBridgedLetters>(bridging.Bridges));
    return {bridging.Bridges, FindCuttingProblems(bridging, settings),
        outlines.Oval.boundingRect()};
}

std::string DescribePlace(QPointF where, const QRectF& ovalBounds)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2f in from the left, %.2f in from the top",
        (where.x() - ovalBounds.left()) / PatternPixelsPerInch, (where.y() - ovalBounds.top()) / PatternPixelsPerInch);
    return text;
}

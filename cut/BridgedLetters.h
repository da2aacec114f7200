#pragma once

#include "Bridges.h"
#include "OutlineCutter.h"

#include <polyclipping/clipper.hpp>

#include <vector>

// The letters as the saw cuts them: each glyph's outline with the bridges
// taken out, so every view, file and page shows the gaps the saw leaves.
class TBridgedLetters : public TOutlineCutter {
public:
    // The bridges of both lists: those that hold islands and those that
    // widen a face's own.
    explicit TBridgedLetters(const std::vector<TBridge>& bridges, const std::vector<TBridge>& more = {});
    QPainterPath CutOutline(const QPainterPath& letters) const override;

private:
    ClipperLib::Paths FBridges;
    // A pattern is painted again and again with the same letters.
    mutable QPainterPath FLastLetters;
    mutable QPainterPath FLastCut;
};

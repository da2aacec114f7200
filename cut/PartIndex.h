#pragma once

#include "SegmentGrid.h"

#include <polyclipping/clipper.hpp>

#include <optional>
#include <vector>

// Parts that do not overlap, as ConnectedParts gives them, filed so that
// which of them holds a point is told without testing every one: a letter
// that draws hundreds of rings is hundreds of parts. The answers are
// PartContains's own, points on an outline included.
class TPartIndex {
public:
    explicit TPartIndex(const std::vector<ClipperLib::Paths>& parts);

    // The first of the parts that contains Point; none when none does.
    std::optional<size_t> PartAt(const ClipperLib::IntPoint& point) const;
    // Whether Parts[Part] contains Point.
    bool Contains(size_t part, const ClipperLib::IntPoint& point) const;

private:
    struct Contour {
        int Part, Index;
    };
    // The contours a ray from a point to the right meets first, and those
    // that pass through the point.
    struct Around {
        std::vector<Contour> First, Through;
    };
    Around Look(const ClipperLib::IntPoint& point) const;
    bool Contains(size_t part, const ClipperLib::IntPoint& point, const Around& around) const;

    const std::vector<ClipperLib::Paths>& FParts;
    std::vector<QLineF> FSegments;
    std::vector<Contour> FOwners;
    TSegmentGrid FGrid;
};

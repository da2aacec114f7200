#pragma once

#include "Bridges.h"

#include <QPointF>
#include <QPolygonF>

#include <vector>

// Where the maker drills to thread the blade into a cut that the saw
// cannot start from the edge.
struct TDrillPoint {
    // Pattern pixels, in the shape's own coordinates.
    QPointF Where;
    // The radius of the largest circle inside the cut, centred on Where:
    // the widest drill the cut takes, in pattern pixels.
    double Room = 0;

    bool operator==(const TDrillPoint&) const = default;
};

// The point of Area farthest from its outline (its pole of
// inaccessibility): guessed on a raster, then refined best first within
// Precision pattern pixels. Area is what its closed outlines enclose by the
// even-odd rule: a contour inside another is a hole in it.
TDrillPoint FarthestFromOutline(const std::vector<QPolygonF>& area, double precision);

// One drill point for every cut that lies wholly inside the wood: each
// letter's cut, each piece of one that a bridge parts, the key-ring hole,
// from left to right. A cut reaching the rim starts from the edge.
std::vector<TDrillPoint> DrillPoints(const TBridging& cuts);

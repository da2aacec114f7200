#pragma once

#include <QPointF>
#include <QPolygonF>

#include <vector>

// An outline that bounds a stretch of material, and which side of it the
// material lies on.
struct TBoundary {
    QPolygonF Outline; // closed, in pattern pixels, either way round
    // Whether the material lies inside the outline (an oval's rim seen
    // from its wood) or outside it (a letter's outline seen from the wood).
    bool MaterialInside = true;
    // What the outline is, for telling where a narrow place lies; or what
    // each edge is, from vertex i to the next.
    int Label = 0;
    std::vector<int> EdgeLabels;
};

// A place where material is narrower than asked, between two boundaries
// (or two stretches of one boundary far apart along it).
struct TNarrowPlace {
    QPointF Where; // the middle of the narrowest way across
    double Width;
    int LabelA, LabelB;
    // Whether both sides are stretches of one boundary.
    bool OneBoundary = false;
};

// The places where the material between Boundaries is narrower than
// Width. The point of a wedge, where a boundary meets itself at an angle,
// is not a narrow place unless the wedge is so sharp that it runs on for
// long. Each wall, a narrow stretch between the same two stretches of
// outline, is told once, at its narrowest; walls side by side between
// other outlines are told each on its own. Outlines too long to look at
// every half width along in bounded time are refused.
std::vector<TNarrowPlace> NarrowPlaces(const std::vector<TBoundary>& boundaries, double width);

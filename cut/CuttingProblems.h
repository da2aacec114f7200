#pragma once

#include "Bridges.h"
#include "CuttingSettings.h"
#include "DrillPoints.h"
#include "LengthUnits.h"
#include "PatternOutlines.h"

#include "Rect.h"

#include <QPointF>

#include <optional>
#include <string>
#include <vector>

enum class TCuttingProblemKind {
    // Wood no bridge holds: it falls out when sawn.
    IslandLeft,
    ThinWallBetweenCuts,
    ThinWallToRim,
    ThinWallToHole,
    CrossesRim,
    CrossesHole,
    // Less wood than the clearance between a letter and the key-ring hole
    // or the rim, though the wall itself stands.
    HoleClearance,
    RimClearance,
    // Narrower than the blade's kerf: the saw cannot follow it.
    NarrowCut,
    // No room in a cut for the drill that threads the blade into it.
    TooNarrowToDrill,
};

struct TCuttingProblem {
    TCuttingProblemKind Kind;
    // Pattern pixels, in the shape's own coordinates.
    QPointF Where;

    bool operator==(const TCuttingProblem&) const = default;
};

// What would go wrong at the saw with the pattern cut as Cuts says and
// the limits of Settings; one problem for one place (an island, a wall, a
// crossing), from left to right.
std::vector<TCuttingProblem> FindCuttingProblems(const TBridging& cuts, const TCuttingSettings& settings);

// A problem at each of Points whose cut has no room for Drill (a
// diameter, pattern pixels); whether there was any.
bool AddTooNarrowToDrill(std::vector<TCuttingProblem>& problems, const std::vector<TDrillPoint>& points, double drill);

// In a woodworker's words, lengths in Unit, e.g. "wall thinner than 0.6 mm
// between a letter and the key-ring hole".
std::string DescribeProblem(TCuttingProblemKind kind, const TCuttingSettings& settings, TLengthUnit unit);

// The first thing to try against it, in the words of the window's controls,
// e.g. "Fit Text to Oval, or move the text right".
std::string ProblemRemedy(TCuttingProblemKind kind, const TCuttingSettings& settings);

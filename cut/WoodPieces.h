#pragma once

#include <polyclipping/clipper.hpp>

#include <QPointF>

#include <vector>

// What a connected piece of wood is to the key chain once it is sawn.
enum class TPieceRole {
    // The key chain itself: the largest piece that reaches the rim.
    Body,
    // A middle that letters close all round: it falls out unless bridged.
    Island,
    // Parted from the body by a letter running over the rim, or into the
    // key-ring hole: that crossing is what is wrong, not the piece.
    CutOffAtRim,
    CutOffAtHole,
};

// The role of each of Pieces (each its outer contour first, then its
// holes), sawn out of the oval Rim with the key-ring hole Hole. This is the
// one place that says which piece is the body.
std::vector<TPieceRole> PieceRoles(
    const std::vector<ClipperLib::Paths>& pieces, const ClipperLib::Paths& rim, const ClipperLib::Paths& hole);

// A point well inside Part (outer contour first, then its holes): the
// middle of the widest run across it. A crescent's box has its middle
// outside the crescent.
QPointF PointInside(const ClipperLib::Paths& part);

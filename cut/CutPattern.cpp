/*
 * Works out the wood that sawing leaves. The constructor does it all: it subtracts letters and
 * hole from the oval, splits the rest into connected parts and files each with its role. The other
 * methods only read that stored list.
 */
#include "CutPattern.h"

#include "Object.h"

#include "ClipperPaths.h"

#include <algorithm>
#include <cmath>

namespace cl = ClipperLib;

TCutPattern::TCutPattern(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox, double tolerance)
{
    const cl::Paths oval = ToClipperPaths(outlines.Oval, tolerance);
    cl::Paths cuts = LetterArea(outlines.Letters, tolerance);
    // Kept apart from the cuts, and empty without a box, because PieceRoles takes the hole by
    // itself.
    cl::Paths hole;
    if (holeBox) {
        hole = ToClipperPaths(HoleOutline(*holeBox), tolerance);
        cuts = Boolean(cl::ctUnion, cuts, hole);
    }
    const std::vector<cl::Paths> parts = BooleanParts(cl::ctDifference, oval, cuts);
    // Roles run parallel to parts: the loop pairs them by index, so neither may be reordered or
    // filtered alone.
    const std::vector<TPieceRole> roles = PieceRoles(parts, oval, hole);
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool onRim = roles[i] == TPieceRole::Body || roles[i] == TPieceRole::CutOffAtRim;
        TWoodPiece piece{ToPolygon(parts[i].front()), {}, AreaOf(parts[i]), onRim, roles[i]};
        for (size_t h = 1; h < parts[i].size(); ++h)
            piece.Holes.push_back(ToPolygon(parts[i][h]));
        // The body first.
        if (roles[i] == TPieceRole::Body) {
            // Body() returns the front element, so parts found as island, body, cut-off are stored
            // as body, island, cut-off.
            FPieces.insert(FPieces.begin(), std::move(piece));
            FHasBody = true;
        } else {
            FPieces.push_back(std::move(piece));
        }
    }
}

TCutPattern TCutPattern::OfShape(TKcBaseShape& shape, const std::optional<TRect>& holeBox)
{
    return TCutPattern(ReadPatternOutlines(shape), holeBox);
}

std::vector<TWoodPiece> TCutPattern::WithRole(std::initializer_list<TPieceRole> roles) const
{
    std::vector<TWoodPiece> found;
    for (const TWoodPiece& piece : FPieces)
        if (std::find(roles.begin(), roles.end(), piece.Role) != roles.end())
            found.push_back(piece);
    return found;
}

// Counts islands and cut-off pieces too, not just the body.
double TCutPattern::WoodArea() const
{
    double area = 0;
    for (const TWoodPiece& piece : FPieces)
        area += piece.Area;
    return area;
}

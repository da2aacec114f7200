#include "CutPattern.h"

#include "Object.h"

#include "ClipperPaths.h"

#include <algorithm>
#include <cmath>

namespace {

namespace cl = ClipperLib;

// A vertex this close to the rim (in Clipper units) lies on it: an edge
// crossing the rim meets it at a rounded point.
constexpr double RimSlack = 2;

double DistanceSquared(const cl::IntPoint& p, const cl::IntPoint& a, const cl::IntPoint& b)
{
    const double ax = double(a.X), ay = double(a.Y);
    const double dx = double(b.X) - ax, dy = double(b.Y) - ay;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((double(p.X) - ax) * dx + (double(p.Y) - ay) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = ax + t * dx - double(p.X), ey = ay + t * dy - double(p.Y);
    return ex * ex + ey * ey;
}

bool TouchesRim(const cl::Path& outer, const cl::Paths& rim)
{
    for (const cl::IntPoint& p : outer)
        for (const cl::Path& ring : rim)
            for (size_t i = 0; i < ring.size(); ++i)
                if (DistanceSquared(p, ring[i], ring[(i + 1) % ring.size()]) <= RimSlack * RimSlack)
                    return true;
    return false;
}

// Every outer contour of the tree with the holes directly inside it; the
// pieces inside those holes are pieces of their own.
void CollectPieces(const cl::PolyNode& node, const cl::Paths& rim, std::vector<TWoodPiece>& pieces)
{
    for (const cl::PolyNode* child : node.Childs) {
        if (child->IsHole()) {
            CollectPieces(*child, rim, pieces);
            continue;
        }
        TWoodPiece piece{ToPolygon(child->Contour), {}, std::abs(cl::Area(child->Contour)), false};
        for (const cl::PolyNode* hole : child->Childs) {
            piece.Holes.push_back(ToPolygon(hole->Contour));
            piece.Area -= std::abs(cl::Area(hole->Contour));
        }
        piece.Area /= ClipperScale * ClipperScale;
        piece.OnRim = TouchesRim(child->Contour, rim);
        pieces.push_back(std::move(piece));
        CollectPieces(*child, rim, pieces);
    }
}

} // namespace

TCutPattern::TCutPattern(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox, double tolerance)
{
    const cl::Paths oval = ToClipperPaths(outlines.Oval, tolerance);
    cl::Paths cuts = LetterArea(outlines.Letters, tolerance);
    if (holeBox)
        cuts = Boolean(cl::ctUnion, cuts, ToClipperPaths(HoleOutline(*holeBox), tolerance));

    cl::Clipper clipper;
    clipper.AddPaths(oval, cl::ptSubject, true);
    clipper.AddPaths(cuts, cl::ptClip, true);
    cl::PolyTree wood;
    if (!clipper.Execute(cl::ctDifference, wood, cl::pftNonZero, cl::pftNonZero))
        throw Exception("The pattern's outlines could not be combined");
    CollectPieces(wood, oval, FPieces);
    auto body = FPieces.end();
    for (auto piece = FPieces.begin(); piece != FPieces.end(); ++piece)
        if (piece->OnRim && (body == FPieces.end() || piece->Area > body->Area))
            body = piece;
    if (body != FPieces.end()) {
        std::rotate(FPieces.begin(), body, body + 1);
        FHasBody = true;
    }
}

TCutPattern TCutPattern::OfShape(TKcShapeControl& shape, const std::optional<TRect>& holeBox)
{
    return TCutPattern(ReadPatternOutlines(shape), holeBox);
}

std::vector<TWoodPiece> TCutPattern::Islands() const
{
    return {FPieces.begin() + (FHasBody ? 1 : 0), FPieces.end()};
}

double TCutPattern::WoodArea() const
{
    double area = 0;
    for (const TWoodPiece& piece : FPieces)
        area += piece.Area;
    return area;
}

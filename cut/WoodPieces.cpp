/*
 * Sorts sawn pieces of wood by the outline their outer contour touches, and finds a point to stand
 * for a piece. PieceRoles needs two passes: the first notes which pieces reach the rim and picks
 * the largest of them, the second gives out the roles, since the body is known only once all have
 * been measured. PointInside works alone, scanning a piece with level lines.
 */
#include "WoodPieces.h"

#include "ClipperPaths.h"

#include <algorithm>
#include <cmath>

namespace cl = ClipperLib;

namespace {

// A vertex this close to an outline (Clipper units) lies on it: where an
// edge crosses the outline, Clipper rounds the crossing to whole units.
constexpr double onOutline = 2;

double DistanceSquared(const cl::IntPoint& p, const cl::IntPoint& a, const cl::IntPoint& b)
{
    const double ax = double(a.X), ay = double(a.Y);
    const double dx = double(b.X) - ax, dy = double(b.Y) - ay;
    const double length = dx * dx + dy * dy;
    // The nearest point is kept on the edge itself, not on the line drawn on past its ends. An
    // edge of no length gives t = 0, so the distance is to a. For p (3, 2) and the edge (0, 0) to
    // (10, 0), t is 0.3 and the result 4, which still just counts as on the outline.
    const double t = length > 0 ? std::clamp(((double(p.X) - ax) * dx + (double(p.Y) - ay) * dy) / length, 0.0, 1.0) : 0;
    const double ex = ax + t * dx - double(p.X), ey = ay + t * dy - double(p.Y);
    return ex * ex + ey * ey;
}

// Whether Outline has a vertex on one of Rings: two outlines meet there.
bool MeetsOutline(const cl::Path& outline, const cl::Paths& rings)
{
    for (const cl::Path& ring : rings) {
        const QRectF box = BoundsOf({ring});
        const double slack = onOutline / ClipperScale;
        const QRectF near = box.adjusted(-slack, -slack, slack, slack);
        for (const cl::IntPoint& p : outline) {
            // Spares the walk round the ring for a vertex that cannot be near it.
            if (!near.contains(ToPoint(p)))
                continue;
            for (size_t i = 0; i < ring.size(); ++i)
                if (DistanceSquared(p, ring[i], ring[(i + 1) % ring.size()]) <= onOutline * onOutline)
                    return true;
        }
    }
    return false;
}

} // namespace

std::vector<TPieceRole> PieceRoles(const std::vector<cl::Paths>& pieces, const cl::Paths& rim, const cl::Paths& hole)
{
    std::vector<bool> onRim(pieces.size());
    std::vector<double> areas(pieces.size());
    // The count of pieces stands for no body yet; if no piece reaches the rim it stays so, and
    // none becomes Body.
    size_t body = pieces.size();
    for (size_t i = 0; i < pieces.size(); ++i) {
        onRim[i] = !pieces[i].empty() && MeetsOutline(pieces[i].front(), rim);
        areas[i] = AreaOf(pieces[i]);
        if (onRim[i] && (body == pieces.size() || areas[i] > areas[body]))
            body = i;
    }
    std::vector<TPieceRole> roles(pieces.size(), TPieceRole::Island);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // The order decides: a piece that touches both rim and hole is CutOffAtRim.
        if (i == body)
            roles[i] = TPieceRole::Body;
        else if (onRim[i])
            roles[i] = TPieceRole::CutOffAtRim;
        else if (!pieces[i].empty() && MeetsOutline(pieces[i].front(), hole))
            roles[i] = TPieceRole::CutOffAtHole;
    }
    return roles;
}

QPointF PointInside(const cl::Paths& part)
{
    const QRectF box = BoundsOf(part);
    constexpr int lines = 16;
    QPointF best = box.center();
    double widest = -1;
    for (int line = 0; line < lines; ++line) {
        // The half step keeps the lines off the box's top and bottom edges: a box 16 high is
        // scanned at 0.5, 1.5 and on to 15.5.
        const double y = box.top() + box.height() * (line + 0.5) / lines;
        std::vector<double> crossings;
        for (const cl::Path& path : part)
            for (size_t i = 0; i < path.size(); ++i) {
                const QPointF a = ToPoint(path[i]), b = ToPoint(path[(i + 1) % path.size()]);
                // Counting only one end as on the line makes a vertex there count once, not twice,
                // and skips level edges, which would divide by zero.
                if ((a.y() <= y) != (b.y() <= y))
                    crossings.push_back(a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
            }
        std::sort(crossings.begin(), crossings.end());
        // The outer contour and its holes alternate in and out along the line.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            if (crossings[i + 1] - crossings[i] > widest) {
                widest = crossings[i + 1] - crossings[i];
                best = {(crossings[i] + crossings[i + 1]) / 2, y};
            }
    }
    return best;
}

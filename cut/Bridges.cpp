#include "Bridges.h"

#include "BoxGrid.h"
#include "ClipperPaths.h"
#include "Flatten.h"
#include "PartIndex.h"
#include "SegmentGrid.h"
#include "WoodPieces.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <tuple>

namespace cl = ClipperLib;

namespace {

// Islands inside islands take a round each; more rounds than any letter
// nests its counters means no bridge can reach what is left.
constexpr int maxRounds = 6;

// Island edges are looked at this often (pattern pixels) for the place
// where the stroke around them is thinnest.
constexpr double sampleStep = 2;

// How far (pattern pixels) beyond the oval letters are looked at.
constexpr double nearOval = 12;

// How far (pattern pixels) a bridge reaches past the letter it crosses.
constexpr double beyondLetter = 1;

struct Edge {
    QPointF From, To;
};

double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

QRectF BoundsOf(const cl::Path& path)
{
    return ToPolygon(path).boundingRect();
}

// Wood that bridges reach in one round, its edges filed on a grid once for
// every island: the pieces of the roles Reached.
class WoodEdges {
public:
    WoodEdges(const std::vector<cl::Paths>& pieces, const std::vector<TPieceRole>& roles,
        std::initializer_list<TPieceRole> reached)
    {
        std::vector<QLineF> lines;
        for (size_t piece = 0; piece < pieces.size(); ++piece) {
            if (std::find(reached.begin(), reached.end(), roles[piece]) == reached.end())
                continue;
            for (const cl::Path& contour : pieces[piece]) {
                const QRectF box = BoundsOf(contour);
                for (size_t i = 0; i < contour.size(); ++i) {
                    FEdges.push_back({{ToPoint(contour[i]), ToPoint(contour[(i + 1) % contour.size()])}, box, piece});
                    lines.emplace_back(FEdges.back().Line.From, FEdges.back().Line.To);
                }
            }
        }
        FGrid.emplace(lines);
    }

    // Where a ray from P along Direction (of unit length) first meets an
    // edge of the pieces Take accepts that comes near Box: the nearest wood
    // of those beyond the stroke. Edges far from the island around Box do
    // not count, wherever the ray meets them.
    template <class Take>
    std::optional<QPointF> FirstHit(QPointF p, QPointF direction, const QRectF& box, Take take) const
    {
        double nearest = std::numeric_limits<double>::max();
        const auto hit = [&](int index) {
            const Filed& filed = FEdges[size_t(index)];
            if (!take(filed.Piece) || !filed.ContourBox.intersects(box)
                || !QRectF(filed.Line.From, filed.Line.To).normalized().adjusted(-1, -1, 1, 1).intersects(box))
                return;
            const QPointF s = filed.Line.To - filed.Line.From;
            const double denominator = direction.x() * s.y() - direction.y() * s.x();
            if (std::abs(denominator) < 1e-12)
                return;
            const QPointF w = filed.Line.From - p;
            const double t = (w.x() * s.y() - w.y() * s.x()) / denominator;
            const double u = (w.x() * direction.y() - w.y() * direction.x()) / denominator;
            if (t > 0 && u >= 0 && u <= 1)
                nearest = std::min(nearest, t);
        };
        // A cell's length of the ray at a time, until a hit lies within
        // what has been looked at.
        const double step = FGrid->Cell();
        const double end = Exit(p, direction, FGrid->Bounds());
        for (double from = 0; from <= end && nearest > from; from += step) {
            const QRectF piece = QRectF(p + direction * from, p + direction * (from + step))
                                     .normalized()
                                     .adjusted(-margin, -margin, margin, margin);
            FGrid->InBox(piece, hit);
        }
        if (nearest == std::numeric_limits<double>::max())
            return std::nullopt;
        return p + direction * nearest;
    }

private:
    struct Filed {
        Edge Line;
        QRectF ContourBox;
        size_t Piece;
    };

    // How far along a ray from P Box reaches.
    static double Exit(QPointF p, QPointF direction, const QRectF& box)
    {
        double exit = std::numeric_limits<double>::max();
        for (const auto& [start, towards, low, high] :
            {std::tuple{p.x(), direction.x(), box.left(), box.right()}, std::tuple{p.y(), direction.y(), box.top(), box.bottom()}})
            if (towards != 0)
                exit = std::min(exit, std::max((low - start) / towards, (high - start) / towards));
        return exit == std::numeric_limits<double>::max() ? 0 : exit;
    }

    static constexpr double margin = 1e-6;
    std::vector<Filed> FEdges;
    std::optional<TSegmentGrid> FGrid;
};

// A place on an island's edge and the nearest wood beyond the stroke.
struct Spot {
    QPointF Island, Beyond;
    double Thickness; // of the stroke over a bridge's width
    double Along; // position along the island's outline
};

// The island's outline walked in steps, each with the way straight out
// across the stroke to the wood of the pieces Take accepts near Box: a
// bridge square to the stroke is what a woodworker draws.
template <class Take>
std::vector<Spot> Spots(const cl::Paths& island, const WoodEdges& wood, const QRectF& box, Take take)
{
    const cl::Path& outline = island.front();
    std::vector<Spot> spots;
    if (outline.size() < 3)
        return spots;
    // Which side of the outline's edges faces out of the island.
    double outward = 1;
    {
        const QPointF a = ToPoint(outline[0]), b = ToPoint(outline[1]);
        const QPointF d = (b - a) / std::max(Length(b - a), 1e-9);
        if (PartContains(island, ToClipperPoint((a + b) / 2 + QPointF(-d.y(), d.x()) * 0.25)))
            outward = -1;
    }
    double along = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const QPointF a = ToPoint(outline[i]), b = ToPoint(outline[(i + 1) % outline.size()]);
        const double length = Length(b - a);
        if (length <= 0)
            continue;
        const QPointF d = (b - a) / length;
        const QPointF normal = QPointF(-d.y(), d.x()) * outward;
        const int steps = std::max(1, int(std::ceil(length / sampleStep)));
        for (int s = 0; s < steps; ++s) {
            const QPointF p = a + (b - a) * ((s + 0.5) / steps);
            if (const std::optional<QPointF> hit = wood.FirstHit(p, normal, box, take))
                spots.push_back({p, *hit, Length(*hit - p), along + length * (s + 0.5) / steps});
        }
        along += length;
    }
    return spots;
}

// A bridge is as wide as Width: what matters is the stroke over that
// width. Where its thickness changes fast (where strokes join, at a
// notch) a bridge would cross at a slant and leave slivers: those places
// count as thicker than they are.
void WeighOverWidth(std::vector<Spot>& spots, double perimeter, double width)
{
    const size_t n = spots.size();
    std::vector<double> weighed(n);
    const auto within = [&](size_t i, size_t j) {
        const double gap = std::abs(spots[j].Along - spots[i].Along);
        return std::min(gap, perimeter - gap) <= width / 2;
    };
    for (size_t i = 0; i < n; ++i) {
        double sum = spots[i].Thickness, least = sum, most = sum;
        int count = 1;
        // The spots lie in order round the outline: walk out both ways.
        const auto take = [&](size_t j) {
            sum += spots[j].Thickness;
            least = std::min(least, spots[j].Thickness);
            most = std::max(most, spots[j].Thickness);
            ++count;
        };
        size_t forward = 1;
        for (; forward < n && within(i, (i + forward) % n); ++forward)
            take((i + forward) % n);
        for (size_t back = 1; back < n - forward + 1 && within(i, (i + n - back) % n); ++back)
            take((i + n - back) % n);
        weighed[i] = sum / count + 2 * (most - least);
    }
    for (size_t i = 0; i < n; ++i)
        spots[i].Thickness = weighed[i];
}

cl::Path BridgeRectangle(QPointF island, QPointF beyond, double width)
{
    const QPointF across = beyond - island;
    const QPointF u = across / Length(across);
    const QPointF n(-u.y(), u.x());
    // Reaching a little into the wood at both ends, past where the edges
    // curve away, so the bridge joins the wood along its whole width.
    const double reach = width / 2 + 1;
    const QPointF start = island - u * reach, end = beyond + u * reach;
    const QPointF side = n * (width / 2);
    return ToClipperPath(QPolygonF{start + side, end + side, end - side, start - side});
}

// The letters' parts in one round, looked up by place, each with its box
// and area worked out once.
struct Letters {
    explicit Letters(const std::vector<cl::Paths>& parts)
        : Parts(parts)
        , Index(parts)
        , Boxes(BoxesOf(parts))
        , BoxIndex(Boxes)
        , Grown(parts.size())
    {
        for (const cl::Paths& part : parts)
            Areas.push_back(AreaOf(part));
    }

    static std::vector<QRectF> BoxesOf(const std::vector<cl::Paths>& parts)
    {
        std::vector<QRectF> boxes;
        for (const cl::Paths& part : parts)
            boxes.push_back(BoundsOf(part.front()));
        return boxes;
    }

    const std::vector<cl::Paths>& Parts;
    TPartIndex Index;
    std::vector<QRectF> Boxes;
    TBoxGrid BoxIndex;
    std::vector<double> Areas;
    // Each part grown by a pixel, when a bridge needs it.
    std::vector<cl::Paths> Grown;
};

// Whether the bridge from Island to Beyond, as BridgeRectangle draws it,
// covers Outline (a hair short of its edges, for the rounding of its corners).
bool Covers(QPointF island, QPointF beyond, double width, const cl::Path& outline)
{
    const QPointF across = beyond - island;
    const double length = Length(across);
    const QPointF u = across / length, n(-u.y(), u.x());
    const double reach = width / 2 + 1, inside = 0.01;
    for (const cl::IntPoint& point : outline) {
        const QPointF v = ToPoint(point) - island;
        const double along = QPointF::dotProduct(v, u), aside = QPointF::dotProduct(v, n);
        if (along < -reach + inside || along > length + reach - inside || std::abs(aside) > width / 2 - inside)
            return false;
    }
    return true;
}

// Whether the way from an island to the wood beyond crosses only the
// letter's stroke: the nearest wood of the key chain can lie beyond
// another island.
bool RunsInside(const Letters& letters, size_t letter, QPointF from, QPointF to)
{
    const int steps = std::max(2, int(std::ceil(Length(to - from) / sampleStep)));
    for (int s = 1; s < steps; ++s)
        if (!letters.Index.Contains(letter, ToClipperPoint(from + (to - from) * (double(s) / steps))))
            return false;
    return true;
}

double Perimeter(const cl::Path& path)
{
    double length = 0;
    for (size_t i = 0; i < path.size(); ++i)
        length += Length(ToPoint(path[(i + 1) % path.size()]) - ToPoint(path[i]));
    return length;
}

// Up to Count bridges for one island, spread along its outline, to the
// wood of the pieces Take accepts, each cutting only the letter part it
// crosses.
template <class Take>
std::vector<TBridge> BridgesFor(const cl::Paths& island, const WoodEdges& wood, Take take, Letters& letters,
    double width)
{
    const QRectF box = BoundsOf(island.front());
    const double reach = std::max({box.width(), box.height(), 4 * width});
    std::vector<Spot> spots = Spots(island, wood, box.adjusted(-reach, -reach, reach, reach), take);
    const double perimeter = Perimeter(island.front());
    WeighOverWidth(spots, perimeter, width);
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.Thickness < b.Thickness; });

    const int wanted = 1 + int(perimeter / LongIslandOutline);
    const double apart = perimeter / (2 * wanted);
    std::vector<TBridge> bridges;
    std::vector<double> taken;
    for (const Spot& spot : spots) {
        if (int(bridges.size()) == wanted)
            break;
        if (std::any_of(taken.begin(), taken.end(), [&](double along) {
                const double gap = std::abs(along - spot.Along);
                return std::min(gap, perimeter - gap) < apart;
            }))
            continue;
        if (spot.Thickness <= 0)
            continue;
        // The way across must leave the island, not run back over it.
        const QPointF middle = (spot.Island + spot.Beyond) / 2;
        const cl::IntPoint middlePoint = ToClipperPoint(middle);
        if (PartContains(island, middlePoint))
            continue;
        const std::optional<size_t> index = letters.Index.PartAt(middlePoint);
        if (!index || !RunsInside(letters, *index, spot.Island, spot.Beyond))
            continue;
        const cl::Paths& letter = letters.Parts[*index];
        // A bridge that would take most of the letter away is no bridge:
        // the letter is too small for it, and the island is reported. Its
        // width times the stroke's is what a bridge takes from a letter
        // much wider than itself; of a smaller one, it is measured.
        const cl::Path rectangle = BridgeRectangle(spot.Island, spot.Beyond, width);
        const QRectF& letterBox = letters.Boxes[*index];
        const bool small = 3 * width >= std::min(letterBox.width(), letterBox.height());
        // One that covers the whole letter takes all of it, unmeasured: a
        // letter of many small rings has thousands of such ways across.
        if (small && Covers(spot.Island, spot.Beyond, width, letter.front()))
            continue;
        const double removed = small ? AreaOf(Boolean(cl::ctIntersection, {rectangle}, letter))
                                     : width * Length(spot.Beyond - spot.Island);
        if (removed > letters.Areas[*index] / 2)
            continue;
        // The bridge reaches a little past the letter's outline at both ends,
        // so no edge of it runs along that outline, where rounding would
        // leave slivers of cut. Where another letter comes within its reach,
        // it is kept to this letter and a pixel around it.
        const QRectF reach = BoundsOf(rectangle);
        cl::Paths area{rectangle};
        bool crowded = false;
        letters.BoxIndex.Near(reach, [&](int other) {
            crowded = crowded || (size_t(other) != *index && letters.Boxes[size_t(other)].intersects(reach));
        });
        if (crowded) {
            cl::Paths& grownLetter = letters.Grown[*index];
            if (grownLetter.empty())
                grownLetter = Grown(letter, beyondLetter);
            area = Boolean(cl::ctIntersection, area, grownLetter);
        }
        if (area.empty())
            continue;
        TBridge bridge{QLineF(spot.Island, spot.Beyond), {}};
        for (const cl::Path& path : area)
            bridge.Area.push_back(ToPolygon(path));
        bridges.push_back(std::move(bridge));
        taken.push_back(spot.Along);
    }
    return bridges;
}

void FindWood(TBridging& cuts)
{
    cl::Paths allCuts = cuts.LetterCuts;
    allCuts.insert(allCuts.end(), cuts.Hole.begin(), cuts.Hole.end());
    cuts.WoodPieces = BooleanParts(cl::ctDifference, cuts.Oval, allCuts);
    cuts.WoodPieceRoles = PieceRoles(cuts.WoodPieces, cuts.Oval, cuts.Hole);
    cuts.Wood.clear();
    for (const cl::Paths& piece : cuts.WoodPieces)
        cuts.Wood.insert(cuts.Wood.end(), piece.begin(), piece.end());
}

} // namespace

// The outlines flattened, and the letters taken as they are.
TBridging Unbridged(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox)
{
    TBridging result;
    result.Oval = ToClipperPaths(outlines.Oval, FlatteningTolerance);
    if (holeBox)
        result.Hole = ToClipperPaths(HoleOutline(*holeBox), FlatteningTolerance);
    // Glyphs far beyond the oval are never cut; only where they cross the
    // rim matters, and a band around it shows that.
    const QRectF near = BoundsOf(result.Oval).adjusted(-nearOval, -nearOval, nearOval, nearOval);
    result.Letters = LetterArea(outlines.Letters, FlatteningTolerance);
    if (!near.contains(BoundsOf(result.Letters)))
        result.Letters = Boolean(cl::ctIntersection, result.Letters, {ToClipperPath(QPolygonF(near))});
    result.LetterCuts = Boolean(cl::ctIntersection, result.Letters, result.Oval);
    FindWood(result);
    return result;
}

TBridging BridgeIslands(const TPatternOutlines& outlines, const std::optional<TRect>& holeBox, double width)
{
    TBridging result = Unbridged(outlines, holeBox);
    for (int round = 0; round < maxRounds && result.WoodPieces.size() > 1; ++round) {
        const std::vector<cl::Paths>& pieces = result.WoodPieces;
        // Only what letters close is bridged: wood that a letter parts at
        // the rim or the hole is that letter's problem, and a bridge into
        // the letter would hide it.
        const std::vector<TPieceRole>& roles = result.WoodPieceRoles;
        const auto body = std::find(roles.begin(), roles.end(), TPieceRole::Body);
        if (body == roles.end() || std::count(roles.begin(), roles.end(), TPieceRole::Island) == 0)
            break;
        const size_t keyChain = size_t(body - roles.begin());
        const std::vector<cl::Paths> letterParts = ConnectedParts(result.LetterCuts);
        Letters letters(letterParts);
        // An island's way to the key chain passes over every island around
        // it: those are left off the grid it looks in.
        const WoodEdges keyChainEdges(pieces, roles, {TPieceRole::Body});
        const WoodEdges wood(pieces, roles, {TPieceRole::Body, TPieceRole::Island});
        cl::Paths bridged;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (roles[i] != TPieceRole::Island)
                continue;
            // Straight to the key chain where the stroke allows; an island
            // inside another reaches the one around it first.
            std::vector<TBridge> bridges = BridgesFor(
                pieces[i], keyChainEdges, [&](size_t piece) { return piece == keyChain; }, letters, width);
            if (bridges.empty())
                bridges = BridgesFor(pieces[i], wood, [&](size_t piece) { return piece != i; }, letters, width);
            for (TBridge& bridge : bridges) {
                for (const QPolygonF& polygon : bridge.Area)
                    bridged.push_back(ToClipperPath(polygon));
                result.Bridges.push_back(std::move(bridge));
            }
        }
        if (bridged.empty())
            break;
        result.LetterCuts = Boolean(cl::ctDifference, result.LetterCuts, bridged);
        FindWood(result);
    }
    return result;
}

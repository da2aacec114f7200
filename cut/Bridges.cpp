#include "Bridges.h"

#include "ClipperPaths.h"
#include "Flatten.h"
#include "WoodPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// The edges of Parts that come within Box.
std::vector<Edge> EdgesNear(const std::vector<const cl::Paths*>& parts, const QRectF& box)
{
    std::vector<Edge> edges;
    for (const cl::Paths* part : parts)
        for (const cl::Path& contour : *part) {
            if (!BoundsOf(contour).intersects(box))
                continue;
            for (size_t i = 0; i < contour.size(); ++i) {
                const Edge e{ToPoint(contour[i]), ToPoint(contour[(i + 1) % contour.size()])};
                if (QRectF(e.From, e.To).normalized().adjusted(-1, -1, 1, 1).intersects(box))
                    edges.push_back(e);
            }
        }
    return edges;
}

// A place on an island's edge and the nearest wood beyond the stroke.
struct Spot {
    QPointF Island, Beyond;
    double Thickness; // of the stroke over a bridge's width
    double Along; // position along the island's outline
};

// Where a ray from P along Direction first meets Edges, if it does.
std::optional<QPointF> FirstHit(QPointF p, QPointF direction, const std::vector<Edge>& edges)
{
    double nearest = std::numeric_limits<double>::max();
    for (const Edge& e : edges) {
        const QPointF s = e.To - e.From;
        const double denominator = direction.x() * s.y() - direction.y() * s.x();
        if (std::abs(denominator) < 1e-12)
            continue;
        const QPointF w = e.From - p;
        const double t = (w.x() * s.y() - w.y() * s.x()) / denominator;
        const double u = (w.x() * direction.y() - w.y() * direction.x()) / denominator;
        if (t > 0 && u >= 0 && u <= 1)
            nearest = std::min(nearest, t);
    }
    if (nearest == std::numeric_limits<double>::max())
        return std::nullopt;
    return p + direction * nearest;
}

// The island's outline walked in steps, each with the way straight out
// across the stroke to the wood that Edges bound: a bridge square to the
// stroke is what a woodworker draws.
std::vector<Spot> Spots(const cl::Paths& island, const std::vector<Edge>& edges)
{
    const cl::Path& outline = island.front();
    std::vector<Spot> spots;
    if (edges.empty() || outline.size() < 3)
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
            if (const std::optional<QPointF> hit = FirstHit(p, normal, edges))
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

// Whether the way from an island to the wood beyond crosses only the
// letter's stroke: the nearest wood of the key chain can lie beyond
// another island.
bool RunsInside(const cl::Paths& letter, QPointF from, QPointF to)
{
    const int steps = std::max(2, int(std::ceil(Length(to - from) / sampleStep)));
    for (int s = 1; s < steps; ++s)
        if (!PartContains(letter, ToClipperPoint(from + (to - from) * (double(s) / steps))))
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

// Up to Count bridges for one island, spread along its outline, each
// cutting only the letter part it crosses.
std::vector<TBridge> BridgesFor(const cl::Paths& island, const std::vector<const cl::Paths*>& beyond,
    const std::vector<cl::Paths>& letterParts, std::vector<cl::Paths>& grownLetterParts, double width)
{
    const QRectF box = BoundsOf(island.front());
    const double reach = std::max({box.width(), box.height(), 4 * width});
    const std::vector<Edge> edges = EdgesNear(beyond, box.adjusted(-reach, -reach, reach, reach));
    std::vector<Spot> spots = Spots(island, edges);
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
        const auto letter = std::find_if(letterParts.begin(), letterParts.end(),
            [&](const cl::Paths& part) { return PartContains(part, middlePoint); });
        if (letter == letterParts.end() || !RunsInside(*letter, spot.Island, spot.Beyond))
            continue;
        // A bridge that would take most of the letter away is no bridge:
        // the letter is too small for it, and the island is reported. Its
        // width times the stroke's is what a bridge takes from a letter
        // much wider than itself; of a smaller one, it is measured.
        const cl::Path rectangle = BridgeRectangle(spot.Island, spot.Beyond, width);
        const QRectF letterBox = BoundsOf(letter->front());
        const double removed = 3 * width < std::min(letterBox.width(), letterBox.height())
            ? width * Length(spot.Beyond - spot.Island)
            : AreaOf(Boolean(cl::ctIntersection, {rectangle}, *letter));
        if (removed > AreaOf(*letter) / 2)
            continue;
        // The bridge reaches a little past the letter's outline at both ends,
        // so no edge of it runs along that outline, where rounding would
        // leave slivers of cut. Where another letter comes within its reach,
        // it is kept to this letter and a pixel around it.
        const size_t index = size_t(letter - letterParts.begin());
        const QRectF reach = BoundsOf(rectangle);
        cl::Paths area{rectangle};
        for (size_t other = 0; other < letterParts.size(); ++other)
            if (other != index && BoundsOf(letterParts[other].front()).intersects(reach)) {
                cl::Paths& grownLetter = grownLetterParts[index];
                if (grownLetter.empty())
                    grownLetter = Grown(*letter, beyondLetter);
                area = Boolean(cl::ctIntersection, area, grownLetter);
                break;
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
        const cl::Paths& keyChain = pieces[size_t(body - roles.begin())];
        const std::vector<cl::Paths> letterParts = ConnectedParts(result.LetterCuts);
        std::vector<cl::Paths> grownLetterParts(letterParts.size());
        cl::Paths bridged;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (roles[i] != TPieceRole::Island)
                continue;
            // Straight to the key chain where the stroke allows; an island
            // inside another reaches the one around it first.
            std::vector<TBridge> bridges = BridgesFor(pieces[i], {&keyChain}, letterParts, grownLetterParts, width);
            if (bridges.empty()) {
                std::vector<const cl::Paths*> others;
                for (size_t j = 0; j < pieces.size(); ++j)
                    if (j != i && (roles[j] == TPieceRole::Body || roles[j] == TPieceRole::Island))
                        others.push_back(&pieces[j]);
                bridges = BridgesFor(pieces[i], others, letterParts, grownLetterParts, width);
            }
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

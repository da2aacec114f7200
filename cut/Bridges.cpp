#include "Bridges.h"

#include "BoxGrid.h"
#include "ClipperPaths.h"
#include "Flatten.h"
#include "PartIndex.h"
#include "SegmentGeometry.h"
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

// How far (pattern pixels) a bridge's rectangle reaches into the wood at
// both ends, past where the edges curve away, so that it joins the wood
// along its whole width.
double BridgeReach(double width) { return width / 2 + 1; }

// A bridge within this of square to the wood beyond (the sine of the
// angle) crosses the stroke as a stencil cutter draws it.
const double squareEnough = std::sin(15 * std::acos(-1.0) / 180);

// How far (pattern pixels) a stroke's thickness may differ, over a
// bridge's width, from what straight sides give: a tenth of a millimetre.
constexpr double biteSlack = 0.75;

// How far (pattern pixels) beyond a bridge's sides the edges it meets
// are looked at.
constexpr double edgeRun = 2;

// An edge within this of square to a bridge's side (the sine of the
// angle: 30 degrees) runs across it, as the rounding edge of a bowl
// does; one further from square runs along it.
constexpr double acrossEnough = 0.5;

// The cosine of the turn from one spot to the next, two pixels on, beyond
// which the edge turns a corner (35 degrees): a bowl rounds by less.
const double cornerTurn = std::cos(35 * std::acos(-1.0) / 180);

// How much (pattern pixels) a stroke's thickness may change over Width
// and still be crossed square: as much as a side slanted by the most a
// square bridge may be.
double Spread(double width)
{
    return width * squareEnough / std::sqrt(1 - squareEnough * squareEnough) + biteSlack;
}

struct Edge {
    QPointF From, To;
};

// Where a ray meets wood, and the edge it meets there.
struct Hit {
    QPointF At;
    QPointF Along; // the edge's direction, of unit length
    size_t Piece;
};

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
    std::optional<Hit> FirstHit(QPointF p, QPointF direction, const QRectF& box, Take take) const
    {
        double nearest = std::numeric_limits<double>::max();
        const Filed* nearestEdge = nullptr;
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
            if (t > 0 && u >= 0 && u <= 1 && t < nearest) {
                nearest = t;
                nearestEdge = &filed;
            }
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
        if (!nearestEdge)
            return std::nullopt;
        const QPointF along = nearestEdge->Line.To - nearestEdge->Line.From;
        return Hit{p + direction * nearest, along / std::max(Length(along), 1e-12), nearestEdge->Piece};
    }

    // Whether an edge of a piece that Keep does not accept comes within
    // Distance of Segment.
    template <class Keep>
    bool Near(const QLineF& segment, double distance, Keep keep) const
    {
        bool near = false;
        const QRectF box = QRectF(segment.p1(), segment.p2()).normalized().adjusted(-distance, -distance, distance, distance);
        FGrid->InBox(box, [&](int index) {
            const Filed& filed = FEdges[size_t(index)];
            near = near || (!keep(filed.Piece) && Gap(segment, QLineF(filed.Line.From, filed.Line.To)) < distance);
        });
        return near;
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

// How a bridge at a place would sit, best first.
enum class Seat {
    // Square to a stroke whose sides run on evenly a bridge's width
    // either side of it: away from any join, apex or stroke end.
    MidStroke,
    // Square, taking nothing but the stroke it crosses.
    Square,
    // Slanted, taking nothing but the stroke it crosses.
    Clean,
    // Taking from a join or a stroke beside it: only where nothing better is.
    Biting,
};

// The thickness of a stroke with no wood beyond it.
constexpr double unreached = std::numeric_limits<double>::infinity();

// A place on an island's edge and the nearest wood beyond the stroke.
struct Spot {
    QPointF Island, Beyond;
    double Thickness; // of the stroke over a bridge's width
    double Along; // position along the island's outline
    double Across; // the stroke's thickness here
    // The sine of the angle between the way across and the square to the
    // edge of the wood beyond: a bridge square to one side of the stroke
    // and slanted to the other crosses where the stroke tapers or joins.
    double Slant = 1;
    QPointF Out = {}; // square to the island's edge, away from it
    size_t Piece = 0; // whose wood lies beyond
    // See MarkEven.
    bool Even = false;
    // How far along the outline the nearest spot lies that is not even.
    double Room = 0;
    // How a bridge would sit here, once asked.
    mutable std::optional<Seat> Seated = {};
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
            const double at = along + length * (s + 0.5) / steps;
            // A place with no wood straight beyond is kept, as no place for
            // a bridge: the stroke does not run on evenly there.
            const std::optional<Hit> hit = wood.FirstHit(p, normal, box, take);
            const double across = hit ? Length(hit->At - p) : unreached;
            Spot spot{p, hit ? hit->At : p, across, at, across};
            spot.Slant = hit ? std::abs(QPointF::dotProduct(hit->Along, normal)) : 1.0;
            spot.Out = normal;
            spot.Piece = hit ? hit->Piece : 0;
            spots.push_back(spot);
        }
        along += length;
    }
    return spots;
}

// Visit(j) for each spot other than I whose place along the outline lies
// within Reach of I's. The spots lie in order round the outline.
template <class Visit>
void Around(const std::vector<Spot>& spots, size_t i, double perimeter, double reach, Visit visit)
{
    const size_t n = spots.size();
    const auto within = [&](size_t j) {
        const double gap = std::abs(spots[j].Along - spots[i].Along);
        return std::min(gap, perimeter - gap) <= reach;
    };
    size_t forward = 1;
    for (; forward < n && within((i + forward) % n); ++forward)
        visit((i + forward) % n);
    for (size_t back = 1; back < n - forward + 1 && within((i + n - back) % n); ++back)
        visit((i + n - back) % n);
}

// A bridge is as wide as Width: what matters is the stroke over that
// width. Where its thickness changes fast (where strokes join, at a
// notch) a bridge would cross at a slant and leave slivers: those places
// count as thicker than they are.
void WeighOverWidth(std::vector<Spot>& spots, double perimeter, double width)
{
    std::vector<double> weighed(spots.size());
    for (size_t i = 0; i < spots.size(); ++i) {
        double sum = spots[i].Across, least = sum, most = sum;
        int count = 1;
        Around(spots, i, perimeter, width / 2, [&](size_t j) {
            sum += spots[j].Across;
            least = std::min(least, spots[j].Across);
            most = std::max(most, spots[j].Across);
            ++count;
        });
        weighed[i] = sum / count + 2 * (most - least);
    }
    for (size_t i = 0; i < spots.size(); ++i)
        spots[i].Thickness = weighed[i];
}

// Whether the stroke runs on evenly, square to the way across, a bridge's
// width beyond either side of a bridge at each spot: mid-stroke, away from
// any join, apex, serif or stroke end.
void MarkEven(std::vector<Spot>& spots, double perimeter, double width, double spread)
{
    // Where the island's edge turns a corner between one spot and the
    // next, strokes join: a counter's corner is where its sides' strokes meet.
    const size_t n = spots.size();
    std::vector<bool> corner(n, false);
    for (size_t i = 0; i < n; ++i)
        if (QPointF::dotProduct(spots[i].Out, spots[(i + 1) % n].Out) < cornerTurn) {
            corner[i] = true;
            corner[(i + 1) % n] = true;
        }
    for (size_t i = 0; i < n; ++i) {
        double least = spots[i].Across, most = least;
        bool square = !corner[i];
        Around(spots, i, perimeter, 1.5 * width, [&](size_t j) {
            least = std::min(least, spots[j].Across);
            most = std::max(most, spots[j].Across);
            square = square && spots[j].Slant <= squareEnough && !corner[j];
        });
        spots[i].Even = square && spots[i].Slant <= squareEnough && most - least <= spread;
    }
    // Round the outline twice each way from a spot that is not even.
    for (Spot& spot : spots)
        spot.Room = perimeter / 2;
    const auto uneven = std::find_if(spots.begin(), spots.end(), [](const Spot& spot) { return !spot.Even; });
    if (uneven == spots.end())
        return;
    const size_t first = size_t(uneven - spots.begin());
    const auto gap = [&](size_t a, size_t b) {
        const double d = std::abs(spots[a].Along - spots[b].Along);
        return std::min(d, perimeter - d);
    };
    size_t last = first;
    for (size_t k = 0; k <= n; ++k) {
        const size_t i = (first + k) % n;
        last = spots[i].Even ? last : i;
        spots[i].Room = std::min(spots[i].Room, gap(i, last));
    }
    last = first;
    for (size_t k = 0; k <= n; ++k) {
        const size_t i = (first + n - k) % n;
        last = spots[i].Even ? last : i;
        spots[i].Room = std::min(spots[i].Room, gap(i, last));
    }
}

cl::Path BridgeRectangle(QPointF island, QPointF beyond, double width)
{
    const QPointF across = beyond - island;
    const QPointF u = across / Length(across);
    const QPointF n(-u.y(), u.x());
    const double reach = BridgeReach(width);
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
        , Bridged(parts.size())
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
    // The ways across each part of the bridges made in this round.
    std::vector<std::vector<QLineF>> Bridged;
};

// Whether the bridge from Island to Beyond, as BridgeRectangle draws it,
// covers Outline (a hair short of its edges, for the rounding of its corners).
bool Covers(QPointF island, QPointF beyond, double width, const cl::Path& outline)
{
    const QPointF across = beyond - island;
    const double length = Length(across);
    const QPointF u = across / length, n(-u.y(), u.x());
    const double reach = BridgeReach(width), inside = 0.01;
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

double PerimeterOf(const cl::Path& path)
{
    double length = 0;
    for (size_t i = 0; i < path.size(); ++i)
        length += Length(ToPoint(path[(i + 1) % path.size()]) - ToPoint(path[i]));
    return length;
}

// How a line beside a bridge's middle and along it runs across the
// stroke: where it leaves the island (A), meets the wood beyond (B) and
// leaves that wood again (C), from the bridge's start along its way.
struct Crossing {
    double A, B, C;
    // The sines of the angles between the line and the square to the
    // island's edge at A and the wood's edge at B.
    double SlantIn, SlantOut;
};

// The line Offset aside of the way across at Spot, on the grid of all the
// wood; none when it does not run from the island across to the wood the
// way across itself reaches.
std::optional<Crossing> CrossingAt(const Spot& spot, double offset, const cl::Paths& island, size_t islandPiece,
    const WoodEdges& allWood, const QRectF& box)
{
    const QPointF u = (spot.Beyond - spot.Island) / spot.Across;
    const QPointF q = spot.Island + QPointF(-u.y(), u.x()) * offset;
    const auto any = [](size_t) { return true; };
    // Looked for from a little inside the island, where the island's edge
    // runs straight through Q.
    constexpr double behind = 0.5;
    const QPointF start = q - u * behind;
    const bool inIsland = PartContains(island, ToClipperPoint(start));
    const std::optional<Hit> edge = allWood.FirstHit(start, inIsland ? u : -u, box, any);
    if (!edge || edge->Piece != islandPiece)
        return std::nullopt;
    const double a = (inIsland ? 1 : -1) * Length(edge->At - start) - behind;
    // Just past each edge met, so that the next ray does not meet it again.
    constexpr double past = 1e-3;
    const QPointF cutFrom = q + u * (a + past);
    const std::optional<Hit> beyond = allWood.FirstHit(cutFrom, u, box, any);
    if (!beyond || beyond->Piece != spot.Piece)
        return std::nullopt;
    const double b = a + past + Length(beyond->At - cutFrom);
    const QPointF woodFrom = q + u * (b + past);
    const std::optional<Hit> again = allWood.FirstHit(woodFrom, u, box, any);
    return Crossing{a, b, again ? b + past + Length(again->At - woodFrom) : std::numeric_limits<double>::max(),
        std::abs(QPointF::dotProduct(edge->Along, u)), std::abs(QPointF::dotProduct(beyond->Along, u))};
}

Seat SeatAt(const Spot& spot, double width, const cl::Paths& island, size_t islandPiece, const WoodEdges& allWood,
    const QRectF& box)
{
    const double reach = BridgeReach(width);
    // The bridge's sides cross the stroke as its middle does, from an
    // edge of the island to an edge of the wood beyond that both run
    // across them, and its ends lie in wood: nothing but the stroke is
    // taken. A side that meets the edge of a stem, a join or a notch
    // meets it along its way.
    // Just beyond each side the edges run on as they do at it: a side
    // that meets an edge where it turns leaves a sliver of cut, too
    // sharp for a blade, between the bridge and the turn.
    const double onward = edgeRun * acrossEnough / std::sqrt(1 - acrossEnough * acrossEnough) + biteSlack;
    for (double side : {-1.0, 1.0}) {
        const std::optional<Crossing> c = CrossingAt(spot, side * (width / 2 - 0.01), island, islandPiece, allWood, box);
        if (!c || c->A < -reach || c->B > spot.Across + reach || c->C < spot.Across + reach
            || c->SlantIn > acrossEnough || c->SlantOut > acrossEnough)
            return Seat::Biting;
        // Nor does other wood come near its side, leaving a sliver of cut
        // between them: where strokes cross, beside a bridge through the
        // crossing.
        const QPointF u = (spot.Beyond - spot.Island) / spot.Across;
        const QPointF q = spot.Island + QPointF(-u.y(), u.x()) * side * (width / 2);
        if (allWood.Near(QLineF(q + u * c->A, q + u * c->B), width / 2,
                [&](size_t piece) { return piece == islandPiece || piece == spot.Piece; }))
            return Seat::Biting;
        const std::optional<Crossing> beside = CrossingAt(spot, side * (width / 2 + edgeRun), island, islandPiece, allWood, box);
        if (!beside || std::abs(beside->A - c->A) > onward || std::abs(beside->B - c->B) > onward)
            return Seat::Biting;
    }
    if (spot.Slant > squareEnough)
        return Seat::Clean;
    return spot.Even ? Seat::MidStroke : Seat::Square;
}

// The bridges one island hangs on, and their places along its outline.
struct IslandHold {
    std::vector<TBridge> Bridges;
    std::vector<size_t> To; // the piece each reaches
    // Every bridge that holds the island, its own and those that other
    // islands reach it by: their places along its outline, and the way
    // each leaves it.
    std::vector<double> Along;
    std::vector<QPointF> Out;
    // Where bridges of other islands meet this one, not yet placed along it.
    std::vector<QLineF> Reaching;

    int Held() const { return int(Along.size() + Reaching.size()); }
};

// Two bridges whose ways out of an island turn further apart than this
// (the cosine: 105 degrees) hold it from opposite sides.
constexpr double oppositeTurn = -0.25;

// Two bridges closer than this (pattern pixels, between their ways across)
// part a sliver of cut between them that no saw can follow.
double Crowding(double width) { return 2 * width; }

// One island being bridged, with what is worked out once for all its
// bridges.
struct Island {
    Island(const cl::Paths& outline, size_t piece, double width)
        : Outline(outline)
        , Piece(piece)
        , Perimeter(PerimeterOf(outline.front()))
    {
        const QRectF box = BoundsOf(outline.front());
        const double reach = std::max({box.width(), box.height(), 4 * width});
        Near = box.adjusted(-reach, -reach, reach, reach);
    }

    const cl::Paths& Outline;
    size_t Piece;
    double Perimeter;
    // Wood further away than this is not beyond the island's strokes.
    QRectF Near;
};

// The places along an island's outline where a bridge could cross to the
// wood of the pieces Take accepts, thinnest first; of places about as
// thin, the one furthest along the stroke from where it stops running
// evenly: mid-stroke.
template <class Take>
std::vector<Spot> PlacesFor(const Island& island, const WoodEdges& wood, Take take, double width)
{
    std::vector<Spot> spots = Spots(island.Outline, wood, island.Near, take);
    WeighOverWidth(spots, island.Perimeter, width);
    MarkEven(spots, island.Perimeter, width, Spread(width));
    const auto thinness = [](const Spot& spot) { return std::floor(spot.Thickness / biteSlack); };
    std::stable_sort(spots.begin(), spots.end(), [&](const Spot& a, const Spot& b) {
        return thinness(a) != thinness(b) ? thinness(a) < thinness(b) : a.Room > b.Room;
    });
    return spots;
}

// Bridges added to Hold for one island at Spots (each with the wood its
// way across reaches), up to Wanted, each cutting only the letter part it
// crosses, sitting no worse than Worst: from opposite sides where there
// are two and Opposite asks, spread along a long island, each where the
// stroke is thinnest among the best seats, and none near another bridge
// across the same letter.
void BridgesFor(const Island& island, const std::vector<Spot>& spots, const WoodEdges& allWood, Letters& letters,
    double width, int wanted, bool opposite, Seat worst, IslandHold& hold)
{
    const double perimeter = island.Perimeter;
    const double apart = perimeter / (wanted + 1);
    std::vector<TBridge>& bridges = hold.Bridges;
    std::vector<double>& taken = hold.Along;

    // The bridge at Spot, if it can be made there.
    const auto bridgeAt = [&](const Spot& spot) -> std::optional<TBridge> {
        if (spot.Thickness <= 0 || spot.Across == unreached)
            return std::nullopt;
        // The way across must leave the island, not run back over it.
        const QPointF middle = (spot.Island + spot.Beyond) / 2;
        const cl::IntPoint middlePoint = ToClipperPoint(middle);
        if (PartContains(island.Outline, middlePoint))
            return std::nullopt;
        const std::optional<size_t> index = letters.Index.PartAt(middlePoint);
        if (!index || !RunsInside(letters, *index, spot.Island, spot.Beyond))
            return std::nullopt;
        const QLineF across(spot.Island, spot.Beyond);
        std::vector<QLineF>& crossing = letters.Bridged[*index];
        if (std::any_of(crossing.begin(), crossing.end(), [&](const QLineF& other) { return Gap(across, other) < Crowding(width); }))
            return std::nullopt;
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
            return std::nullopt;
        const double removed = small ? AreaOf(Boolean(cl::ctIntersection, {rectangle}, letter))
                                     : width * Length(spot.Beyond - spot.Island);
        if (removed > letters.Areas[*index] / 2)
            return std::nullopt;
        // The bridge reaches a little past the letter's outline at both ends,
        // so no edge of it runs along that outline, where rounding would
        // leave slivers of cut. Where another letter comes within its reach,
        // it is kept to this letter and a pixel around it.
        const QRectF rectangleBox = BoundsOf(rectangle);
        cl::Paths area{rectangle};
        bool crowded = false;
        letters.BoxIndex.Near(rectangleBox, [&](int other) {
            crowded = crowded || (size_t(other) != *index && letters.Boxes[size_t(other)].intersects(rectangleBox));
        });
        if (crowded) {
            cl::Paths& grownLetter = letters.Grown[*index];
            if (grownLetter.empty())
                grownLetter = Grown(letter, beyondLetter);
            area = Boolean(cl::ctIntersection, area, grownLetter);
        }
        if (area.empty())
            return std::nullopt;
        TBridge bridge{across, {}};
        for (const cl::Path& path : area)
            bridge.Area.push_back(ToPolygon(path));
        crossing.push_back(across);
        return bridge;
    };

    const auto seatAt = [&](const Spot& spot) {
        if (!spot.Seated)
            spot.Seated = SeatAt(spot, width, island.Outline, island.Piece, allWood, island.Near);
        return *spot.Seated;
    };
    // Bridges of other islands that reach this one hold it too.
    for (const QLineF& reaching : hold.Reaching) {
        const auto nearest = std::min_element(spots.begin(), spots.end(), [&](const Spot& a, const Spot& b) {
            return Length(a.Island - reaching.p2()) < Length(b.Island - reaching.p2());
        });
        if (nearest == spots.end())
            continue;
        taken.push_back(nearest->Along);
        hold.Out.push_back((reaching.p1() - reaching.p2()) / std::max(reaching.length(), 1e-9));
    }
    hold.Reaching.clear();
    while (hold.Held() < wanted) {
        std::vector<const Spot*> free;
        for (const Spot& spot : spots)
            if (std::isfinite(spot.Thickness) && std::none_of(taken.begin(), taken.end(), [&](double along) {
                    const double gap = std::abs(along - spot.Along);
                    return std::min(gap, perimeter - gap) < apart;
                }) && (!opposite || std::all_of(hold.Out.begin(), hold.Out.end(), [&](QPointF out) {
                    return QPointF::dotProduct(out, spot.Out) < oppositeTurn;
                })))
                free.push_back(&spot);
        if (free.empty())
            break;
        // The thinnest place of the seat asked for: within twice the
        // thinnest first, then beyond; of the worst seats, one that takes
        // nothing but its stroke, however thick, before one that bites.
        const double thick = 2 * free.front()->Thickness;
        const auto window = std::find_if(free.begin(), free.end(), [&](const Spot* spot) { return spot->Thickness > thick; });
        const auto firstOf = [&](auto from, auto to, Seat accepted) -> std::optional<TBridge> {
            for (auto spot = from; spot != to; ++spot)
                if ((accepted != Seat::MidStroke || (*spot)->Even) && seatAt(**spot) <= accepted)
                    if (std::optional<TBridge> made = bridgeAt(**spot)) {
                        taken.push_back((*spot)->Along);
                        hold.Out.push_back((*spot)->Out);
                        hold.To.push_back((*spot)->Piece);
                        return made;
                    }
            return std::nullopt;
        };
        std::optional<TBridge> made;
        if (worst == Seat::MidStroke)
            made = firstOf(free.begin(), free.end(), Seat::MidStroke);
        else {
            const Seat accepted = std::min(worst, Seat::Clean);
            made = firstOf(free.begin(), window, accepted);
            if (!made)
                made = firstOf(window, free.end(), accepted);
            // A bridge that bites is better than an island lost, but an
            // island held already is better off without one.
            if (!made && worst == Seat::Biting && hold.Held() == 0)
                made = firstOf(free.begin(), window, Seat::Biting);
        }
        if (!made)
            break;
        bridges.push_back(std::move(*made));
    }
}

} // namespace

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
        std::vector<IslandHold> holds(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (roles[i] != TPieceRole::Island)
                continue;
            // Straight to the key chain where the stroke allows; an island
            // inside another reaches the one around it first, and what the
            // key chain cannot hold from opposite sides, another island can.
            const Island island(pieces[i], i, width);
            const int wanted
                = island.Perimeter < 6 * width ? 1 : std::max(2, 1 + int(island.Perimeter / LongIslandOutline));
            // Two hold from opposite sides; failing that, from where they can.
            IslandHold& hold = holds[i];
            const auto toKeyChain = [&](size_t piece) { return piece == keyChain; };
            const auto toOther = [&](size_t piece) { return piece != i; };
            std::optional<std::vector<Spot>> keyChainPlaces, otherPlaces;
            for (bool opposite : {wanted == 2, false})
                for (Seat worst : {Seat::MidStroke, Seat::Square, Seat::Biting}) {
                    if (hold.Held() < wanted) {
                        if (!keyChainPlaces)
                            keyChainPlaces = PlacesFor(island, keyChainEdges, toKeyChain, width);
                        BridgesFor(island, *keyChainPlaces, wood, letters, width, wanted, opposite, worst, hold);
                    }
                    if (hold.Held() < wanted) {
                        if (!otherPlaces)
                            otherPlaces = PlacesFor(island, wood, toOther, width);
                        BridgesFor(island, *otherPlaces, wood, letters, width, wanted, opposite, worst, hold);
                    }
                }
            for (size_t b = 0; b < hold.Bridges.size(); ++b)
                if (roles[hold.To[b]] == TPieceRole::Island)
                    holds[hold.To[b]].Reaching.push_back(hold.Bridges[b].Across);
            for (TBridge& bridge : hold.Bridges) {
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

#include "DrillPoints.h"

#include "ClipperPaths.h"
#include "SegmentGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <queue>

namespace cl = ClipperLib;

namespace {

// Less than this (square pattern pixels) is two outlines meeting, not a cut.
constexpr double noticeableArea = 0.01;

// Finer than a drill is ever placed by hand: a thousandth of an inch.
constexpr double drillPrecision = 0.2;

// The first guess's raster: about this many pixels across half the cut's
// mean stroke, and never more than this many pixels in all.
constexpr double pixelsAcrossStroke = 3;
constexpr double mostPixels = 40000;

// A coarse raster finds many pixels as far from the outline: this many of
// them are measured exactly.
constexpr size_t mostGuesses = 8;

// A bound on the refining search, for outlines no letter has.
constexpr int mostCells = 4096;

std::vector<QLineF> SegmentsOf(const std::vector<QPolygonF>& contours)
{
    std::vector<QLineF> segments;
    for (const QPolygonF& contour : contours)
        for (qsizetype i = 0; i < contour.size(); ++i)
            if (contour[i] != contour[(i + 1) % contour.size()])
                segments.emplace_back(contour[i], contour[(i + 1) % contour.size()]);
    return segments;
}

double DistanceToNearest(QPointF p, const std::vector<QLineF>& segments)
{
    // Squared, and a segment whose box lies farther than the nearest so
    // far passed over: most are, and a root is dear.
    double nearest = std::numeric_limits<double>::infinity();
    for (const QLineF& segment : segments) {
        const QPointF a = segment.p1(), b = segment.p2();
        const double dx = std::max({0.0, std::min(a.x(), b.x()) - p.x(), p.x() - std::max(a.x(), b.x())});
        const double dy = std::max({0.0, std::min(a.y(), b.y()) - p.y(), p.y() - std::max(a.y(), b.y())});
        if (dx * dx + dy * dy >= nearest)
            continue;
        const QPointF d = NearestOn(p, a, b) - p;
        nearest = std::min(nearest, QPointF::dotProduct(d, d));
    }
    return std::sqrt(nearest);
}

// The squared distance to the nearest zero of F along one line, in place:
// the lower envelope of the parabolas rooted at each sample (Felzenszwalb
// and Huttenlocher's distance transform).
void SquaredDistances(
    std::vector<double>& f, int n, std::vector<double>& d, std::vector<double>& z, std::vector<int>& v)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -infinity;
    z[1] = infinity;
    for (int q = 1; q < n; ++q) {
        // Where Q's parabola comes below P's.
        const auto meet = [&](int p) {
            return ((f[size_t(q)] + double(q) * q) - (f[size_t(p)] + double(p) * p)) / (2.0 * (q - p));
        };
        double s = meet(v[size_t(k)]);
        // Z[0] is minus infinity: the first parabola always stays.
        while (s <= z[size_t(k)]) {
            --k;
            s = meet(v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = infinity;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < q)
            ++k;
        const int p = v[size_t(k)];
        d[size_t(q)] = double(q - p) * (q - p) + f[size_t(p)];
    }
    std::copy(d.begin(), d.begin() + n, f.begin());
}

// The centres of the pixels of the area's raster farthest from any pixel
// outside it, its pixels inside by the even-odd rule at their centres: a
// few of them, spread over all that lie as far; none when no pixel's centre
// lies inside.
std::vector<QPointF> FarthestPixels(const std::vector<QLineF>& segments, const QRectF& box, double pixel)
{
    // A frame of pixels outside all round.
    const double left = box.left() - pixel, top = box.top() - pixel;
    const int columns = int(std::ceil(box.width() / pixel)) + 2, rows = int(std::ceil(box.height() / pixel)) + 2;
    const auto y = [&](int row) { return top + (row + 0.5) * pixel; };
    // Each row's crossings, filed by the segments that cross it.
    std::vector<std::vector<double>> crossings(static_cast<size_t>(rows));
    for (const QLineF& s : segments) {
        const QPointF a = s.p1(), b = s.p2();
        const int from = std::max(0, int(std::ceil((std::min(a.y(), b.y()) - top) / pixel - 0.5)));
        const int to = std::min(rows - 1, int(std::floor((std::max(a.y(), b.y()) - top) / pixel - 0.5)));
        for (int row = from; row <= to; ++row)
            if ((a.y() > y(row)) != (b.y() > y(row)))
                crossings[size_t(row)].push_back(a.x() + (y(row) - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
    }
    const auto at = [columns](int column, int row) { return size_t(row) * size_t(columns) + size_t(column); };
    std::vector<double> squared(size_t(columns) * size_t(rows), 0);
    // Farther than any two pixels, yet small enough that the parabolas'
    // crossings are worked out exactly.
    const double far = 2.0 * (double(columns) * columns + double(rows) * rows);
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        std::vector<double>& xs = crossings[size_t(row)];
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const int first = std::max(0, int(std::ceil((xs[i] - left) / pixel - 0.5)));
            const int last = std::min(columns - 1, int(std::floor((xs[i + 1] - left) / pixel - 0.5)));
            for (int column = first; column <= last; ++column) {
                squared[at(column, row)] = far;
                any = true;
            }
        }
    }
    if (!any)
        return {};
    const int longest = std::max(columns, rows);
    const size_t length = static_cast<size_t>(longest);
    std::vector<double> line(length), d(length), z(length + 1);
    std::vector<int> v(length);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row)
            line[size_t(row)] = squared[at(column, row)];
        SquaredDistances(line, rows, d, z, v);
        for (int row = 0; row < rows; ++row)
            squared[at(column, row)] = line[size_t(row)];
    }
    for (int row = 0; row < rows; ++row) {
        const auto start = squared.begin() + std::ptrdiff_t(at(0, row));
        std::copy(start, start + columns, line.begin());
        SquaredDistances(line, columns, d, z, v);
        std::copy(line.begin(), line.begin() + columns, start);
    }
    const double most = *std::max_element(squared.begin(), squared.end());
    std::vector<size_t> farthest;
    for (size_t i = 0; i < squared.size(); ++i)
        if (squared[i] == most)
            farthest.push_back(i);
    std::vector<QPointF> centres;
    const size_t step = (farthest.size() + mostGuesses - 1) / mostGuesses;
    for (size_t i = 0; i < farthest.size(); i += step) {
        const size_t column = farthest[i] % size_t(columns), row = farthest[i] / size_t(columns);
        centres.emplace_back(left + (double(column) + 0.5) * pixel, y(int(row)));
    }
    return centres;
}

// A square of the search: its centre's distance to the outline, and the
// most any point of it could have.
struct TCell {
    QPointF Centre;
    double Half;
    double Distance;

    double Potential() const { return Distance + Half * std::sqrt(2.0); }
};

// The contours of every cut inside the wood: each hole of a piece of wood,
// with the outer contours of the pieces that lie in it (an island no
// bridge holds) as holes of its own.
std::vector<std::vector<QPolygonF>> InsideCuts(const std::vector<cl::Paths>& pieces)
{
    struct Hole {
        const cl::Path* Contour;
        double Area;
    };
    std::vector<Hole> holes;
    for (const cl::Paths& piece : pieces)
        for (size_t h = 1; h < piece.size(); ++h)
            if (std::abs(cl::Area(piece[h])) / (ClipperScale * ClipperScale) > noticeableArea)
                holes.push_back({&piece[h], std::abs(cl::Area(piece[h]))});
    std::vector<std::vector<QPolygonF>> cuts;
    for (const Hole& hole : holes)
        cuts.push_back({ToPolygon(*hole.Contour)});
    // A piece lies in the smallest hole around it: holes do not cross
    // outlines, so one of its points that is not on a hole's edge tells.
    for (const cl::Paths& piece : pieces) {
        if (piece.empty())
            continue;
        size_t around = holes.size();
        for (size_t h = 0; h < holes.size(); ++h) {
            if (around < holes.size() && holes[h].Area >= holes[around].Area)
                continue;
            for (const cl::IntPoint& point : piece.front()) {
                const int where = cl::PointInPolygon(point, *holes[h].Contour);
                if (where == 0)
                    break;
                if (where == 1) {
                    around = h;
                    break;
                }
            }
        }
        if (around < holes.size())
            cuts[around].push_back(ToPolygon(piece.front()));
    }
    return cuts;
}

} // namespace

TDrillPoint FarthestFromOutline(const std::vector<QPolygonF>& area, double precision)
{
    const std::vector<QLineF> segments = SegmentsOf(area);
    QRectF box;
    double twiceArea = 0, perimeter = 0;
    for (const QPolygonF& contour : area) {
        box |= contour.boundingRect();
        for (qsizetype i = 0; i < contour.size(); ++i) {
            const QPointF a = contour[i], b = contour[(i + 1) % contour.size()];
            twiceArea += a.x() * b.y() - b.x() * a.y();
            perimeter += Length(b - a);
        }
    }
    if (!(box.width() > 0 && box.height() > 0))
        return {box.center(), 0};
    // A first guess on a raster fine enough for the cut's strokes: half a
    // stroke's mean width is the area over the outline's length.
    const double halfStroke = std::abs(twiceArea) / 2 / perimeter;
    double pixel = std::max(halfStroke / pixelsAcrossStroke, std::sqrt(box.width() * box.height() / mostPixels));
    std::vector<QPointF> guesses = FarthestPixels(segments, box, pixel);
    // A sliver between a raster's rows shows on a finer one, within reason.
    for (int finer = 0; guesses.empty() && finer < 2; ++finer) {
        pixel /= 2;
        guesses = FarthestPixels(segments, box, pixel);
    }
    if (guesses.empty())
        return {box.center(), 0};
    std::optional<QPointF> guess;
    double guessed = 0;
    for (const QPointF& candidate : guesses)
        if (const double distance = DistanceToNearest(candidate, segments); !guess || distance > guessed) {
            guess = candidate;
            guessed = distance;
        }

    // Then best first around the guess (a pole-of-inaccessibility search):
    // the square whose points could lie farthest from the outline is split
    // next, until none could beat the best found by Precision. The squares
    // keep within the guess's distance from the outline, all inside the
    // area, so only the outline near the guess is measured.
    const double half = std::min(2 * pixel, guessed / std::sqrt(2.0));
    const double margin = guessed + 4 * half;
    const QRectF around(*guess - QPointF(margin, margin), *guess + QPointF(margin, margin));
    std::vector<QLineF> near;
    for (const QLineF& segment : segments)
        if (around.intersects(QRectF(segment.p1(), segment.p2()).normalized().adjusted(-1e-9, -1e-9, 1e-9, 1e-9)))
            near.push_back(segment);
    const auto lessPromising = [](const TCell& a, const TCell& b) { return a.Potential() < b.Potential(); };
    std::priority_queue<TCell, std::vector<TCell>, decltype(lessPromising)> cells(lessPromising);
    TCell best{*guess, 0, guessed};
    cells.push({*guess, half, guessed});
    for (int looked = 0; !cells.empty() && looked < mostCells; ++looked) {
        const TCell cell = cells.top();
        cells.pop();
        if (cell.Distance > best.Distance)
            best = cell;
        if (cell.Potential() - best.Distance <= precision)
            break;
        const double quarter = cell.Half / 2;
        for (const double dx : {-quarter, quarter})
            for (const double dy : {-quarter, quarter}) {
                const QPointF centre = cell.Centre + QPointF(dx, dy);
                cells.push({centre, quarter, DistanceToNearest(centre, near)});
            }
    }
    return {best.Centre, best.Distance};
}

std::vector<TDrillPoint> DrillPoints(const TBridging& cuts)
{
    std::vector<TDrillPoint> points;
    for (const std::vector<QPolygonF>& cut : InsideCuts(cuts.WoodPieces))
        points.push_back(FarthestFromOutline(cut, drillPrecision));
    std::stable_sort(points.begin(), points.end(),
        [](const TDrillPoint& a, const TDrillPoint& b) { return a.Where.x() < b.Where.x(); });
    return points;
}

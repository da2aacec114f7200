// The same cut, oval less letters and then the wood's connected pieces, with
// the two polygon libraries Debian packages, on the same flattened outlines.
#include "CutPattern.h"
#include "Flatten.h"
#include "KcShapeControl.h"
#include "PatternLayout.h"
#include "PatternOutlines.h"

#include <QWidget>
#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace {

namespace bg = boost::geometry;
namespace cl = ClipperLib;

using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;
using BoostArea = bg::model::multi_polygon<BoostPolygon>;

struct FlatPattern {
    std::vector<QPolygonF> Oval;
    std::vector<QPolygonF> Letters;
};

FlatPattern Flatten(TKcShapeControl& shape)
{
    const TPatternOutlines outlines = ReadPatternOutlines(shape);
    FlatPattern flat{FlattenPath(outlines.Oval), {}};
    for (const TStrokedPath& stroke : outlines.Letters)
        for (QPolygonF& polygon : FlattenPath(stroke.Path))
            flat.Letters.push_back(std::move(polygon));
    return flat;
}

cl::Paths ClipperPaths(const std::vector<QPolygonF>& polygons)
{
    cl::Paths paths;
    for (const QPolygonF& polygon : polygons) {
        cl::Path path;
        for (const QPointF& p : polygon)
            path.push_back({cl::cInt(std::llround(p.x() * 1024)), cl::cInt(std::llround(p.y() * 1024))});
        paths.push_back(std::move(path));
    }
    return paths;
}

int CountNodes(const cl::PolyNode& node)
{
    int pieces = 0;
    for (const cl::PolyNode* child : node.Childs)
        pieces += (child->IsHole() ? 0 : 1) + CountNodes(*child);
    return pieces;
}

int ClipperPieces(const FlatPattern& flat)
{
    cl::Clipper letters;
    letters.AddPaths(ClipperPaths(flat.Letters), cl::ptSubject, true);
    cl::Paths area;
    letters.Execute(cl::ctUnion, area, cl::pftNonZero, cl::pftNonZero);
    cl::Clipper wood;
    wood.AddPaths(ClipperPaths(flat.Oval), cl::ptSubject, true);
    wood.AddPaths(area, cl::ptClip, true);
    cl::PolyTree tree;
    wood.Execute(cl::ctDifference, tree, cl::pftNonZero, cl::pftNonZero);
    return CountNodes(tree);
}

BoostPolygon BoostRing(const QPolygonF& polygon)
{
    BoostPolygon result;
    for (const QPointF& p : polygon)
        result.outer().push_back({p.x(), p.y()});
    bg::correct(result);
    return result;
}

double SignedArea(const QPolygonF& polygon)
{
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return twice / 2;
}

// Boost.Geometry wants valid polygons, not a fill rule: a glyph's contours
// are sorted into outers and counters by their turning sense (the largest
// contour is an outer) and the counters taken away from the outers.
int BoostPieces(const FlatPattern& flat)
{
    const auto largest = std::max_element(flat.Letters.begin(), flat.Letters.end(),
        [](const QPolygonF& a, const QPolygonF& b) { return std::abs(SignedArea(a)) < std::abs(SignedArea(b)); });
    const bool outerSense = largest != flat.Letters.end() && SignedArea(*largest) > 0;
    BoostArea outers, counters;
    for (const QPolygonF& contour : flat.Letters) {
        BoostArea& into = (SignedArea(contour) > 0) == outerSense ? outers : counters;
        BoostArea merged;
        bg::union_(into, BoostRing(contour), merged);
        into = std::move(merged);
    }
    BoostArea letters;
    bg::difference(outers, counters, letters);
    BoostArea wood;
    bg::difference(BoostRing(flat.Oval.at(0)), letters, wood);
    return int(wood.size());
}

template <int (*Cut)(const FlatPattern&)>
void Run(benchmark::State& state, TKcShapeControl& shape)
{
    const FlatPattern flat = Flatten(shape);
    int pieces = 0;
    for (auto _ : state) {
        pieces = Cut(flat);
        benchmark::DoNotOptimize(pieces);
    }
    state.counters["pieces"] = pieces;
}

// The window's stored pattern: NAME in the stencil face on the 624-pixel oval.
template <int (*Cut)(const FlatPattern&)>
void StoredPattern(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    Run<Cut>(state, shape);
}

// Twelve letters of a face with closed counters, at the largest size on the
// longest oval.
template <int (*Cut)(const FlatPattern&)>
void LongSolidName(benchmark::State& state)
{
    QWidget window;
    TKcShapeControl shape(&window);
    LoadPatternView(shape);
    shape.SetWidth(960);
    shape.Caption().Font().SetName("DejaVu Sans");
    shape.Caption().Font().SetSize(300);
    shape.Caption().SetCaption("Bartholomeus");
    Run<Cut>(state, shape);
}

BENCHMARK(StoredPattern<ClipperPieces>)->Name("CutStoredPattern/Clipper")->Unit(benchmark::kMillisecond);
BENCHMARK(StoredPattern<BoostPieces>)->Name("CutStoredPattern/BoostGeometry")->Unit(benchmark::kMillisecond);
BENCHMARK(LongSolidName<ClipperPieces>)->Name("CutLongSolidName/Clipper")->Unit(benchmark::kMillisecond);
BENCHMARK(LongSolidName<BoostPieces>)->Name("CutLongSolidName/BoostGeometry")->Unit(benchmark::kMillisecond);

} // namespace

/*
 * Walks a path's elements once, building each subpath in one working polygon. Lines add their end
 * point, and curves add points at equal parameter steps, as many as the tolerance needs. A move or
 * the path's end hands the polygon to Finish, which stores or drops it and empties it for the next
 * subpath.
 */
#include "Flatten.h"

#include "Object.h"

#include <algorithm>
#include <cmath>

namespace {

void AddPoint(QPolygonF& polygon, QPointF point)
{
    if (polygon.isEmpty() || polygon.last() != point)
        polygon << point;
}

void Finish(std::vector<QPolygonF>& polygons, QPolygonF& polygon)
{
    // Closing is implicit, so a last point that repeats the first would leave an edge of no
    // length.
    if (polygon.size() > 1 && polygon.first() == polygon.last())
        polygon.removeLast();
    if (polygon.size() >= 3)
        polygons.push_back(polygon);
    polygon.clear();
}

// Chords at n equal steps of the parameter stray from a cubic by at most
// 3 M / (4 n^2), M being the larger second difference of its control
// points (Wang's bound), so n is the least that keeps within Tolerance.
int CubicSteps(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double tolerance)
{
    const QPointF d1 = p0 - 2 * p1 + p2;
    const QPointF d2 = p1 - 2 * p2 + p3;
    const double m = std::max(std::hypot(d1.x(), d1.y()), std::hypot(d2.x(), d2.y()));
    // Control points (0,0), (0,100), (100,100), (100,0) give m = 141.4, so tolerance 0.1 takes 33
    // steps; evenly spaced points on a line give 0, raised to 1.
    return std::max(1, int(std::ceil(std::sqrt(3 * m / (4 * tolerance)))));
}

QPointF Cubic(QPointF p0, QPointF p1, QPointF p2, QPointF p3, double t)
{
    const double s = 1 - t;
    return s * s * s * p0 + 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t * p3;
}

} // namespace

std::vector<QPolygonF> FlattenPath(const QPainterPath& path, double tolerance)
{
    // Written as a negation so that NaN is refused too; zero would divide by zero in CubicSteps.
    if (!(tolerance > 0))
        throw Exception("The flattening tolerance must be positive");
    std::vector<QPolygonF> polygons;
    QPolygonF polygon;
    const int count = path.elementCount();
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            Finish(polygons, polygon);
            polygon << QPointF(e);
            break;
        case QPainterPath::LineToElement: AddPoint(polygon, QPointF(e)); break;
        case QPainterPath::CurveToElement: {
            if (i + 2 >= count || polygon.isEmpty())
                throw Exception("A curve in the path lacks its control points");
            const QPointF p0 = polygon.last();
            const QPointF p1 = e;
            const QPointF p2 = path.elementAt(i + 1);
            const QPointF p3 = path.elementAt(i + 2);
            const int steps = CubicSteps(p0, p1, p2, p3, tolerance);
            for (int k = 1; k < steps; ++k)
                AddPoint(polygon, Cubic(p0, p1, p2, p3, double(k) / steps));
            AddPoint(polygon, p3);
            // Skips the two data elements already read as p2 and p3.
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement: break;
        }
    }
    // No move follows the last subpath to store it.
    Finish(polygons, polygon);
    return polygons;
}

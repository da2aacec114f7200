#pragma once

#include <QLineF>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

// Points and segments as the cut layer measures them, in pattern pixels.

inline double Length(QPointF v) { return std::hypot(v.x(), v.y()); }

// The point of the segment from A to B nearest P.
inline QPointF NearestOn(QPointF p, QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double squared = QPointF::dotProduct(d, d);
    return a + d * (squared > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / squared, 0.0, 1.0) : 0);
}

inline double DistanceToSegment(QPointF p, QPointF a, QPointF b) { return Length(NearestOn(p, a, b) - p); }

inline double DistanceToSegment(QPointF p, const QLineF& segment)
{
    return DistanceToSegment(p, segment.p1(), segment.p2());
}

// The nearest points of two segments that do not cross: at an end of one
// of them.
inline std::pair<QPointF, QPointF> NearestPoints(const QLineF& s, const QLineF& t)
{
    std::pair<QPointF, QPointF> best{s.p1(), NearestOn(s.p1(), t.p1(), t.p2())};
    for (const auto& [p, q] : {std::pair{s.p2(), NearestOn(s.p2(), t.p1(), t.p2())},
             std::pair{NearestOn(t.p1(), s.p1(), s.p2()), t.p1()}, std::pair{NearestOn(t.p2(), s.p1(), s.p2()), t.p2()}})
        if (Length(q - p) < Length(best.second - best.first))
            best = {p, q};
    return best;
}

// How near two segments come: none apart where they cross.
inline double Gap(const QLineF& s, const QLineF& t)
{
    if (s.intersects(t) == QLineF::BoundedIntersection)
        return 0;
    const auto [p, q] = NearestPoints(s, t);
    return Length(q - p);
}

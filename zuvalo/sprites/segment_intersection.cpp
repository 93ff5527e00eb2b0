/*
 * Decides whether two segments cross by solving for the meeting point of their lines and testing
 * it against both extents. Cheap rejection by x extent comes first, then vertical segments are
 * split off, because a slope exists only for the others.
 */
#include "zuvalo/sprites/segment_intersection.h"

#include <algorithm>

namespace {

// Absolute margin in coordinate units: a first segment spanning 0.002 or less on the tested axis
// has no strict interior at all.
constexpr double kEndMargin = 0.001;

bool betweenExclusive(double v, double b1, double b2) {
    return v - std::min(b1, b2) > kEndMargin && v - std::max(b1, b2) < -kEndMargin;
}

bool betweenInclusive(double v, double b1, double b2) { return std::min(b1, b2) <= v && v <= std::max(b1, b2); }

struct Line {
    double m;  // slope, computed in float and widened
    double b;  // intercept through the segment's first point
};

Line lineThrough(pf::Point first, pf::Point second) {
    const float slope = (second.y - first.y) / (second.x - first.x);
    const double m = slope;
    return {m, static_cast<double>(first.y) - static_cast<double>(first.x) * m};
}

}  // namespace

bool ZuLineSegmentsIntersect(pf::Point p1, pf::Point p2, pf::Point q1, pf::Point q2) {
    if (ZuXExtentsApart(std::min(p1.x, p2.x), std::max(p1.x, p2.x), std::min(q1.x, q2.x), std::max(q1.x, q2.x)))
        return false;

    // Exact equality is enough here, as it is precisely the case in which lineThrough would divide
    // by zero.
    const bool pVertical = p1.x == p2.x;
    const bool qVertical = q1.x == q2.x;
    if (pVertical && qVertical) {
        if (p1.x != q1.x) return false;
        // Testing both ways catches either segment lying within the other. End-to-end contact
        // counts too: P from 0 to 2 and Q from 2 to 4 meet through the inclusive test of p2.
        return betweenExclusive(q1.y, p1.y, p2.y) || betweenExclusive(q2.y, p1.y, p2.y) ||
               betweenInclusive(p1.y, q1.y, q2.y) || betweenInclusive(p2.y, q1.y, q2.y);
    }
    if (pVertical) {
        const Line q = lineThrough(q1, q2);
        const double x = p1.x;
        const double y = q.m * x + q.b;
        return betweenExclusive(y, p1.y, p2.y) && betweenInclusive(x, q1.x, q2.x);
    }
    if (qVertical) {
        const Line p = lineThrough(p1, p2);
        const double x = q1.x;
        const double y = p.m * x + p.b;
        return betweenExclusive(x, p1.x, p2.x) && betweenInclusive(y, q1.y, q2.y);
    }
    const Line p = lineThrough(p1, p2);
    const Line q = lineThrough(q1, q2);
    if (p.m != q.m) {
        // For P from (0,0) to (4,4) and Q from (0,4) to (4,0), x = (4 - 0) / (1 - (-1)) = 2.
        const double x = (q.b - p.b) / (p.m - q.m);
        return betweenExclusive(x, p1.x, p2.x) && betweenInclusive(x, q1.x, q2.x);
    }
    if (p.b != q.b) return false;  // parallel
    return betweenExclusive(q1.x, p1.x, p2.x) || betweenExclusive(q2.x, p1.x, p2.x) ||
           betweenInclusive(p1.x, q1.x, q2.x) || betweenInclusive(p2.x, q1.x, q2.x);
}

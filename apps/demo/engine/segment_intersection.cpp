#include "apps/demo/engine/segment_intersection.h"

#include <algorithm>

namespace demo {
namespace {

// The sign of the turn a -> b -> c: 1 left, -1 right, 0 collinear. Computed in double so that float
// coordinates give an exact answer.
int turn(pf::Point a, pf::Point b, pf::Point c) {
    double cross = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
    return (cross > 0) - (cross < 0);
}

// For a point collinear with the segment a-b: whether it lies within the segment's box.
bool onSegment(pf::Point a, pf::Point b, pf::Point p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

}  // namespace

bool ZuLineSegmentsIntersect(pf::Point p1, pf::Point p2, pf::Point q1, pf::Point q2) {
    int d1 = turn(q1, q2, p1), d2 = turn(q1, q2, p2);
    int d3 = turn(p1, p2, q1), d4 = turn(p1, p2, q2);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    return (d1 == 0 && onSegment(q1, q2, p1)) || (d2 == 0 && onSegment(q1, q2, p2)) ||
           (d3 == 0 && onSegment(p1, p2, q1)) || (d4 == 0 && onSegment(p1, p2, q2));
}

}  // namespace demo

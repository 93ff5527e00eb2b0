/*
 * Computes distances and simple vector arithmetic on points.
 */
#include "zuvalo/foundation/point_math.h"

#include <cmath>

double ZuGetSquaredDistance(pf::Point from, pf::Point to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    // Each factor is widened before multiplying, so the squares are not rounded to float: (0, 0)
    // to (3, 4) gives 25, and ZuGetDistance 5.
    return static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
}

double ZuGetDistance(pf::Point from, pf::Point to) { return std::sqrt(ZuGetSquaredDistance(from, to)); }

pf::Point CGPointAdd(pf::Point p1, pf::Point p2) { return {p1.x + p2.x, p1.y + p2.y}; }

pf::Point CGPointSub(pf::Point p1, pf::Point p2) { return {p1.x - p2.x, p1.y - p2.y}; }

pf::Point CGPointMul(pf::Point p, float c) { return {p.x * c, p.y * c}; }

float CGPointDot(pf::Point p1, pf::Point p2) { return p1.x * p2.x + p1.y * p2.y; }

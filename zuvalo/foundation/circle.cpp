/*
 * Builds circles from rectangles and tests them against points and each other. Both tests compare
 * squared distances with squared radii, so they need no square root.
 */
#include "zuvalo/foundation/circle.h"

#include <algorithm>

#include "zuvalo/foundation/point_math.h"

namespace {
pf::Point centre(pf::Rect r) { return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}; }
}  // namespace

ZuCircle ZuCircumscribingCircle(pf::Rect rect) {
    pf::Point c = centre(rect);
    return {c, static_cast<float>(ZuGetDistance(c, {rect.maxX(), rect.maxY()}))};
}

ZuCircle ZuSmallInscribingCircle(pf::Rect rect) {
    pf::Point c = centre(rect);
    // The smaller half side is the radius: a rectangle of 10 by 4 gives 2.
    return {c, std::min(rect.maxX() - c.x, rect.maxY() - c.y)};
}

bool ZuCircleContainsPoint(ZuCircle circle, pf::Point point) {
    return static_cast<float>(ZuGetSquaredDistance(circle.origin, point)) <= circle.radius * circle.radius;
}

bool ZuCircleIntersectsCircle(ZuCircle circle1, ZuCircle circle2) {
    float r = circle1.radius + circle2.radius;
    // Radii 2 and 3 with centres 5 apart give 25 <= 25, which counts as touching.
    return static_cast<float>(ZuGetSquaredDistance(circle1.origin, circle2.origin)) <= r * r;
}

pf::Rect ZuCircleBounds(ZuCircle circle) {
    float r = circle.radius;
    return {{circle.origin.x - r, circle.origin.y - r}, {r + r, r + r}};
}

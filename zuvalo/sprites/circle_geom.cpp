/*
 * Answers the path finder's containment and blocking questions for one stored circle, leaning on
 * the free circle and point functions for the arithmetic. Each answer is computed from the circle
 * at the time of the call, so replacing the circle leaves nothing to refresh.
 */
#include "zuvalo/sprites/circle_geom.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/point_math.h"

PF_DEFINE_CLASS(ZuCircleGeom)

void ZuCircleGeom::describe(pf::ClassBuilder<ZuCircleGeom>& c) {
    c.op("bounds", &ZuCircleGeom::bounds)
        .op("containsPoint:", &ZuCircleGeom::containsPoint)
        .op("containsLineFrom:to:", &ZuCircleGeom::containsLineFromTo)
        .op("blocksLineFrom:to:", &ZuCircleGeom::blocksLineFromTo);
}

pf::Ref<ZuCircleGeom> ZuCircleGeom::geomWithCircle(ZuCircle circle) {
    auto geom = pf::make<ZuCircleGeom>();
    geom->initWithCircle(circle);
    return geom;
}

pf::Rect ZuCircleGeom::bounds() const { return ZuCircleBounds(circle_); }

bool ZuCircleGeom::containsPoint(pf::Point p) const { return ZuCircleContainsPoint(circle_, p); }

bool ZuCircleGeom::containsLineFromTo(pf::Point from, pf::Point to) const {
    return containsPoint(from) && containsPoint(to);
}

bool ZuCircleGeom::blocksLineFromTo(pf::Point from, pf::Point to) const {
    // Equal ends would also make the divisor below zero.
    if (from == to) return false;
    const pf::Point d = CGPointSub(to, from);
    const pf::Point w = CGPointSub(circle_.origin, from);
    // Projects the centre onto the line as a fraction t of the segment, then clamps t so the
    // nearest point stays between the ends. From (0, 0) to (10, 0) with centre (4, 3), t = 40 /
    // 100 = 0.4 and the tested point is (4, 0).
    float t = CGPointDot(w, d) / CGPointDot(d, d);
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    return ZuCircleContainsPoint(circle_, CGPointAdd(from, CGPointMul(d, t)));
}

void ZuCircleGeom::drawInContext(pf::Canvas& canvas) const {
    canvas.beginPath();
    canvas.addEllipseInRect(bounds());
    canvas.strokePath();
}

#pragma once
// ZuCircleGeom: a circle as an obstacle of the path finder (the other items of a top-down room).

#include "platform/runtime/object.h"
#include "zuvalo/foundation/circle.h"
#include "zuvalo/sprites/geometric.h"

class ZuCircleGeom : public pf::Object, public ZuGeometric {
    PF_OBJECT(ZuCircleGeom, pf::Object)
public:
    ZuCircleGeom() = default;
    static pf::Ref<ZuCircleGeom> geomWithCircle(ZuCircle circle);
    void initWithCircle(ZuCircle circle) { circle_ = circle; }

    ZuCircle circle() const { return circle_; }

    // The bounding square.
    pf::Rect bounds() const override;
    // The rim counts as inside.
    bool containsPoint(pf::Point p) const override;
    // Both ends inside: the disc is convex.
    bool containsLineFromTo(pf::Point from, pf::Point to) const override;
    // The segment's nearest point to the centre lies in the disc; touching the rim blocks, a
    // point (both ends equal) never does.
    bool blocksLineFromTo(pf::Point from, pf::Point to) const override;
    // The outline with the canvas's current stroke settings.
    void drawInContext(pf::Canvas& canvas) const override;

private:
    ZuCircle circle_;

    static void describe(pf::ClassBuilder<ZuCircleGeom>& c);
};

/*
 * Treats an outline and its holes as one shape for point tests, line tests and drawing. A missing
 * outline or hole list is accepted throughout, and entries in the list that are not polygons are
 * skipped.
 */
#include "apps/demo/engine/outline.h"

namespace demo {
namespace {

template <class F>
bool anyHole(const pf::Array* holes, F test) {
    if (!holes) return false;
    for (const pf::Ref<pf::Object>& o : holes->items())
        if (auto* hole = pf::as<ZuPolygon>(o.get()); hole && test(*hole)) return true;
    return false;
}

}  // namespace

bool zuOutlineHoldsPoint(const ZuPolygon* outline, const pf::Array* holes, pf::Point p) {
    return outline && outline->containsPoint(p) && !anyHole(holes, [&](const ZuPolygon& h) { return h.containsPoint(p); });
}

bool zuLineCrossesOutline(const ZuPolygon* outline, const pf::Array* holes, pf::Point from, pf::Point to) {
    return (outline && outline->intersectsExclusiveLineFromTo(from, to)) ||
           anyHole(holes, [&](const ZuPolygon& h) { return h.intersectsExclusiveLineFromTo(from, to); });
}

void zuDrawOutline(const ZuPolygon* outline, const pf::Array* holes, pf::Canvas& canvas) {
    if (outline) outline->drawInContext(canvas);
    // The test answers false each time so that anyHole does not stop early and every hole is
    // drawn.
    anyHole(holes, [&](const ZuPolygon& h) {
        h.drawInContext(canvas);
        return false;
    });
}

pf::Rect zuBoundsFromOrigin(pf::Rect content) {
    // The size reaches from zero to the content's far corner: origin (10, 20) with size 30 by 40
    // gives 40 by 60.
    return {{0, 0}, {content.origin.x + content.size.width, content.origin.y + content.size.height}};
}

}  // namespace demo

#pragma once
// A polygon outline with holes, as the Demo's polygon sprite and shape hold it: a point is inside
// when the outline contains it and no hole does; a line is inside when both ends are and it crosses
// neither the outline nor any hole's outline (its own ends touching an outline do not count).

#include "platform/graphics/canvas.h"
#include "platform/runtime/array.h"
#include "zuvalo/sprites/polygon.h"

namespace demo {

bool zuOutlineHoldsPoint(const ZuPolygon* outline, const pf::Array* holes, pf::Point p);
// Whether the line crosses the outline or a hole's outline.
bool zuLineCrossesOutline(const ZuPolygon* outline, const pf::Array* holes, pf::Point from, pf::Point to);
// The outline, then every hole.
void zuDrawOutline(const ZuPolygon* outline, const pf::Array* holes, pf::Canvas& canvas);
// The layer's bounds for an outline: from (0, 0) to the far corner of the outline's bounds.
pf::Rect zuBoundsFromOrigin(pf::Rect content);

}  // namespace demo

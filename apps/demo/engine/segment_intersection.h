#pragma once
// Whether two closed segments share a point: crossings, touching ends, collinear overlap and a single
// point lying on the other segment all count.

#include "platform/graphics/geometry.h"

namespace demo {

bool ZuLineSegmentsIntersect(pf::Point p1, pf::Point p2, pf::Point q1, pf::Point q2);

}  // namespace demo

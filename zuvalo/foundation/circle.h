#pragma once
// Circles for collision, approach and movement tests.

#include "platform/graphics/geometry.h"

struct ZuCircle {
    pf::Point origin;  // the centre
    float radius = 0;
};

// Centred on the rectangle, through its corners.
ZuCircle ZuCircumscribingCircle(pf::Rect rect);
// Centred on the rectangle, touching its nearer pair of sides.
ZuCircle ZuSmallInscribingCircle(pf::Rect rect);
// A point on the circle is inside.
bool ZuCircleContainsPoint(ZuCircle circle, pf::Point point);
// Touching circles intersect.
bool ZuCircleIntersectsCircle(ZuCircle circle1, ZuCircle circle2);
pf::Rect ZuCircleBounds(ZuCircle circle);

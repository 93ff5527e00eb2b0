#pragma once
// Distances and point arithmetic. Differences and the arithmetic are in single precision, as the
// path finder and the segment test compare single-precision results.

#include "platform/graphics/geometry.h"

// dx and dy in float, then dx² + dy² in double.
double ZuGetSquaredDistance(pf::Point from, pf::Point to);
double ZuGetDistance(pf::Point from, pf::Point to);

pf::Point CGPointAdd(pf::Point p1, pf::Point p2);
pf::Point CGPointSub(pf::Point p1, pf::Point p2);
pf::Point CGPointMul(pf::Point p, float c);
float CGPointDot(pf::Point p1, pf::Point p2);

#pragma once
// The engine's segment test. The two segments are treated differently at their ends: the first
// strictly (a crossing within 0.001 of its extent's ends does not count), the second inclusively.
// Polygon line tests pass the tested line first and the polygon edge second.

#include "platform/graphics/geometry.h"

// Whether segment P (p1 to p2) crosses segment Q (q1 to q2). Slopes are single precision,
// everything after them double, exactly as the polygon tests and the self-tests expect.
bool ZuLineSegmentsIntersect(pf::Point p1, pf::Point p2, pf::Point q1, pf::Point q2);

// Segments whose x extents lie apart never intersect: every case of the test needs an x that both
// extents hold. Callers may skip such pairs without asking.
inline bool ZuXExtentsApart(float lo1, float hi1, float lo2, float hi2) { return hi1 < lo2 || lo1 > hi2; }

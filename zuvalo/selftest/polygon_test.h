#pragma once
// The polygon and segment-intersection checks of the self-test runner.

#include <span>

#include "platform/graphics/geometry.h"

// One row of the segment table: segment P from p1 to p2, segment Q from q1 to q2, the expected
// answer of ZuLineSegmentsIntersect (1 = intersect) and whether it holds with P and Q swapped.
struct ZuSegmentCase {
    const char* name;
    pf::Point p1, p2, q1, q2;
    int expected;
    bool symmetric;
};

std::span<const ZuSegmentCase> zuSegmentCases();

// Adds metaTestContainsVertex, metaTestContainsLine, testConcaveLine and
// metaTestLineSegmentsIntersect to ZuUnitTestController.
void zuAddPolygonTests();

#pragma once
// The Demo's self-test of its segment-intersection function: thirteen pairs of segments, each checked
// in eight arrangements (both orders of the segments, both directions, and reflected through the
// origin) through the runner's assertIntEquals.

#include <span>

#include "platform/graphics/geometry.h"

namespace demo {

struct SegmentCase {
    const char* name;
    bool expected;
    pf::Point p1, p2, q1, q2;
};

std::span<const SegmentCase> segmentCases();

// Adds metaTestLineSegmentsIntersect to ZuUnitTestController, replacing any operation of that name.
// For the Demo only.
void demoRegisterSegmentTest();

}  // namespace demo

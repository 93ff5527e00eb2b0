/*
 * Runs a table of segment pairs through ZuLineSegmentsIntersect and hands each result to the test
 * controller as an integer comparison. The table is the one source of cases: the test loops over
 * it, and segmentCases lends it out as a span, which stays valid because the table is static. The
 * test itself becomes reachable by name once demoRegisterSegmentTest has run.
 */
#include "apps/demo/engine/segment_test.h"

#include "apps/demo/engine/segment_intersection.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/string.h"
#include "zuvalo/selftest/unit_test_controller.h"

namespace demo {
namespace {

// In "Almost intersecting but not" the first segment is at y = 3.75 when x = 4, just under the
// other's start at (4, 4); the lines would meet at (3, 3), before that start. The first "Parallel
// lines" pair is collinear and overlaps from (4, 4) to (5, 5), so true is expected.
constexpr SegmentCase kCases[] = {
    {"Same lines", true, {5, 10}, {7, 15}, {5, 10}, {7, 15}},
    {"Point", true, {5, 10}, {5, 10}, {5, 8}, {5, 15}},
    {"Both vertical", false, {5, 10}, {5, 15}, {5, 20}, {5, 25}},
    {"Both vertical", true, {5, 10}, {5, 15}, {5, 12}, {5, 25}},
    {"One V, One H", false, {5, 10}, {5, 15}, {3, 20}, {10, 20}},
    {"One V, One H", true, {5, 10}, {5, 15}, {3, 12}, {10, 12}},
    {"One V, One non-H", false, {5, 10}, {5, 15}, {3, 20}, {10, 22}},
    {"One V, One non-H", true, {5, 10}, {5, 15}, {3, 12}, {10, 14}},
    {"X Shape", true, {3, 3}, {10, 10}, {3, 10}, {10, 3}},
    {"Almost intersecting but not", false, {3, 3}, {5, 4.5f}, {4, 4}, {10, 10}},
    {"Parallel lines", true, {3, 3}, {5, 5}, {4, 4}, {6, 6}},
    {"Parallel lines, end-to-end", false, {3, 3}, {5, 5}, {6, 6}, {8, 8}},
    {"Parallel lines, vertically displaced", false, {3, 3}, {5, 5}, {4, 5}, {6, 7}},
};

// Negating both coordinates is a half turn about the origin, which cannot change whether two
// segments meet.
pf::Point neg(pf::Point p) { return {-p.x, -p.y}; }

void metaTestLineSegmentsIntersect(ZuUnitTestController& t) {
    for (const SegmentCase& c : kCases) {
        pf::Ref<pf::String> name = pf::str(c.name);
        int expected = c.expected;
        auto check = [&](pf::Point a1, pf::Point a2, pf::Point b1, pf::Point b2, const char* format) {
            t.assertIntEquals(expected, ZuLineSegmentsIntersect(a1, a2, b1, b2), format, name, expected);
        };
        check(c.p1, c.p2, c.q1, c.q2, "%@ (%d): p1, p2, q1, q2");
        check(c.p2, c.p1, c.q2, c.q1, "%@ (%d): p2, p1, q2, q1");
        check(c.q1, c.q2, c.p1, c.p2, "%@ (%d): q1, q2, p1, p2");
        check(c.q2, c.q1, c.p2, c.p1, "%@ (%d): q2, q1, p2, p1");
        check(neg(c.p1), neg(c.p2), neg(c.q1), neg(c.q2), "%@ (%d): -p1, -p2, -q1, -q2");
        check(neg(c.p2), neg(c.p1), neg(c.q2), neg(c.q1), "%@ (%d): -p2, -p1, -q2, -q1");
        check(neg(c.q1), neg(c.q2), neg(c.p1), neg(c.p2), "%@ (%d): -q1, -q2, -p1, -p2");
        check(neg(c.q2), neg(c.q1), neg(c.p2), neg(c.p1), "%@ (%d): -q2, -q1, -p2, -p1");
    }
}

}  // namespace

std::span<const SegmentCase> segmentCases() { return kCases; }

void demoRegisterSegmentTest() {
    pf::extend<ZuUnitTestController>().fn("metaTestLineSegmentsIntersect", &metaTestLineSegmentsIntersect);
}

}  // namespace demo

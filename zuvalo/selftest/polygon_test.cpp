/*
 * Checks ZuLineSegmentsIntersect against a table of segment pairs and ZuPolygon against a few
 * points and lines. The table check runs each row through several equivalent orders of its points,
 * so one row guards against answers that depend on direction or sign. zuAddPolygonTests attaches
 * the checks to the runner class, which later finds them by the prefix of their names.
 */
#include "zuvalo/selftest/polygon_test.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/string.h"
#include "zuvalo/selftest/unit_test_controller.h"
#include "zuvalo/sprites/polygon.h"
#include "zuvalo/sprites/segment_intersection.h"

namespace {

// Touching ends are not symmetric in the VH-Adj rows: an end of Q on the inside of P counts as 1,
// an end of P on the inside of Q as 0. Such pairs therefore have a row for each order and
// symmetric set to false. In "Almost intersecting but not", P has reached y = 3.75 at x = 4, just
// below Q's start at (4, 4).
constexpr ZuSegmentCase kSegmentCases[] = {
    {"Same lines", {5, 10}, {7, 15}, {5, 10}, {7, 15}, 1, true},
    {"Point", {5, 10}, {5, 10}, {5, 8}, {5, 15}, 1, true},
    {"VV", {5, 10}, {5, 15}, {5, 20}, {5, 25}, 0, true},
    {"VV", {5, 10}, {5, 15}, {5, 12}, {5, 25}, 1, true},
    {"VH-AdjL1", {5, 10}, {5, 15}, {5, 12}, {10, 12}, 1, false},
    {"VH-AdjL2", {5, 12}, {10, 12}, {5, 10}, {5, 15}, 0, false},
    {"VH-AdjR1", {5, 10}, {5, 15}, {1, 12}, {5, 12}, 1, false},
    {"VH-AdjR2", {1, 12}, {5, 12}, {5, 10}, {5, 15}, 0, false},
    {"FromGame1", {203, 271}, {229, 357}, {203, 271}, {207, 362}, 0, false},
    {"FromGame2", {203, 271}, {229, 357}, {203, 271}, {198, 270}, 0, false},
    {"VH", {5, 10}, {5, 15}, {3, 20}, {10, 20}, 0, true},
    {"VH", {5, 10}, {5, 15}, {3, 12}, {10, 12}, 1, true},
    {"VD", {5, 10}, {5, 15}, {3, 20}, {10, 22}, 0, true},
    {"VD", {5, 10}, {5, 15}, {3, 12}, {10, 14}, 1, true},
    {"X", {3, 3}, {10, 10}, {3, 10}, {10, 3}, 1, true},
    {"Almost intersecting but not", {3, 3}, {5, 4.5f}, {4, 4}, {10, 10}, 0, true},
    {"Parallel lines", {3, 3}, {5, 5}, {4, 4}, {6, 6}, 1, true},
    {"Parallel lines, end-to-end", {3, 3}, {5, 5}, {6, 6}, {8, 8}, 0, true},
    {"Parallel lines, vertically displaced", {3, 3}, {5, 5}, {4, 5}, {6, 7}, 0, true},
};

// Turning both segments about the origin keeps whether they meet, so the expected answer stays the
// same while the signs change.
pf::Point neg(pf::Point p) { return {-p.x, -p.y}; }

// The four orders of one pair of segments, each checked under its own message.
void checkOrders(ZuUnitTestController& t, const ZuSegmentCase& c, pf::Point a1, pf::Point a2, pf::Point b1,
                 pf::Point b2, const char* const (&formats)[4]) {
    pf::Ref<pf::String> name = pf::str(c.name);
    t.assertIntEquals(c.expected, ZuLineSegmentsIntersect(a1, a2, b1, b2), formats[0], name, c.expected);
    t.assertIntEquals(c.expected, ZuLineSegmentsIntersect(a2, a1, b2, b1), formats[1], name, c.expected);
    t.assertIntEquals(c.expected, ZuLineSegmentsIntersect(neg(a1), neg(a2), neg(b1), neg(b2)), formats[2], name,
                      c.expected);
    t.assertIntEquals(c.expected, ZuLineSegmentsIntersect(neg(a2), neg(a1), neg(b2), neg(b1)), formats[3], name,
                      c.expected);
}

// The entries follow the order of the four calls in checkOrders; each takes the row's name and
// then the expected answer.
constexpr const char* kForward[4] = {"%@ (%d): p1, p2, q1, q2", "%@ (%d): p2, p1, q2, q1",
                                     "%@ (%d): -p1, -p2, -q1, -q2", "%@ (%d): -p2, -p1, -q2, -q1"};
constexpr const char* kSwapped[4] = {"%@ (%d): q1, q2, p1, p2", "%@ (%d): q2, q1, p2, p1",
                                     "%@ (%d): -q1, -q2, -p1, -p2", "%@ (%d): -q2, -q1, -p2, -p1"};

void metaTestLineSegmentsIntersect(ZuUnitTestController& t) {
    for (const ZuSegmentCase& c : zuSegmentCases()) {
        checkOrders(t, c, c.p1, c.p2, c.q1, c.q2, kForward);
        // A symmetric row makes eight checks and any other four: 13 and 6 rows give 13 * 8 + 6 * 4
        // = 128 checks.
        if (c.symmetric) checkOrders(t, c, c.q1, c.q2, c.p1, c.p2, kSwapped);
    }
}

void metaTestContainsVertex(ZuUnitTestController& t) {
    pf::Ref<ZuPolygon> polygon = pf::make<ZuPolygon>();
    polygon->setRect({{0, 0}, {10, 10}});
    t.assertIntEquals(1, polygon->containsPoint({5, 5}), "Middle point contained");
    t.assertIntEquals(0, polygon->containsPoint({11, 11}), "Outside point not contained");
}

void metaTestContainsLine(ZuUnitTestController& t) {
    pf::Ref<ZuPolygon> polygon = pf::make<ZuPolygon>();
    polygon->setRect({{0, 0}, {10, 10}});
    // The line starts on a corner of the square but ends at x = -1, outside it.
    t.assertIntEquals(0, polygon->containsLineFromTo({0, 0}, {-1, 10}), "0,0 -> -1,10");
}

bool testConcaveLine(ZuUnitTestController&) {
    const pf::Point corners[] = {{1, 1}, {1, 5}, {3, 3}, {5, 5}, {5, 1}};
    pf::Ref<ZuPolygon> polygon = pf::make<ZuPolygon>();
    polygon->setVertices(corners);
    // The corner (3, 3) cuts a notch into the top. At y = 4 the notch reaches from x = 2 to x = 4,
    // so both ends lie on the outline while the middle (3, 4) is outside.
    return !polygon->containsLineFromTo({2, 4}, {4, 4});
}

}  // namespace

std::span<const ZuSegmentCase> zuSegmentCases() { return kSegmentCases; }

void zuAddPolygonTests() {
    pf::extend<ZuUnitTestController>()
        .fn("metaTestContainsVertex", &metaTestContainsVertex)
        .fn("metaTestContainsLine", &metaTestContainsLine)
        .fn("testConcaveLine", &testConcaveLine)
        .fn("metaTestLineSegmentsIntersect", &metaTestLineSegmentsIntersect);
}

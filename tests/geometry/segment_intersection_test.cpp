/*
 * Checks ZuLineSegmentsIntersect with two tables of segment pairs and two borderline crossings.
 * Rows of the first table are expanded by arrangements() into four calls, with the ends swapped or
 * the coordinates negated, or into eight when the row also holds with P and Q exchanged. Entries
 * of the second table and the last test make one call each and pin down which ends count as
 * touching and how rounding decides. No test changes shared data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zuvalo/sprites/segment_intersection.h"

namespace {

using pf::Point;

// symmetric is false where the answer may depend on which segment is P. VH-AdjL1 and VH-AdjL2 are
// the same two segments with the roles exchanged, and they expect opposite answers.
struct SegmentRow {
    const char* name;
    Point p1, p2, q1, q2;
    bool expected;
    bool symmetric;
};

// The engine's self-test table: each row holds in every arrangement below.
const SegmentRow kRows[] = {
    {"Same lines", {5, 10}, {7, 15}, {5, 10}, {7, 15}, true, true},
    {"Point", {5, 10}, {5, 10}, {5, 8}, {5, 15}, true, true},
    {"VV", {5, 10}, {5, 15}, {5, 20}, {5, 25}, false, true},
    {"VV", {5, 10}, {5, 15}, {5, 12}, {5, 25}, true, true},
    {"VH-AdjL1", {5, 10}, {5, 15}, {5, 12}, {10, 12}, true, false},
    {"VH-AdjL2", {5, 12}, {10, 12}, {5, 10}, {5, 15}, false, false},
    {"VH-AdjR1", {5, 10}, {5, 15}, {1, 12}, {5, 12}, true, false},
    {"VH-AdjR2", {1, 12}, {5, 12}, {5, 10}, {5, 15}, false, false},
    {"FromGame1", {203, 271}, {229, 357}, {203, 271}, {207, 362}, false, false},
    {"FromGame2", {203, 271}, {229, 357}, {203, 271}, {198, 270}, false, false},
    {"VH", {5, 10}, {5, 15}, {3, 20}, {10, 20}, false, true},
    {"VH", {5, 10}, {5, 15}, {3, 12}, {10, 12}, true, true},
    {"VD", {5, 10}, {5, 15}, {3, 20}, {10, 22}, false, true},
    {"VD", {5, 10}, {5, 15}, {3, 12}, {10, 14}, true, true},
    {"X", {3, 3}, {10, 10}, {3, 10}, {10, 3}, true, true},
    {"Almost intersecting but not", {3, 3}, {5, 4.5f}, {4, 4}, {10, 10}, false, true},
    {"Parallel lines", {3, 3}, {5, 5}, {4, 4}, {6, 6}, true, true},
    {"Parallel lines, end-to-end", {3, 3}, {5, 5}, {6, 6}, {8, 8}, false, true},
    {"Parallel lines, vertically displaced", {3, 3}, {5, 5}, {4, 5}, {6, 7}, false, true},
};

// Negating both coordinates turns the segments half a turn about the origin. What crosses what
// stays the same, but left ends become right ends, so a row's answer must survive it.
Point neg(Point p) { return {-p.x, -p.y}; }

struct Arrangement {
    const char* label;
    Point a1, a2, b1, b2;
};

// Both segments are reversed together; a row makes no promise about reversing just one of them.
std::vector<Arrangement> arrangements(const SegmentRow& r) {
    std::vector<Arrangement> all = {
        {"p1, p2, q1, q2", r.p1, r.p2, r.q1, r.q2},
        {"p2, p1, q2, q1", r.p2, r.p1, r.q2, r.q1},
        {"-p1, -p2, -q1, -q2", neg(r.p1), neg(r.p2), neg(r.q1), neg(r.q2)},
        {"-p2, -p1, -q2, -q1", neg(r.p2), neg(r.p1), neg(r.q2), neg(r.q1)},
    };
    // Exchanging P and Q for an asymmetric row would contradict the table: VH-AdjR1 expects true,
    // and its exchange is VH-AdjR2, which expects false.
    if (r.symmetric) {
        all.push_back({"q1, q2, p1, p2", r.q1, r.q2, r.p1, r.p2});
        all.push_back({"q2, q1, p2, p1", r.q2, r.q1, r.p2, r.p1});
        all.push_back({"-q1, -q2, -p1, -p2", neg(r.q1), neg(r.q2), neg(r.p1), neg(r.p2)});
        all.push_back({"-q2, -q1, -p2, -p1", neg(r.q2), neg(r.q1), neg(r.p2), neg(r.p1)});
    }
    return all;
}

// VV, VH and VD each name two rows with opposite answers, so the message adds the expected answer
// to tell the rows apart and the label to tell the calls apart.
TEST(SegmentIntersection, SelfTestTableHoldsInEveryArrangement) {
    for (const SegmentRow& row : kRows)
        for (const Arrangement& a : arrangements(row))
            EXPECT_EQ(ZuLineSegmentsIntersect(a.a1, a.a2, a.b1, a.b2), row.expected)
                << row.name << " (" << row.expected << "): " << a.label;
}

struct Case {
    const char* what;
    Point p1, p2, q1, q2;
    bool expected;
};

// A crossing too near an end of P is not counted, while one on an end of Q is. On the P from x = 0
// to 10, a crossing at 9.9995 is missed and one at 9.99 is found. Segments on one line are the
// exception: (3, 3)-(5, 5) and (5, 5)-(8, 8) share just an end and still intersect.
TEST(SegmentIntersection, FirstSegmentIsStrictAndSecondInclusive) {
    const Case cases[] = {
        {"end of Q on the interior of vertical P", {5, 10}, {5, 15}, {5, 12}, {10, 12}, true},
        {"end of P on the interior of Q", {5, 12}, {10, 12}, {5, 10}, {5, 15}, false},
        {"crossing 0.0005 inside P's end", {0, 0}, {10, 0}, {9.9995f, -1}, {9.9995f, 1}, false},
        {"crossing 0.01 inside P's end", {0, 0}, {10, 0}, {9.99f, -1}, {9.99f, 1}, true},
        {"crossing exactly at Q's end", {0, 0}, {10, 10}, {5, 5}, {9, 1}, true},
        {"diagonals crossing", {3, 3}, {10, 10}, {3, 10}, {10, 3}, true},
        {"diagonals, reversed points", {10, 10}, {3, 3}, {10, 3}, {3, 10}, true},
        {"diagonals, negated", {-3, -3}, {-10, -10}, {-3, -10}, {-10, -3}, true},
        {"one line, overlapping", {3, 3}, {5, 5}, {4, 4}, {6, 6}, true},
        {"one line, overlapping, other order", {4, 4}, {6, 6}, {3, 3}, {5, 5}, true},
        {"one line, apart", {3, 3}, {5, 5}, {6, 6}, {8, 8}, false},
        {"one line, Q inside P", {3, 3}, {10, 10}, {4, 4}, {6, 6}, true},
        {"one line, P inside Q", {4, 4}, {6, 6}, {3, 3}, {10, 10}, true},
        {"one line, touching end to end", {3, 3}, {5, 5}, {5, 5}, {8, 8}, true},
        {"parallel", {3, 3}, {5, 5}, {4, 5}, {6, 7}, false},
        {"both vertical, apart in x", {5, 10}, {5, 15}, {6, 10}, {6, 15}, false},
        {"both vertical, touching end to end", {5, 10}, {5, 15}, {5, 15}, {5, 20}, true},
        {"vertical Q beyond P's x extent", {0, 0}, {10, 0}, {11, -1}, {11, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ZuLineSegmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.expected) << c.what;
}

// Both crossings lie exactly on Q's end; the slopes rounded to single precision decide which side
// the computed crossing falls on (in double precision both answers flip).
TEST(SegmentIntersection, SlopesAreSinglePrecision) {
    // P has slope -2/3 and Q slope 4, and they meet at (3.5, 3). Since -2/3 has no exact binary
    // form, the computed crossing lands slightly to one side of that end.
    EXPECT_TRUE(ZuLineSegmentsIntersect({5, 2}, {2, 4}, {4, 5}, {3.5f, 3}));
    // Again P has slope -2/3; with x = 3 it reaches 1 + 3 × 2/3 = 3, which is Q's first end.
    EXPECT_FALSE(ZuLineSegmentsIntersect({6, 1}, {0, 5}, {3, 3}, {1, 0}));
}

}  // namespace

// The printed forms of vertices, rectangles and the pointer, the vertices read back from text, and
// where the grid's lines go.

#include <gtest/gtest.h>

#include "apps/tracemont/grid.h"
#include "apps/tracemont/trace_text.h"

namespace tracemont::test {
namespace {

struct VertexCase {
    pf::Point p;
    int indent;
    std::string line;
};

// Three characters is a least width, not a limit: 7.6 rounds to 8 and gets two spaces, while 1234
// is printed in full. The indent goes before the parenthesis and leaves the padding as it is.
TEST(TraceText, VertexLinesRoundAndRightAlignEachCoordinateInThreeCharacters) {
    const VertexCase cases[] = {
        {{7.6f, 120.2f}, 0, "(  8, 120)\n"},
        {{7.6f, 120.2f}, 4, "    (  8, 120)\n"},
        {{1234, 5}, 4, "    (1234,   5)\n"},
        {{0, 0}, 0, "(  0,   0)\n"},
        {{99.5f, 0.4f}, 0, "(100,   0)\n"},
    };
    for (const VertexCase& c : cases) EXPECT_EQ(vertexLine(c.p, c.indent), c.line) << c.p.x << "," << c.p.y;
}

TEST(TraceText, RectLinesGiveOriginAndSizeRounded) {
    EXPECT_EQ(rectLine({{10, 20}, {40, 60}}), "Rect (10, 20, 40, 60)\n");
    EXPECT_EQ(rectLine({{10.4f, 19.6f}, {0, 1234.2f}}), "Rect (10, 20, 0, 1234)\n");
}

TEST(TraceText, ThePointerAndTheVertexLabelsHaveTheirOwnForms) {
    EXPECT_EQ(pointerText({7.6f, 120.2f}), "(  8, 120)");
    // The label keeps the fraction of 7.5 and writes 120 without decimals, while the pointer text
    // is a vertex line without indent or line end.
    EXPECT_EQ(vertexLabel({7.5f, 120}), "{7.5, 120}");
}

struct ReadCase {
    std::string text;
    std::vector<pf::Point> points;
};

// The four numbers of a Rect line do not match, so rectangles in the text add no vertices. A
// number too large for an int is held at 2147483647 instead of wrapping round.
TEST(TraceText, VerticesAreReadBackFromEveryPointOfTwoWholeNumbers) {
    using P = pf::Point;
    const ReadCase cases[] = {
        {"", {}},
        {"Rect (10, 20, 40, 60)\n", {}},
        {"(  8, 120)\nShape: [\n    (  8, 120)\n    (1234,   5)\n]\n", {P{8, 120}, P{8, 120}, P{1234, 5}}},
        // Spaces only after the opening parenthesis and the comma; no signs, no fractions.
        {"(1 ,2) (-5, 3) (1.5, 2) (3,4)", {P{3, 4}}},
        {"Shape: [ (1, 2) ]\nShape: [ (30, 40) (50, 60) ]", {P{1, 2}, P{30, 40}, P{50, 60}}},
        {"(99999999999, 7)", {P{2147483647.0f, 7}}},
    };
    for (const ReadCase& c : cases) EXPECT_EQ(verticesInText(c.text), c.points) << c.text;
}

// A line on the far edge is left out: at step 20 and width 100 the last upright is at 80. Uprights
// come before level lines in the list. A step of zero or less gives no lines, and a step wider
// than the view still gives the two at zero.
TEST(Grid, LinesRunAtEveryStepFromZeroWhileInsideTheView) {
    std::vector<GridLine> expected;
    for (float x : {0, 20, 40, 60, 80}) expected.push_back({{x, 0}, {x, 60}});
    for (float y : {0, 20, 40}) expected.push_back({{0, y}, {100, y}});
    EXPECT_EQ(gridLines({100, 60}, 20), expected);
    EXPECT_EQ(gridLines({100, 60}, 0), std::vector<GridLine>{});
    EXPECT_EQ(gridLines({100, 60}, -20), std::vector<GridLine>{});
    EXPECT_EQ(gridLines({25, 5}, 30), (std::vector<GridLine>{{{0, 0}, {0, 5}}, {{0, 0}, {25, 0}}}));
}

}  // namespace
}  // namespace tracemont::test

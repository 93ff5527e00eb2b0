// Tracing with the mouse over the image view: clicks make vertices, double clicks open and close
// polygons, drags make rectangles, and everything printed goes to the text view and the output.

#include <gtest/gtest.h>

#include "apps/tracemont/content_view.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "platform/runtime/number.h"
#include "tests/tracemont/support.h"

namespace tracemont::test {
namespace {

using P = pf::Point;
using Kind = PathElement::Kind;

struct Tracing : TracingTest {
    TracemontContentView& content() { return *pf::as<TracemontContentView>(imageView().superview()); }
    // The frame is in the superview's coordinates but click takes window points, so this suits
    // only views whose superview starts at the window's top-left corner.
    P centre(pf::View& v) { return {v.frame().midX(), v.frame().midY()}; }
    std::string shown() { return delegate->textView()->text(); }
};

// A double click arrives as a plain click and then a press with tap count 2. The first click
// therefore prints the unindented vertex, and the second press opens the shape and prints the same
// point indented. On closing, the first click adds the last vertex and the second press prints
// only the bracket.
TEST_F(Tracing, DoubleClicksOpenAndCloseAPolygonAndClicksBetweenAddIndentedVertices) {
    doubleClick({10, 20});
    click({100, 20.4f});
    click({55.6f, 90});
    ASSERT_TRUE(delegate->polygonPath());
    // Opening puts the first point in twice, as a MoveTo and a LineTo. The path keeps 20.4 and
    // 55.6 as they came; only the printed text is rounded.
    EXPECT_EQ(delegate->polygonPath()->elements(),
              (std::vector<PathElement>{{Kind::MoveTo, {10, 20}}, {Kind::LineTo, {10, 20}},
                                        {Kind::LineTo, {100, 20.4f}}, {Kind::LineTo, {55.6f, 90}}}));
    doubleClick({10, 20});
    EXPECT_FALSE(delegate->polygonPath());
    const std::string expected =
        "( 10,  20)\n"
        "Shape: [\n"
        "    ( 10,  20)\n"
        "    (100,  20)\n"
        "    ( 56,  90)\n"
        "    ( 10,  20)\n"
        "]\n";
    EXPECT_EQ(printed.str(), expected);
    EXPECT_EQ(shown(), expected);
}

TEST_F(Tracing, ASingleClickWithNoOpenPolygonPrintsAnUnindentedVertex) {
    click({7.6f, 120.2f});
    click({300, 5});
    EXPECT_EQ(printed.str(), "(  8, 120)\n(300,   5)\n");
    EXPECT_FALSE(delegate->polygonPath());
}

TEST_F(Tracing, ADragPrintsItsRectangleAndDropsTheOpenPolygonUnclosed) {
    doubleClick({30, 30});
    // The drag runs up and to the left, so the rectangle's origin is its end point (10, 20) and
    // its size is 50 - 10 by 80 - 20. No closing bracket is printed for the polygon it drops.
    drag({50, 80}, {10, 20});
    EXPECT_FALSE(delegate->polygonPath());
    EXPECT_EQ(printed.str(), "( 30,  30)\nShape: [\n    ( 30,  30)\nRect (10, 20, 40, 60)\n");
    EXPECT_TRUE(delegate->isDragging()) << "the rectangle stays drawn until the next press";
    click({5, 6});
    EXPECT_FALSE(delegate->isDragging());
    EXPECT_EQ(printed.str(), "( 30,  30)\nShape: [\n    ( 30,  30)\nRect (10, 20, 40, 60)\n(  5,   6)\n");
}

struct SlopCase {
    P to;
    std::string line;
};

// More than five points in either direction makes a drag: (95, 105) is exactly five away both ways
// and stays a click, while (100, 94) is six away in one direction and gives a rectangle of no
// width. The rectangle is measured from the press, not from where the limit was passed.
TEST_F(Tracing, AMoveOfFivePointsOrLessInBothDirectionsIsStillAClick) {
    const SlopCase cases[] = {
        {{105, 105}, "(105, 105)\n"},
        {{95, 105}, "( 95, 105)\n"},
        {{106, 100}, "Rect (100, 100, 6, 0)\n"},
        {{100, 94}, "Rect (100, 94, 0, 6)\n"},
        {{110, 110}, "Rect (100, 100, 10, 10)\n"},
    };
    for (const SlopCase& c : cases) {
        // The cases share one application, so the output is emptied to compare each case's own
        // line.
        printed.str("");
        drag({100, 100}, c.to);
        EXPECT_EQ(printed.str(), c.line) << c.to.x << "," << c.to.y;
    }
}

TEST_F(Tracing, OnceADragHasStartedComingBackNearTheStartStaysADrag) {
    press({100, 100});
    move({120, 100});
    // This is only 2 by 1 points from the press, well inside the click limit, but the move to 120
    // has already made it a drag.
    move({102, 101});
    release({102, 101});
    EXPECT_EQ(printed.str(), "Rect (100, 100, 2, 1)\n");
}

TEST_F(Tracing, NothingIsPrintedForAReleaseOutsideTheImageView) {
    float edge = imageView().frame().maxX();
    // Press and release are 4 points apart, near enough for a click, so it is the place of the
    // release that stops the vertex.
    press({edge - 2, 10});
    release({edge + 2, 10});
    drag({edge - 50, 10}, {edge + 10, 40});
    click(centre(*delegate->textView()));
    EXPECT_EQ(printed.str(), "");
    EXPECT_EQ(shown(), "");
}

TEST_F(Tracing, ThePointerShowsOnceTheImageViewHasBeenClickedAndOnlyInsideIt) {
    pf::Label& label = *delegate->currentPointLabel();
    imageView().pointerMoved({30, 40});
    EXPECT_EQ(label.text(), "") << "the image view is not yet the first responder";
    click({1, 1});
    // The click at (1, 1) made the image view first responder, so the same kind of move now
    // reaches the label.
    imageView().pointerMoved({30, 40.4f});
    EXPECT_EQ(label.text(), "( 30,  40)");
    imageView().pointerMoved({imageView().frame().maxX() + 5, 40});
    // A move outside leaves the last inside position standing instead of clearing the label.
    EXPECT_EQ(label.text(), "( 30,  40)");
    // Touches update the label as well as pointer moves, so it ends at the point of the release.
    drag({10, 10}, {200, 150});
    EXPECT_EQ(label.text(), "(200, 150)");
}

// The text holds seven vertex lines: each opening double click gives two, an unindented one and an
// indented one, and each other click or closing double click gives one. The path has eight
// elements because the first vertex is both its MoveTo and its first LineTo. Brackets do not split
// the path, so the second polygon continues the first.
TEST_F(Tracing, ReloadJoinsEveryVertexLineOfTheTextIntoOneOpenPath) {
    doubleClick({10, 10});
    click({50, 10});
    doubleClick({50, 50});
    doubleClick({200, 200});
    doubleClick({250, 200});
    drag({300, 300}, {340, 330});
    click(centre(*content().reloadButton()));
    ASSERT_TRUE(delegate->polygonPath());
    EXPECT_EQ(delegate->polygonPath()->elements(),
              (std::vector<PathElement>{{Kind::MoveTo, {10, 10}}, {Kind::LineTo, {10, 10}}, {Kind::LineTo, {10, 10}},
                                        {Kind::LineTo, {50, 10}}, {Kind::LineTo, {50, 50}},
                                        {Kind::LineTo, {200, 200}}, {Kind::LineTo, {200, 200}},
                                        {Kind::LineTo, {250, 200}}}));
    // The drag above ended at (340, 330), so zero corners show that the reload resets the
    // rectangle too.
    EXPECT_EQ(delegate->corner1(), (P{0, 0}));
    EXPECT_EQ(delegate->corner2(), (P{0, 0}));
    // The reloaded path is open: a click extends it.
    click({60, 70});
    EXPECT_EQ(delegate->polygonPath()->elements().back(), (PathElement{Kind::LineTo, {60, 70}}));
}

// The text holds only a Rect line here. The path exists but has no elements, which is different
// from having no polygon path at all.
TEST_F(Tracing, ReloadOfTextWithoutVerticesLeavesAnEmptyPath) {
    drag({10, 10}, {40, 40});
    click(centre(*content().reloadButton()));
    ASSERT_TRUE(delegate->polygonPath());
    EXPECT_TRUE(delegate->polygonPath()->elements().empty());
}

TEST_F(Tracing, TheGridButtonStepsThroughTheSpacingsAndBackToNone) {
    pf::Button& grid = *content().gridButton();
    std::vector<std::pair<int, std::string>> seen;
    for (int i = 0; i < 4; ++i) {
        click(centre(grid));
        seen.emplace_back(delegate->drawGrid(), grid.title());
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{
                        {10, "Grid: 10"}, {20, "Grid: 20"}, {40, "Grid: 40"}, {0, "Grid: off"}}));
    // Setting by key can give a spacing the button does not offer. The next press goes to the
    // first larger step, so 25 leads to 40 and not back to 10.
    pf::setValueForKey(delegate, pf::Number::withInt(25), "drawGrid");
    EXPECT_EQ(delegate->drawGrid(), 25);
    click(centre(grid));
    EXPECT_EQ(delegate->drawGrid(), 40);
}

TEST_F(Tracing, TheTextViewScrollsSoThatTheLastLinesShow) {
    TracemontTextView& text = *delegate->textView();
    // The height left for text once the top and bottom margins are taken off.
    const float room = text.bounds().size.height - 2 * TracemontTextView::kMargin;
    for (int i = 0; i < 3; ++i) click({10, 10});
    EXPECT_EQ(text.firstVisibleLine(), 0);
    int lines = 3;
    // With no polygon open each click prints one line, so lines is also the number of lines in the
    // text: 3 after the first loop and 100 after this one.
    for (; lines < 100; ++lines) click({10, 10});
    int shown = lines - text.firstVisibleLine();
    // Together the two checks fix the count: the lines from the first visible one to the last fit
    // in the room, and one more would not.
    EXPECT_LE(shown * TracemontTextView::kLineHeight, room);
    EXPECT_GT((shown + 1) * TracemontTextView::kLineHeight, room) << "as many lines as fit, ending with the last";
}

struct Opened : Tracing {
    TempFolder folder;
    std::vector<std::string> logged;
    // Declared after logged, so the vector exists before the sink can write to it. The destructor
    // puts the old sink back before the members are destroyed, so no line is logged into a dead
    // vector.
    pf::LogSink previous = pf::setLogSink([this](const std::string& line) { logged.push_back(line); });
    ~Opened() override { pf::setLogSink(std::move(previous)); }
    pf::Size windowSize() { return app->window()->frame().size; }
};

TEST_F(Opened, APictureSizesTheImageViewToItAndTheWindowToItPlusThePanel) {
    ASSERT_TRUE(imageView().openImageFile(writeTwoColourPng(folder, "hall.png", 500, 400)));
    EXPECT_EQ(imageView().frame(), (pf::Rect{{0, 0}, {500, 400}}));
    EXPECT_EQ(windowSize(), (pf::Size{500 + TracemontContentView::kPanelWidth, 400}));
    EXPECT_EQ(content().frame().size, windowSize());
    EXPECT_GE(content().textView()->frame().minX(), 500);
    EXPECT_LE(content().textView()->frame().maxX(), windowSize().width);
    // Points are the picture's: its last column is inside, the next one is not.
    click({499, 399});
    click({500, 100});
    EXPECT_EQ(printed.str(), "(499, 399)\n");
}

TEST_F(Opened, ASmallPictureKeepsTheWindowHighEnoughForThePanel) {
    ASSERT_TRUE(imageView().openImageFile(writeTwoColourPng(folder, "tiny.png", 8, 6)));
    EXPECT_EQ(imageView().frame().size, (pf::Size{8, 6}));
    // A height of 6 is below the panel's minimum, so the window takes the minimum while the image
    // view keeps the picture's own size.
    EXPECT_EQ(windowSize(), (pf::Size{8 + TracemontContentView::kPanelWidth, TracemontContentView::kMinimumHeight}));
    EXPECT_GT(content().textView()->frame().size.height, 0);
}

TEST_F(Opened, AFileThatCannotBeShownIsReportedAndChangesNothing) {
    ASSERT_TRUE(imageView().openImageFile(writeTwoColourPng(folder, "hall.png", 50, 40)));
    pf::Ref<pf::Image> before = imageView().image();
    const std::string broken = folder.write("broken.png", "not a picture");
    // A well-formed picture, only one pixel too wide, so it is refused for its size and not for
    // its contents.
    const std::string huge = writeTwoColourPng(folder, "huge.png", TracemontImageView::kLargestImageSide + 1, 2);
    for (const std::string& path : {broken, huge, folder.path("missing.png")}) {
        logged.clear();
        EXPECT_FALSE(imageView().openImageFile(path)) << path;
        ASSERT_EQ(logged.size(), 1u) << path;
        EXPECT_NE(logged[0].find(path), std::string::npos) << logged[0];
        // The same image object must still be there, not an equal copy, and the window must keep
        // the size the first picture gave it. Its height is 140 because a picture 40 high is below
        // the minimum.
        EXPECT_EQ(imageView().image(), before.get());
        EXPECT_EQ(windowSize(), (pf::Size{50 + TracemontContentView::kPanelWidth, 140}));
    }
}

}  // namespace
}  // namespace tracemont::test

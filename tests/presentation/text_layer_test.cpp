// Text layers: measuring, the billboard's layout, upright drawing through the compositor, speech
// bubbles kept on screen, and coding.

#include <cmath>

#include "platform/graphics/transform.h"
#include "platform/layers/compositor.h"
#include "tests/presentation/presentation_support.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/presentation/text_layer.h"

namespace {

// A billboard has a single sublayer, which carries the turn-over and holds the lines.
pf::Layer* innerOf(pf::Layer* billboard) { return billboard->sublayers().at(0); }

std::vector<ZuTextLayer*> linesOf(pf::Layer* billboard) {
    std::vector<ZuTextLayer*> lines;
    for (const auto& l : innerOf(billboard)->sublayers()) lines.push_back(pf::as<ZuTextLayer>(l.get()));
    return lines;
}

pf::Ref<pf::Color> white() { return pf::Color::rgba(1, 1, 1); }

class TextLayerTest : public PresentationTest {};

TEST_F(TextLayerTest, TextIsMeasuredInTheNamedFontAtTheGivenSize) {
    pf::Size narrow = zuSizeWithFontNamed("iiii", "Helvetica", 18);
    pf::Size wide = zuSizeWithFontNamed("WWWW", "Helvetica", 18);
    // The same number of letters is used on both sides, so only the widths of the letters can make
    // the difference.
    EXPECT_GT(wide.width, 2 * narrow.width) << "a proportional face";
    EXPECT_EQ(zuSizeWithFontNamed("iiii", "Courier", 18).width, zuSizeWithFontNamed("WWWW", "Courier", 18).width)
        << "a fixed-width face";
    pf::Size big = zuSizeWithFontNamed("WWWW", "Helvetica", 36);
    // Doubling the font size should double the measure; the margin of 2 leaves room for sizes that
    // do not scale exactly.
    EXPECT_NEAR(big.width, 2 * wide.width, 2);
    EXPECT_NEAR(big.height, 2 * wide.height, 2);
    EXPECT_EQ(zuSizeWithFontNamed("", "Helvetica", 18).width, 0);
    // The same measurement asked of the string by selector, with the size passed as a boxed number
    // and the result boxed too.
    pf::Ref<pf::Object> viaString = pf::perform(pf::str("WWWW"), "sizeWithFontNamed:size:",
                                                {pf::str("Helvetica"), pf::Number::withDouble(18)});
    EXPECT_EQ(pf::as<pf::Value>(viaString.get())->sizeValue(), wide);
}

TEST_F(TextLayerTest, ANewTextLayerIsWhiteHelvetica18CentredAndAnchoredAtItsCorner) {
    auto layer = pf::make<ZuTextLayer>();
    layer->init();
    EXPECT_EQ(layer->anchorPoint(), (pf::Point{0, 0}));
    EXPECT_TRUE(layer->needsDisplay());
    EXPECT_EQ(layer->font()->str(), "Helvetica");
    EXPECT_EQ(layer->fontSize(), 18);
    EXPECT_TRUE(layer->fillColor()->isEqual(white()));
    EXPECT_TRUE(layer->verticallyCentered());
    EXPECT_TRUE(layer->horizontallyCentered());
    EXPECT_FALSE(layer->showBackground());
    // Also clears the need to display, which the two checks after it start from: a colour must
    // leave it clear, a text must set it.
    layer->displayIfNeeded();  // nothing to draw in an empty layer
    layer->setFillColor(pf::Color::rgba(1, 0, 0));
    EXPECT_FALSE(layer->needsDisplay()) << "a new colour shows at the next drawing";
    layer->setText(pf::str("hello"));
    EXPECT_TRUE(layer->needsDisplay()) << "a new text is drawn";
}

TEST_F(TextLayerTest, DrawingALayerWithoutTextIsABrokenContract) {
    auto layer = pf::make<ZuTextLayer>();
    layer->init();
    // The size matters here: a layer with no area is displayed without complaint, as the test
    // before shows, while this one gets as far as drawing.
    layer->setBounds({{0, 0}, {40, 20}});
    EXPECT_NE(failureOf([&] { layer->displayIfNeeded(); }).find("tried to draw nil text in ZuTextLayer"),
              std::string::npos);
}

TEST_F(TextLayerTest, AOneLineBillboardIsItsTextPlusPaddingAndSpacing) {
    const float spacing = 6;
    // The expected sizes build on this measure. If it were 50 by 23, the line would be 56 by 39
    // and the board 56 by 29: the 10 of padding counts in the line's height but not in the
    // board's.
    pf::Size s = zuSizeWithFontNamed("Hello", "Helvetica", 20);
    for (bool centred : {true, false}) {
        SCOPED_TRACE(centred ? "centred" : "left-aligned");
        pf::Ref<pf::Layer> board = ZuTextLayer::billboard("Hello", centred, "Helvetica", 20, white(), spacing, false);
        std::vector<ZuTextLayer*> lines = linesOf(board);
        ASSERT_EQ(lines.size(), 1u);
        ZuTextLayer* line = lines[0];
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->bounds().size, (pf::Size{s.width + spacing, s.height + 10 + spacing}));
        EXPECT_EQ(board->bounds(), (pf::Rect{{0, 0}, {s.width + spacing, s.height + spacing}}));
        EXPECT_EQ(line->text()->str(), "Hello");
        EXPECT_EQ(line->fontSize(), 20);
        EXPECT_EQ(line->horizontallyCentered(), centred);
        EXPECT_EQ(line->anchorPoint(), (centred ? pf::Point{0.5f, 0} : pf::Point{0, 0}));
        // Centring goes by the text's width without the spacing. For a text 50 wide, the centred
        // line is 56 wide around x 25, from -3 to 53; the left-aligned one runs from 0 to 56.
        EXPECT_EQ(line->position(), (centred ? pf::Point{s.width / 2, 0} : pf::Point{0, 0}));
        pf::Layer* inner = innerOf(board);
        EXPECT_EQ(inner->position(), (pf::Point{(s.width + spacing) / 2, (s.height + spacing) / 2}));
        // The turn is by 3.14, not by an exact half turn. The cosine then misses -1 by about
        // 1.3e-6, more than the margin, so even an exact half turn would fail.
        EXPECT_NEAR(std::cos(3.14), inner->transform().m22, 1e-6) << "turned over about the x axis";
    }
}

TEST_F(TextLayerTest, LinesSplitAtEveryNewlineAndStackFromTheLastLineUp) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;  // top to bottom
    };
    // A carriage return and a line feed each end a line, which leaves an empty line between "one"
    // and "two". The Unicode separators U+2028 and U+0085 split too, and an empty text still makes
    // one empty line.
    const std::vector<Case> cases = {
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"one\r\ntwo", {"one", "", "two"}},
        {"one\u2028two\u0085three", {"one", "two", "three"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pf::Ref<pf::Layer> board = ZuTextLayer::billboard(c.text, true, "Helvetica", 18, white(), 10, false);
        std::vector<ZuTextLayer*> lines = linesOf(board);
        ASSERT_EQ(lines.size(), c.lines.size());
        // Added from the last line: the last at y 0, each earlier one above it before the flip.
        float y = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& expected = c.lines[c.lines.size() - 1 - i];
            EXPECT_EQ(lines[i]->text()->str(), expected);
            EXPECT_EQ(lines[i]->position().y, y);
            // Each step is the line's own height plus 10 of padding and 10 of spacing. If lines
            // measured 21 high, they would start at y 0, 41 and 82; an empty line takes up its
            // measured height as well.
            y += zuSizeWithFontNamed(expected, "Helvetica", 18).height + 10 + 10;
        }
    }
}

TEST_F(TextLayerTest, ABillboardShowsItsLinesUprightWithTheFirstOnTop) {
    auto root = screenLayer(200, 160);
    // The letter T shows both orders at once: its bar tells top from bottom, and one T against two
    // tells the first line from the second.
    pf::Ref<pf::Layer> board = ZuTextLayer::billboard("T\nTT", true, "Helvetica", 40, white(), 10, false);
    board->setAnchorPoint({0, 0});
    board->setPosition({40, 40});
    root->addSublayer(board);
    pf::Compositor compositor(200, 160);
    const pf::Image& image = compositor.render(*root);
    std::vector<std::pair<int, int>> bands = inkedBands(image);
    // Two bands also mean that the lines do not touch or overlap.
    ASSERT_EQ(bands.size(), 2u) << "two lines of ink";
    // The bar of a T is far wider than its stem, so an upright line has much more ink near its
    // top. Probing one row inside the band avoids the faint rows at its edges.
    for (auto [top, bottom] : bands)
        EXPECT_GT(brightInRow(image, top + 1), 2 * brightInRow(image, bottom - 1)) << "upright: the bars are on top";
    EXPECT_LT(brightInRow(image, bands[0].first + 1), brightInRow(image, bands[1].first + 1))
        << "the first line, one T, above the second, two";
}

TEST_F(TextLayerTest, ALineIsDrawnInItsFillColour) {
    auto root = screenLayer(120, 80);
    pf::Ref<pf::Layer> board =
        ZuTextLayer::billboard("H", true, "Helvetica", 40, pf::Color::rgba(0, 1, 0), 10, false);
    board->setAnchorPoint({0, 0});
    board->setPosition({20, 10});
    root->addSublayer(board);
    pf::Compositor compositor(120, 80);
    const pf::Image& image = compositor.render(*root);
    // Strong green proves that the text was drawn; the low limit for red also catches faint traces
    // of white at the edges of the letters.
    int green = 0, red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            green += image.pixel(x, y).g > 200;
            red += image.pixel(x, y).r > 50;
        }
    EXPECT_GT(green, 50);
    EXPECT_EQ(red, 0);
}

struct BubbleCase {
    const char* what;
    pf::Point start;
    // Where the bubble's bottom-centre ends up; NAN for "as started".
    float x, y;
};

TEST_F(TextLayerTest, ABubbleStaysOnScreen) {
    const pf::Size screen{480, 320};
    // The probe has the font, size and spacing that a bubble is expected to use, so its bounds
    // give the w and h for the cases. The size check in the loop fails if a bubble is built in
    // another way.
    pf::Ref<pf::Layer> probe = ZuTextLayer::billboard("Hello there", true, "Helvetica", 18, white(), 10, false);
    const float w = probe->bounds().size.width, h = probe->bounds().size.height;
    // If w were 100 and h 31, a start at x 5 would put the left side at -45, so the centre moves
    // to 50; a start at 475 would put the right side at 525, so it moves to 430. A bottom at 10
    // would put the top at -21, so it moves to 31.
    const std::vector<BubbleCase> cases = {
        {"in the middle it sits on the start point", {240, 200}, 240, 200},
        {"near the left edge its left side moves to 0", {5, 200}, w / 2, 200},
        {"near the right edge its right side moves to the screen's width", {475, 200}, screen.width - w / 2, 200},
        {"above the screen it moves down to start at 0", {240, 10}, 240, h},
    };
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Ref<pf::Layer> bubble = ZuTextLayer::textBubble("Hello there", white(), c.start, screen, false);
        EXPECT_EQ(bubble->bounds().size, (pf::Size{w, h}));
        EXPECT_EQ(bubble->anchorPoint(), (pf::Point{0.5f, 0}));
        EXPECT_FLOAT_EQ(bubble->position().x, c.x);
        // The anchor is the middle of the edge with the smallest y, which is the top on screen, so
        // the bottom lies h further on.
        EXPECT_FLOAT_EQ(bubble->position().y + h, c.y) << "its bottom";
        EXPECT_GE(bubble->frame().minX(), 0);
        EXPECT_LE(bubble->frame().maxX(), screen.width);
        EXPECT_GE(bubble->frame().minY(), 0);
    }
}

TEST_F(TextLayerTest, SeveralBubblesStackUpwardsInTheOrderOfTheirTexts) {
    auto texts = pf::Array::of({pf::str("First words"), pf::str("Then more")});
    pf::Ref<pf::Array> bubbles = ZuTextLayer::textBubbles(texts, white(), {240, 300}, {480, 320}, false);
    ASSERT_EQ(bubbles->count(), 2u);
    auto* first = pf::as<pf::Layer>(bubbles->objectAtIndex(0));
    auto* second = pf::as<pf::Layer>(bubbles->objectAtIndex(1));
    EXPECT_EQ(linesOf(first)[0]->text()->str(), "First words");
    EXPECT_EQ(linesOf(second)[0]->text()->str(), "Then more");
    // The stack is built from its end: with bubbles 31 high, the second would span 269 to 300 and
    // the first 238 to 269.
    EXPECT_FLOAT_EQ(second->frame().maxY(), 300) << "the last text ends at the start point";
    EXPECT_FLOAT_EQ(first->frame().maxY(), second->frame().minY()) << "each earlier one above it";
    // The start is far enough from both sides that no sideways shift is needed.
    EXPECT_EQ(first->position().x, 240);
}

TEST_F(TextLayerTest, BubblesShiftTogetherByTheWidestOfThem) {
    auto texts = pf::Array::of({pf::str("A much longer line of speech"), pf::str("Hm")});
    pf::Ref<pf::Array> bubbles = ZuTextLayer::textBubbles(texts, white(), {10, 300}, {480, 320}, false);
    auto* wide = pf::as<pf::Layer>(bubbles->objectAtIndex(0));
    auto* narrow = pf::as<pf::Layer>(bubbles->objectAtIndex(1));
    EXPECT_FLOAT_EQ(wide->frame().minX(), 0);
    // The narrow bubble takes the shift of the wide one instead of one worked out from its own
    // width, so their centres stay in line.
    EXPECT_EQ(narrow->position().x, wide->position().x);
}

TEST_F(TextLayerTest, ABubbleWithBackgroundShowsTheBubbleImageBehindItsText) {
    // The image has to be in the resource folder before the bubble is drawn. It is plain blue and
    // the text pure red, so each can be found in its own colour channel.
    writeResourceImage(ZuTextLayer::kBubbleImageName, 0, 0, 1);
    auto root = screenLayer(200, 100);
    pf::Ref<pf::Layer> bubble = ZuTextLayer::textBubble("Hi", pf::Color::rgba(1, 0, 0), {100, 90}, {200, 100}, true);
    ASSERT_TRUE(linesOf(bubble)[0]->showBackground());
    root->addSublayer(bubble);
    pf::Compositor compositor(200, 100);
    const pf::Image& image = compositor.render(*root);
    pf::Rect frame = bubble->frame();
    // Two pixels in from the bottom-left corner lies within the bubble but away from the letters.
    pf::Pixel corner = image.pixel(int(frame.minX()) + 2, int(frame.maxY()) - 2);
    EXPECT_GT(corner.b, 200) << "the bubble image fills the line";
    int redText = 0;
    // The row count goes by red, so the blue background adds nothing to it.
    for (int y = 0; y < image.height(); ++y) redText += brightInRow(image, y);
    EXPECT_GT(redText, 10) << "the red text over it";
    EXPECT_EQ(image.pixel(5, 5).b, 0) << "nothing outside the bubble";
}

TEST_F(TextLayerTest, ASavedTextLayerKeepsItsTextAndLooks) {
    auto layer = pf::make<ZuTextLayer>();
    layer->init();
    layer->setText(pf::str("Saved"));
    // The font, its size, the three flags and the fill colour all differ from what init sets, so
    // one that was not saved would come back as its default and be noticed.
    layer->setFont(pf::str("Courier"));
    layer->setFontSize(22);
    layer->setShowBackground(true);
    layer->setVerticallyCentered(false);
    layer->setHorizontallyCentered(false);
    layer->setTextDrawingMode(2);
    layer->setFillColor(pf::Color::rgba(1, 0, 0));
    layer->setStrokeColor(pf::Color::rgba(0, 0, 1));
    layer->setBounds({{0, 0}, {90, 30}});
    layer->setPosition({7, 8});
    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(layer));
    auto* loaded = pf::as<ZuTextLayer>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->text()->str(), "Saved");
    EXPECT_EQ(loaded->font()->str(), "Courier");
    EXPECT_EQ(loaded->fontSize(), 22);
    EXPECT_TRUE(loaded->showBackground());
    EXPECT_FALSE(loaded->verticallyCentered());
    EXPECT_FALSE(loaded->horizontallyCentered());
    EXPECT_EQ(loaded->textDrawingMode(), 2);
    EXPECT_TRUE(loaded->fillColor()->isEqual(pf::Color::rgba(1, 0, 0)));
    EXPECT_TRUE(loaded->strokeColor()->isEqual(pf::Color::rgba(0, 0, 1)));
    EXPECT_EQ(loaded->bounds(), layer->bounds());
    EXPECT_EQ(loaded->position(), layer->position());
    // Never set by this test, so it shows that the corner anchor from init holds after loading
    // too.
    EXPECT_EQ(loaded->anchorPoint(), (pf::Point{0, 0}));
    // The loaded layer must ask to be drawn, or its saved text would not appear.
    EXPECT_TRUE(loaded->needsDisplay());
}

TEST_F(TextLayerTest, ASavedBubbleComesBackWholeAndUpright) {
    // Two lines are used so that a lost flip or a changed stacking order would alter the picture.
    pf::Ref<pf::Layer> bubble = ZuTextLayer::textBubble("Hi\nthere", white(), {100, 150}, {200, 160}, false);
    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(bubble));
    auto* loaded = pf::as<pf::Layer>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->frame(), bubble->frame());
    EXPECT_EQ(innerOf(loaded)->transform(), innerOf(bubble)->transform());
    std::vector<ZuTextLayer*> lines = linesOf(loaded);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_NE(lines[0], nullptr);
    // Line layers run from the last line up, so the first one holds the end of the text.
    EXPECT_EQ(lines[0]->text()->str(), "there");
    // Each bubble gets its own root, so neither appears in the other's picture.
    auto rootBefore = screenLayer(200, 160), rootAfter = screenLayer(200, 160);
    rootBefore->addSublayer(bubble);
    rootAfter->addSublayer(loaded);
    pf::Compositor before(200, 160), after(200, 160);
    // Compares which rows hold ink, that is the vertical layout, and not the single pixels.
    EXPECT_EQ(rowsWithInk(before.render(*rootBefore)), rowsWithInk(after.render(*rootAfter)));
}

TEST_F(TextLayerTest, ASavedTextLayerWithoutTextShowsNoneInsteadOfStopping) {
    auto layer = pf::make<ZuTextLayer>();
    layer->init();
    // With an area the layer really would draw, which is the case that fails for a layer that was
    // never saved.
    layer->setBounds({{0, 0}, {40, 20}});
    pf::Ref<pf::Object> decoded;
    std::vector<std::string> log = logOf([&] { decoded = ZuDecode(ZuEncode(layer)); });
    auto* loaded = pf::as<ZuTextLayer>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    // Saving and loading together must report the lack of text exactly once.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no text"), std::string::npos);
    // An empty message means that displaying did not fail.
    EXPECT_EQ(failureOf([&] { loaded->displayIfNeeded(); }), "");
}

}  // namespace

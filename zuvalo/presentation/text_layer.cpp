/*
 * Measures, lays out and draws text in layers. textBubbles calls billboard for each text, and
 * billboard splits the text into lines, measures them and makes one ZuTextLayer per line; each of
 * these later draws itself in drawInContext from its own stored properties. Sizes flow back up: a
 * billboard's outer bounds tell textBubbles how far to move up for the next one. A layer needs
 * init or initWithCoder for usable properties, and a text before it is drawn.
 */
#include "zuvalo/presentation/text_layer.h"

#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/graphics/font.h"
#include "platform/graphics/transform.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/coder.h"
#include "platform/runtime/log.h"
#include "zuvalo/sprites/image_manager.h"
#include "zuvalo/foundation/checked_decode.h"

PF_DEFINE_CLASS(ZuTextLayer)

namespace {

// The font, size and spacing of speech bubbles; init uses the first two as defaults, while
// billboard takes its own values from the caller.
constexpr const char* kBubbleFont = "Helvetica";
constexpr int kBubbleFontSize = 18;
constexpr float kBubbleSpacing = 10.0f;
// Each line layer is this much larger than its text, both ways.
constexpr float kLinePadding = 10;
// The billboard's turn about the x axis, as the engine has always written it.
constexpr float kFlipAngle = 3.14f;

// The byte length of the newline character at `i`, or 0: LF, VT, FF, CR, NEL, LS and PS.
std::size_t newlineAt(const std::string& s, std::size_t i) {
    // Where char is signed, bytes from 0x80 up would be negative and never equal 0xc2 or 0xe2,
    // hence the cast.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x0a && c <= 0x0d) return 1;
    // NEL is the two UTF-8 bytes C2 85. The length test keeps a text that ends in C2 from being
    // read past its end.
    if (c == 0xc2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) return 2;
    // LS and PS are E2 80 A8 and E2 80 A9, which differ in the last byte only.
    if (c == 0xe2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) == 0xa8 || static_cast<unsigned char>(s[i + 2]) == 0xa9))
        return 3;
    return 0;
}

// The lines between newline characters; two newlines in a row give an empty line between them.
std::vector<std::string> splitLines(const std::string& text) {
    // CR and LF count separately, so "a\r\nb" gives "a", an empty line and "b".
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The step is left to the body, since a newline takes one to three bytes.
    for (std::size_t i = 0; i < text.size();) {
        if (std::size_t n = newlineAt(text, i)) {
            lines.push_back(text.substr(start, i - start));
            i += n;
            start = i;
        } else {
            // Moving by single bytes is fine in UTF-8: C2 and E2 only ever start a character, so
            // no match can begin inside one.
            ++i;
        }
    }
    // The rest after the last newline is always added. An empty text thus gives one empty line,
    // and "a\n" gives "a" and an empty line; the result is never empty.
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

pf::Size zuSizeWithFontNamed(const std::string& text, const std::string& fontName, float size) {
    return pf::Font(fontName, size).measure(text);
}

void ZuTextLayer::init() {
    fillColor_ = pf::Color::rgba(1, 1, 1);
    font_ = pf::str(kBubbleFont);
    showBackground_ = false;
    fontSize_ = kBubbleFontSize;
    textDrawingMode_ = 0;
    verticallyCentered_ = true;
    horizontallyCentered_ = true;
    setAnchorPoint({0, 0});
    setNeedsDisplay();
}

std::string ZuTextLayer::fontName() const { return font_ ? font_->str() : std::string(); }

void ZuTextLayer::setText(pf::String* text) {
    // This setter also asks for a redraw, which the plain property setters in the header do not.
    text_ = text;
    setNeedsDisplay();
}

void ZuTextLayer::drawInContext(pf::Canvas& canvas) {
    ZU_ASSERT(text_, "tried to draw nil text in ZuTextLayer");
    pf::Rect b = bounds();
    float w = b.size.width, h = b.size.height;
    if (showBackground_) {
        // Fetched on each draw. If no image comes back, the text is drawn without a background.
        pf::Ref<pf::Image> bubble = ZuImageManager::sharedInstance().createImageWithFilename(pf::str(kBubbleImageName));
        if (bubble) {
            // The clip is undone before the text is drawn, so it limits the bubble image only.
            canvas.save();
            canvas.clipToRect({{0, 0}, {w, h}});
            canvas.drawImage(*bubble, {{0, 0}, {w, h}});
            canvas.restore();
        }
    }
    pf::Font font(fontName(), static_cast<float>(fontSize_));
    pf::Size s = font.measure(text_->str());
    // A text 80 wide in a layer 200 wide starts at 100 - 40 = 60. A text wider than the layer gets
    // a negative x and sticks out equally on both sides.
    float x = horizontallyCentered_ ? w / 2 - s.width / 2 : 0;
    // The baseline depends on the font size and not on the measured height: with h = 40 and size
    // 18 it lies at 20 - 5.45 = 14.55.
    float y = verticallyCentered_ ? h / 2 - fontSize_ / 3.3f : fontSize_ / 3.3f;
    // Without a fill colour the canvas keeps the one it has.
    if (fillColor_) canvas.setFillColor(*fillColor_);
    canvas.drawTextBottomUp(text_->str(), {x, y}, font);
}

pf::Ref<pf::Layer> ZuTextLayer::billboard(const std::string& text, bool centered, const std::string& font,
                                          int fontSize, pf::Color* fontColor, float spacing, bool showBackground) {
    auto outer = pf::make<pf::Layer>();
    auto inner = pf::make<pf::Layer>();
    // The turn has to go around the middle of the inner layer, so that the flipped lines land on
    // the same area; the position set at the end matches this anchor.
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setTransform(pf::makeRotation(kFlipAngle, 1, 0, 0));
    outer->addSublayer(inner);

    std::vector<std::string> lines = splitLines(text);
    std::vector<pf::Size> sizes;
    float maxW = 0, total = 0;
    // All lines are measured before any layer is made, because each layer's width depends on the
    // widest line.
    for (const std::string& line : lines) {
        sizes.push_back(zuSizeWithFontNamed(line, font, static_cast<float>(fontSize)));
        maxW = std::max(maxW, sizes.back().width);
        total += sizes.back().height + spacing;
    }

    auto fontString = pf::str(font);
    float y = 0;
    // Runs from the last line to the first, as the flip reverses the vertical order. With two
    // lines of text height 20 and spacing 10, the last line sits at y = 0 and the first at 20 + 10
    // + 10 = 40, which the flip shows on top. Testing before the decrement keeps the unsigned
    // index from wrapping below 0.
    for (std::size_t i = lines.size(); i-- > 0;) {
        auto layer = pf::make<ZuTextLayer>();
        layer->init();
        pf::Size s{sizes[i].width + kLinePadding, sizes[i].height + kLinePadding};
        layer->setFont(fontString);
        layer->setFontSize(fontSize);
        // Every line gets the same width, so text centred within its own layer also lines up with
        // the other lines.
        layer->setBounds({{0, 0}, {maxW + spacing, s.height + spacing}});
        layer->setShowBackground(showBackground);
        if (centered) {
            layer->setAnchorPoint({0.5f, 0});
            layer->setPosition({maxW / 2, y});
        } else {
            layer->setAnchorPoint({0, 0});
            layer->setPosition({0, y});
        }
        y += s.height + spacing;
        layer->setText(pf::str(lines[i]));
        // This replaces the white from init even when the colour is null, in which case drawing
        // uses the canvas's current colour.
        layer->setFillColor(fontColor);
        layer->setHorizontallyCentered(centered);
        inner->addSublayer(layer);
    }

    pf::Rect innerBounds{{0, 0}, {maxW + spacing, total}};
    inner->setBounds(innerBounds);
    // The centre of the bounds, to go with the (0.5, 0.5) anchor; any other point would shift the
    // lines out of the outer layer.
    inner->setPosition({(maxW + spacing) / 2, total / 2});
    // The outer layer carries the size as well, because textBubbles reads it to stack the bubbles.
    outer->setBounds(innerBounds);
    return outer;
}

pf::Ref<pf::Array> ZuTextLayer::textBubbles(const pf::Array* texts, pf::Color* color, pf::Point start,
                                            pf::Size screenBounds, bool showBackground) {
    std::vector<pf::Ref<pf::Layer>> bubbles;  // last text first
    float y = start.y, maxW = 0;
    // A null array counts as no texts and gives an empty result.
    std::size_t count = texts ? texts->count() : 0;
    // Works upwards from the start point: with start.y = 200, a last bubble 50 high goes to 150
    // and one 30 high before it to 120.
    for (std::size_t i = count; i-- > 0;) {
        auto* text = pf::as<pf::String>(texts->objectAtIndex(i));
        ZU_ASSERT(text, "A speech bubble shows text, not %@", texts->objectAtIndex(i));
        pf::Ref<pf::Layer> bubble =
            billboard(text->str(), true, kBubbleFont, kBubbleFontSize, color, kBubbleSpacing, showBackground);
        // Subtracted first, as the anchor is on the y = 0 edge: the bubble then spans from the new
        // y to the old one.
        y -= bubble->bounds().size.height;
        bubble->setAnchorPoint({0.5f, 0});
        bubble->setPosition({start.x, y});
        bubbles.push_back(bubble);
        maxW = std::max(maxW, bubble->bounds().size.width);
    }

    // Half of the widest bubble decides for all, so the stack keeps one common centre line.
    float half = maxW / 2;
    auto moveAllToX = [&](float x) {
        for (const auto& bubble : bubbles) bubble->setPosition({x, bubble->position().y});
    };
    // With a widest bubble of 120, a start at x = 40 moves the stack to 60. On a screen 480 wide,
    // a start at 450 reaches 510 and moves it to 420. Both tests use the original start.x, and if
    // both hold, the second has the last word.
    if (start.x < half) moveAllToX(half);
    if (start.x + half > screenBounds.width) moveAllToX(screenBounds.width - half);
    // By now y is the smallest y of the stack. At y = -15 every bubble moves down by 15, which
    // keeps the distances between them.
    if (y < 0)
        for (const auto& bubble : bubbles) bubble->setPosition({bubble->position().x, bubble->position().y - y});

    // The bubbles were collected last to first, so reading them backwards restores the order of
    // the texts.
    std::vector<pf::Ref<pf::Object>> inTextOrder(bubbles.rbegin(), bubbles.rend());
    return pf::Array::withVector(std::move(inTextOrder));
}

pf::Ref<pf::Layer> ZuTextLayer::textBubble(const std::string& text, pf::Color* color, pf::Point start,
                                           pf::Size screenBounds, bool showBackground) {
    pf::Ref<pf::Array> one = textBubbles(pf::Array::of({pf::str(text)}), color, start, screenBounds, showBackground);
    // The cast holds because textBubbles puts only layers in its array, and one text gives exactly
    // one. The reference is made while the array still holds the layer.
    return pf::Ref<pf::Layer>(static_cast<pf::Layer*>(one->firstObject()));
}

void ZuTextLayer::encodeWithCoder(pf::Coder& coder) const {
    // The keys below are read back by name in initWithCoder, so a key changed on one side must
    // change on the other.
    pf::Layer::encodeWithCoder(coder);
    coder.encodeObject(text_, "text");
    coder.encodeObject(font_, "font");
    coder.encodeBool(showBackground_, "showBackground");
    coder.encodeInt(fontSize_, "fontSize");
    coder.encodeBool(verticallyCentered_, "verticallyCentered");
    coder.encodeBool(horizontallyCentered_, "horizontallyCentered");
    coder.encodeInt(textDrawingMode_, "textDrawingMode");
    coder.encodeObject(fillColor_, "fillColor");
    coder.encodeObject(strokeColor_, "strokeColor");
}

void ZuTextLayer::initWithCoder(pf::Coder& coder) {
    pf::Layer::initWithCoder(coder);
    text_ = ZuDecodeObjectOfClass<pf::String>(coder, "text");
    if (!text_) {
        // Drawing needs text: a save without any shows an empty line instead of stopping the game.
        pf::log("A saved text layer holds no text; it shows an empty line");
        text_ = pf::str("");
    }
    // A missing font stays null, and fontName then answers an empty name.
    font_ = ZuDecodeObjectOfClass<pf::String>(coder, "font");
    showBackground_ = coder.decodeBool("showBackground");
    fontSize_ = static_cast<int>(coder.decodeInt("fontSize"));
    verticallyCentered_ = coder.decodeBool("verticallyCentered");
    horizontallyCentered_ = coder.decodeBool("horizontallyCentered");
    textDrawingMode_ = static_cast<int>(coder.decodeInt("textDrawingMode"));
    fillColor_ = ZuDecodeObjectOfClass<pf::Color>(coder, "fillColor");
    strokeColor_ = ZuDecodeObjectOfClass<pf::Color>(coder, "strokeColor");
}

void ZuTextLayer::describe(pf::ClassBuilder<ZuTextLayer>& c) {
    // These field names are separate from the coder's keys: "m_text" here is saved as "text".
    c.field("m_text", &ZuTextLayer::text_)
        .field("m_fillColor", &ZuTextLayer::fillColor_)
        .field("m_strokeColor", &ZuTextLayer::strokeColor_)
        .field("m_font", &ZuTextLayer::font_)
        .field("showBackground", &ZuTextLayer::showBackground_)
        .field("m_fontSize", &ZuTextLayer::fontSize_)
        .field("m_textDrawingMode", &ZuTextLayer::textDrawingMode_)
        .field("m_verticallyCentered", &ZuTextLayer::verticallyCentered_)
        .field("m_horizontallyCentered", &ZuTextLayer::horizontallyCentered_)
        .op("init", &ZuTextLayer::init)
        .op("text", &ZuTextLayer::text)
        .op("setText:", &ZuTextLayer::setText)
        .op("fillColor", &ZuTextLayer::fillColor)
        .op("setFillColor:", &ZuTextLayer::setFillColor)
        .op("strokeColor", &ZuTextLayer::strokeColor)
        .op("setStrokeColor:", &ZuTextLayer::setStrokeColor)
        .op("font", &ZuTextLayer::font)
        .op("setFont:", &ZuTextLayer::setFont)
        .op("showBackground", &ZuTextLayer::showBackground)
        .op("setShowBackground:", &ZuTextLayer::setShowBackground)
        .op("fontSize", &ZuTextLayer::fontSize)
        .op("setFontSize:", &ZuTextLayer::setFontSize)
        .op("textDrawingMode", &ZuTextLayer::textDrawingMode)
        .op("setTextDrawingMode:", &ZuTextLayer::setTextDrawingMode)
        .op("verticallyCentered", &ZuTextLayer::verticallyCentered)
        .op("setVerticallyCentered:", &ZuTextLayer::setVerticallyCentered)
        .op("horizontallyCentered", &ZuTextLayer::horizontallyCentered)
        .op("setHorizontallyCentered:", &ZuTextLayer::setHorizontallyCentered)
        .classOp("billboard:textCentered:font:fontSize:fontColor:spacing:showBackground:",
                 [](const pf::Class&, std::string text, bool centered, std::string font, int fontSize,
                    pf::Color* color, float spacing, bool background) {
                     // Class operations receive the class first; the wrapper drops it, as the
                     // static function does not need it.
                     return billboard(text, centered, font, fontSize, color, spacing, background);
                 })
        .classOp("textBubbles:color:startingAt:screenBounds:showBackground:",
                 [](const pf::Class&, pf::Array* texts, pf::Color* color, pf::Point start, pf::Size screen,
                    bool background) { return textBubbles(texts, color, start, screen, background); })
        .classOp("textBubble:color:startingAt:screenBounds:showBackground:",
                 [](const pf::Class&, std::string text, pf::Color* color, pf::Point start, pf::Size screen,
                    bool background) { return textBubble(text, color, start, screen, background); });
}

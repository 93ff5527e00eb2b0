/*
 * Draws one line of text directly on the canvas. The setters and a layout only mark the view for
 * redrawing; the position is worked out in draw from the current bounds and the measured width.
 */
#include "platform/ui/label.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"

namespace pf {

PF_DEFINE_CLASS(Label)

void Label::describe(ClassBuilder<Label>& c) {
    c.fn("text", [](const Label& l) { return l.text(); })
        .fn("setText:", [](Label& l, std::string text) { l.setText(std::move(text)); })
        .op("textColor", &Label::textColor)
        .op("setTextColor:", &Label::setTextColor);
}

namespace {

// The baseline's distance below the middle of a line of text, as a share of the font size.
constexpr float kBaselineBelowMiddle = 0.35f;

}  // namespace

void Label::initWithFrame(Rect frame) {
    View::initWithFrame(frame);
    // Touches pass to the view behind the text, which lets a button receive those on its title.
    setUserInteractionEnabled(false);
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    setNeedsDisplay();
}

void Label::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void Label::setTextColor(Color* colour) {
    textColor_ = colour;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::draw(Canvas& canvas) {
    if (text_.empty()) return;
    Rect b = bounds();
    float width = font_.measure(text_).width;
    float x = b.minX();
    // In bounds 100 wide, a text of 60 starts at 20 centred and at 40 aligned right. A centred
    // text of 140 starts at -20 and is cut at both ends.
    if (alignment_ == TextAlignment::Center) x = b.midX() - width / 2;
    else if (alignment_ == TextAlignment::Right) x = b.maxX() - width;
    // Save and restore confine the clip and the fill colour to this label.
    canvas.save();
    canvas.clipToRect(b);
    canvas.setFillColor(textColor_ ? *textColor_ : *Color::rgba(0, 0, 0));
    canvas.drawText(text_, {x, b.midY() + font_.size() * kBaselineBelowMiddle}, font_);
    canvas.restore();
}

}  // namespace pf

#pragma once
// The text area of the tool's window: the lines the tool printed, in a monospaced font, scrolled
// so that the end of the text shows.

#include <string>
#include <string_view>

#include "platform/graphics/font.h"
#include "platform/ui/view.h"

class TracemontTextView : public pf::View {
    PF_OBJECT(TracemontTextView, pf::View)
public:
    TracemontTextView() = default;
    void initWithFrame(pf::Rect frame) override;

    const std::string& text() const { return text_; }
    // Appends at the end and scrolls it into view.
    void appendText(std::string_view text);
    // The lines that fit, ending with the last one.
    int firstVisibleLine() const;

    void layoutSubviews() override { setNeedsDisplay(); }
    void draw(pf::Canvas& canvas) override;

    static constexpr float kMargin = 4;
    static constexpr float kLineHeight = 15;

private:
    std::string text_;
    pf::Font font_{"Liberation Mono", 12};
};

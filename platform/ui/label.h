#pragma once
// A line of text drawn in a view: vertically centred, aligned left, centred or right, cut off
// where the view ends. Labels take no touches unless told to.

#include <string>

#include "platform/graphics/font.h"
#include "platform/ui/view.h"

namespace pf {

enum class TextAlignment { Left, Center, Right };

class Label : public View {
    PF_OBJECT(Label, View)
public:
    Label() = default;
    void initWithFrame(Rect frame) override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Helvetica at 17 points unless set.
    const Font& font() const { return font_; }
    void setFont(Font font);
    // None draws black.
    Color* textColor() const { return textColor_; }
    void setTextColor(Color* colour);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);

    void layoutSubviews() override { setNeedsDisplay(); }
    void draw(Canvas& canvas) override;

private:
    std::string text_;
    Font font_{"Helvetica", 17};
    Ref<Color> textColor_;
    TextAlignment alignment_ = TextAlignment::Left;

    static void describe(ClassBuilder<Label>& c);
};

}  // namespace pf

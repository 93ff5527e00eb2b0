#pragma once
// ZuTextLayer draws one line of text, optionally over the stretched speech-bubble image. Its
// class-level factories build the engine's multi-line texts: the billboard (lines stacked and
// centred, for the ribbon) and speech bubbles (billboards over the bubble image, stacked above a
// speaker and kept on screen).
//
// A line is drawn as it comes out in a y-up text space, mirrored about its baseline; a billboard
// turns its lines over about the x axis, which shows them upright and the first line on top.

#include <string>

#include "platform/layers/layer.h"
#include "platform/runtime/array.h"
#include "platform/runtime/string.h"

// The single-line size of the text in the named font and size.
pf::Size zuSizeWithFontNamed(const std::string& text, const std::string& fontName, float size);

class ZuTextLayer final : public pf::Layer {
    PF_OBJECT(ZuTextLayer, pf::Layer)
public:
    static constexpr const char* kBubbleImageName = "SpeechBubbleBackground_iPhone.png";

    ZuTextLayer() = default;

    // White Helvetica 18, centred both ways, anchored at (0, 0) and marked for drawing.
    void init();
    // Fails for a layer without text.
    void drawInContext(pf::Canvas& canvas) override;

    // Lines split at every newline character, stacked from the first line down. The outer layer
    // answered holds one flipped inner layer, which holds one text layer per line.
    static pf::Ref<pf::Layer> billboard(const std::string& text, bool centered, const std::string& font, int fontSize,
                                        pf::Color* fontColor, float spacing, bool showBackground);
    // One billboard per text (Helvetica 18, spacing 10), stacked upwards so that the last ends at
    // `start`, centred on start's x, then moved to lie inside the screen's width and below its top.
    // In the order of the texts.
    static pf::Ref<pf::Array> textBubbles(const pf::Array* texts, pf::Color* color, pf::Point start,
                                          pf::Size screenBounds, bool showBackground);
    static pf::Ref<pf::Layer> textBubble(const std::string& text, pf::Color* color, pf::Point start,
                                         pf::Size screenBounds, bool showBackground);

    pf::String* text() const { return text_.get(); }
    // Marks the layer for drawing.
    void setText(pf::String* text);
    pf::Color* fillColor() const { return fillColor_.get(); }
    void setFillColor(pf::Color* color) { fillColor_ = color; }
    // Kept and coded only.
    pf::Color* strokeColor() const { return strokeColor_.get(); }
    void setStrokeColor(pf::Color* color) { strokeColor_ = color; }
    pf::String* font() const { return font_.get(); }
    void setFont(pf::String* font) { font_ = font; }
    bool showBackground() const { return showBackground_; }
    void setShowBackground(bool show) { showBackground_ = show; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size; }
    // Kept and coded only: drawing always fills.
    int textDrawingMode() const { return textDrawingMode_; }
    void setTextDrawingMode(int mode) { textDrawingMode_ = mode; }
    bool verticallyCentered() const { return verticallyCentered_; }
    void setVerticallyCentered(bool centered) { verticallyCentered_ = centered; }
    bool horizontallyCentered() const { return horizontallyCentered_; }
    void setHorizontallyCentered(bool centered) { horizontallyCentered_ = centered; }

    // The layer's own coding, then the text's properties.
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;

private:
    // The font's name; empty for none.
    std::string fontName() const;

    pf::Ref<pf::String> text_;
    pf::Ref<pf::Color> fillColor_;
    pf::Ref<pf::Color> strokeColor_;
    pf::Ref<pf::String> font_;
    bool showBackground_ = false;
    int fontSize_ = 0;
    int textDrawingMode_ = 0;
    bool verticallyCentered_ = false;
    bool horizontallyCentered_ = false;
    static void describe(pf::ClassBuilder<ZuTextLayer>& c);
};

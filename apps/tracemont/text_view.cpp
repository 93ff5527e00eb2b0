/*
 * Keeps all the text in one string and splits it into lines again whenever it needs them.
 * Appending only extends the string and asks for a redraw; the scroll position is not stored but
 * worked out from the line count and the view's height, so it follows both.
 */
#include "apps/tracemont/text_view.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(TracemontTextView)

namespace {

// The lines of the text; the end of the last line ends the text, it does not begin a new line.
std::vector<std::string_view> linesOf(std::string_view text) {
    // The views point into the caller's text, which must stay unchanged while they are used.
    // "a\n\nb\n" gives "a", "" and "b"; empty text gives no lines.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

}  // namespace

void TracemontTextView::initWithFrame(pf::Rect frame) {
    View::initWithFrame(frame);
    setBackgroundColor(pf::Color::rgba(1, 1, 1));
}

void TracemontTextView::appendText(std::string_view text) {
    text_ += text;
    setNeedsDisplay();
}

int TracemontTextView::firstVisibleLine() const {
    // At a height of 98, (98 - 8) / 15 gives 6 lines, so 10 lines of text start at index 4. At
    // least one line counts as fitting, so a very low view still starts at the last line.
    int fitting = std::max(1, static_cast<int>((bounds().size.height - 2 * kMargin) / kLineHeight));
    int count = static_cast<int>(linesOf(text_).size());
    return std::max(0, count - fitting);
}

void TracemontTextView::draw(pf::Canvas& canvas) {
    std::vector<std::string_view> lines = linesOf(text_);
    canvas.save();
    canvas.clipToRect(bounds());
    canvas.setFillColor(*pf::Color::rgba(0, 0, 0));
    float baseline = kMargin + font_.size();
    for (std::size_t i = static_cast<std::size_t>(firstVisibleLine()); i < lines.size(); ++i) {
        canvas.drawText(lines[i], {kMargin, baseline}, font_);
        baseline += kLineHeight;
    }
    canvas.restore();
}

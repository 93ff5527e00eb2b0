/*
 * Creates the window's controls once and places those of the side panel again at each layout.
 * Positions are measured from the right edge of the bounds. Layout leaves the image view's frame
 * alone, because the delegate sizes that view to its image.
 */
#include "apps/tracemont/content_view.h"

#include <algorithm>

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(TracemontContentView)

namespace {

constexpr float kGap = 8;
constexpr float kLabelHeight = 20;
constexpr float kButtonHeight = 26;

}  // namespace

void TracemontContentView::initWithFrame(pf::Rect frame) {
    View::initWithFrame(frame);
    setBackgroundColor(pf::Color::rgba(0.93f, 0.93f, 0.93f));
    imageView_ = pf::makeView<TracemontImageView>(
        {{0, 0}, {std::max(0.0f, frame.size.width - kPanelWidth), frame.size.height}});
    pointerLabel_ = pf::makeView<pf::Label>({});
    pointerLabel_->setFont(pf::Font("Liberation Mono", 13));
    reloadButton_ = pf::Button::withTitle("Reload", {});
    gridButton_ = pf::Button::withTitle("Grid: off", {});
    for (pf::Button* b : {reloadButton_.get(), gridButton_.get()}) b->setBackgroundColor(pf::Color::rgba(1, 1, 1));
    textView_ = pf::makeView<TracemontTextView>({});
    for (pf::View* v : std::initializer_list<pf::View*>{imageView_, pointerLabel_, reloadButton_, gridButton_, textView_})
        addSubview(v);
    layoutSubviews();
}

void TracemontContentView::layoutSubviews() {
    // The text view is created last, so its presence shows that the other controls exist too; a
    // layout during the base initialisation stops here.
    if (!textView_) return;  // not yet initialised
    pf::Size size = bounds().size;
    // At a width of 800 the panel's contents start at 488 and are 304 wide; each button takes 148,
    // which puts the grid button at 644.
    float left = size.width - kPanelWidth + kGap;
    float inner = kPanelWidth - 2 * kGap;
    float half = (inner - kGap) / 2;
    pointerLabel_->setFrame({{left, kGap}, {inner, kLabelHeight}});
    float buttons = kGap + kLabelHeight + kGap;
    reloadButton_->setFrame({{left, buttons}, {half, kButtonHeight}});
    gridButton_->setFrame({{left + half + kGap, buttons}, {half, kButtonHeight}});
    // The text area starts at 70 and takes the remaining height, down to zero in a very low
    // window.
    float text = buttons + kButtonHeight + kGap;
    textView_->setFrame({{left, text}, {inner, std::max(0.0f, size.height - text - kGap)}});
}

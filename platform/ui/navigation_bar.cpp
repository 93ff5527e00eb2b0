/*
 * Shows a title and up to two buttons taken from the top item and the one beneath it. showItems
 * stores the items, and layoutSubviews reads their titles and buttons afresh, so layout updates
 * the content as well as the positions. A tap goes to the item's own button or, at the left end,
 * to the back action.
 */
#include "platform/ui/navigation_bar.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"

namespace pf {

PF_DEFINE_CLASS(NavigationBar)

void NavigationBar::describe(ClassBuilder<NavigationBar>& c) {
    // The end buttons perform these methods by name, so the names must match those given to
    // barButton.
    c.op("leftTapped", &NavigationBar::leftTapped).op("rightTapped", &NavigationBar::rightTapped);
}

namespace {

constexpr float kMargin = 6;
constexpr float kButtonHeight = 30;
constexpr float kButtonPadding = 12;
constexpr float kButtonFontSize = 13;

Ref<Button> barButton(Object* bar, const char* action) {
    // Starts empty and hidden; place gives it a title, a frame and its visibility.
    Ref<Button> b = makeView<Button>({});
    b->setBackgroundColor(Color::rgba(0.35f, 0.45f, 0.6f));
    b->titleLabel()->setFont(Font("Helvetica", kButtonFontSize));
    b->titleLabel()->setTextColor(Color::rgba(1, 1, 1));
    b->addTarget(bar, sel(action));
    b->setHidden(true);
    return b;
}

}  // namespace

void NavigationBar::initWithFrame(Rect frame) {
    View::initWithFrame(frame);
    setBackgroundColor(Color::rgba(0.55f, 0.64f, 0.76f));
    title_ = makeView<Label>({});
    title_->setTextAlignment(TextAlignment::Center);
    title_->setTextColor(Color::rgba(1, 1, 1));
    addSubview(title_);
    left_ = barButton(this, "leftTapped");
    right_ = barButton(this, "rightTapped");
    addSubview(left_);
    addSubview(right_);
}

void NavigationBar::showItems(NavigationItem* top, NavigationItem* beneath) {
    // The old item is unlinked before the new one is linked, so showing the same item again leaves
    // it linked to this bar.
    if (top_) top_->bar_ = nullptr;
    top_ = top;
    beneath_ = beneath;
    if (top_) top_->bar_ = this;
    layoutSubviews();
}

void NavigationBar::setBackAction(Object* target, Sel action) {
    backTarget_ = target;
    backAction_ = action;
}

void NavigationBar::place(Button& button, BarButtonItem* item, const std::string& title, bool atLeft) {
    // An item with an empty title still shows its button; only an empty title without an item
    // hides it.
    button.setHidden(!item && title.empty());
    if (button.isHidden()) return;
    button.setTitle(title);
    Rect b = bounds();
    // A title 40 wide makes a button of 64. At the right end of a bar 320 wide it starts at 250.
    float width = button.titleLabel()->font().measure(title).width + 2 * kButtonPadding;
    float x = atLeft ? b.minX() + kMargin : b.maxX() - kMargin - width;
    button.setFrame({{x, b.midY() - kButtonHeight / 2}, {width, kButtonHeight}});
}

void NavigationBar::layoutSubviews() {
    if (!title_) return;  // not yet initialised
    title_->setFrame(bounds());
    title_->setText(top_ ? top_->title() : "");
    BarButtonItem* leftItem = top_ ? top_->leftBarButtonItem() : nullptr;
    BarButtonItem* rightItem = top_ ? top_->rightBarButtonItem() : nullptr;
    // An empty string means no back button, since place then hides it. An item's own left button
    // takes precedence over this title.
    std::string back = !beneath_ ? "" : beneath_->title().empty() ? "Back" : beneath_->title();
    place(*left_, leftItem, leftItem ? leftItem->title() : back, true);
    place(*right_, rightItem, rightItem ? rightItem->title() : "", false);
}

void NavigationBar::leftTapped() {
    // The action may remove the bar from the screen, so it is held until the call returns.
    Ref<NavigationBar> keep(this);
    // Follows the same choice as layoutSubviews, so the tap does what the visible button says.
    if (BarButtonItem* item = top_ ? top_->leftBarButtonItem() : nullptr) {
        item->sendAction();
    } else if (beneath_) {
        Ref<Object> target = backTarget_.lock();
        if (target && !backAction_.isNull()) perform(target, backAction_, {this});
    }
}

void NavigationBar::rightTapped() {
    Ref<NavigationBar> keep(this);
    if (BarButtonItem* item = top_ ? top_->rightBarButtonItem() : nullptr) item->sendAction();
}

}  // namespace pf

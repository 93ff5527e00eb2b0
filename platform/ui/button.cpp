/*
 * Builds a button from a label for the title and a translucent layer for the pressed look. Touch
 * phases switch that layer on and off, and a touch that ends inside runs the stored target and
 * selector pairs. initWithFrame creates both parts, so it must run before the title or the
 * highlight is used.
 */
#include "platform/ui/button.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"
#include "platform/ui/view_animation.h"
#include "platform/ui/view_touch.h"

namespace pf {

PF_DEFINE_CLASS(Button)

void Button::describe(ClassBuilder<Button>& c) {
    c.fn("title", [](const Button& b) { return b.title(); })
        .fn("setTitle:", [](Button& b, std::string title) { b.setTitle(std::move(title)); })
        .op("titleLabel", &Button::titleLabel)
        .op("highlighted", &Button::isHighlighted)
        .op("addTarget:action:", &Button::addTarget)
        .op("sendActions", &Button::sendActions);
}

void Button::initWithFrame(Rect frame) {
    View::initWithFrame(frame);
    title_ = makeView<Label>({{0, 0}, frame.size});
    title_->setTextAlignment(TextAlignment::Center);
    addSubview(title_);
    shade_ = make<Layer>();
    shade_->setAnchorPoint({0, 0});
    shade_->setBackgroundColor(Color::rgba(0, 0, 0, 0.3f));
    shade_->setHidden(true);
    // Added after the label, so that the shade darkens the title as well as the background.
    layer()->addSublayer(shade_);
    layoutSubviews();
}

Ref<Button> Button::withTitle(std::string title, Rect frame) {
    Ref<Button> b = makeView<Button>(frame);
    b->setTitle(std::move(title));
    return b;
}

const std::string& Button::title() const { return title_->text(); }

void Button::setTitle(std::string title) { title_->setText(std::move(title)); }

void Button::addTarget(Object* target, Sel action) { actions_.push_back({target, action}); }

void Button::sendActions() {
    Ref<Button> keep(this);  // an action may take the button off the screen
    // The loop runs over a copy because an action may call addTarget, which can reallocate
    // actions_.
    std::vector<Action> actions = actions_;
    for (const Action& a : actions) {
        Ref<Object> target = a.target.lock();
        if (!target || a.selector.isNull()) continue;
        if (a.selector.argumentCount() == 0) perform(target, a.selector);
        else perform(target, a.selector, {this});
    }
}

void Button::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    shade_->setHidden(!highlighted);
}

bool Button::touchIsInside(const ViewTouch& touch) const { return pointInside(touch.locationInView(this)); }

void Button::touchesBegan(ViewTouch&) { setHighlighted(true); }

// Sliding off the button clears the highlight and sliding back restores it, as the touch stays
// with this view.
void Button::touchesMoved(ViewTouch& touch) { setHighlighted(touchIsInside(touch)); }

void Button::touchesEnded(ViewTouch& touch) {
    // The highlight goes before the actions run, so they see the button in its normal state.
    setHighlighted(false);
    if (touchIsInside(touch)) sendActions();
}

void Button::touchesCancelled(ViewTouch&) { setHighlighted(false); }

void Button::layoutSubviews() {
    if (!title_) return;  // not yet initialised
    Rect b = bounds();
    title_->setFrame(b);
    // Holds implicit animation off until the scope ends, so the shade takes the new frame at once
    // instead of drifting after the button.
    ImplicitAnimationsOff still;
    shade_->setFrame(b);
}

}  // namespace pf

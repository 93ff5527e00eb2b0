/*
 * Carries one touch to the views: create fixes the view, window and tap count, and update replaces
 * the phase, place and time.
 */
#include "platform/ui/view_touch.h"

#include "platform/runtime/builder.h"

namespace pf {

PF_DEFINE_CLASS(ViewTouch)

void ViewTouch::describe(ClassBuilder<ViewTouch>& c) {
    c.op("tapCount", &ViewTouch::tapCount)
        .op("timestamp", &ViewTouch::timestamp)
        .op("view", &ViewTouch::view)
        .op("window", &ViewTouch::window)
        .op("locationInView:", &ViewTouch::locationInView);
}

Ref<ViewTouch> ViewTouch::create(const Touch& touch, View* view, View* window) {
    auto t = make<ViewTouch>();
    t->view_ = view;
    t->window_ = window;
    t->tapCount_ = touch.tapCount;
    t->update(touch);
    return t;
}

void ViewTouch::update(const Touch& touch) {
    phase_ = touch.phase;
    location_ = touch.location;
    timestamp_ = touch.timestamp;
}

Point ViewTouch::locationInView(const View* view) const {
    if (!view || view == window_) return location_;
    // Converted on each request from the stored window point, so the answer follows a view that
    // moves or scrolls during the touch.
    return view->convertPointFromView(location_, window_);
}

}  // namespace pf

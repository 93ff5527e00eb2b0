#pragma once
// The touch that views receive: one finger (the mouse) from the moment it goes down until it lifts
// or is cancelled. It stays with the view it began in, wherever it moves.

#include "platform/sdl/events.h"
#include "platform/ui/view.h"

namespace pf {

class ViewTouch final : public Object {
    PF_OBJECT(ViewTouch, Object)
public:
    ViewTouch() = default;
    // A touch that began at the window point in the view.
    static Ref<ViewTouch> create(const Touch& touch, View* view, View* window);

    TouchPhase phase() const { return phase_; }
    // 2 for the second tap of a double tap; fixed when the touch begins.
    int tapCount() const { return tapCount_; }
    double timestamp() const { return timestamp_; }
    View* view() const { return view_; }
    View* window() const { return window_; }
    // Where the finger is, in the coordinates of the view (of the window when none).
    Point locationInView(const View* view) const;

    // Takes the next phase, place and time of the same touch.
    void update(const Touch& touch);

private:
    TouchPhase phase_ = TouchPhase::Began;
    Point location_;  // in the window
    int tapCount_ = 1;
    double timestamp_ = 0;
    Ref<View> view_;
    Ref<View> window_;

    static void describe(ClassBuilder<ViewTouch>& c);
};

}  // namespace pf

#pragma once
// The mouse is the finger: a left-button press, the moves while it is held and its release make one
// touch. Positions arrive in window pixels and leave in window points (divided by the scale).

#include <optional>

#include "platform/sdl/events.h"
#include "platform/sdl/tap_counter.h"

namespace pf {

class MouseTouches {
public:
    explicit MouseTouches(int scale = 1, TapLimits limits = {}) : scale_(scale), taps_(limits) {}

    // Each answers the touch to deliver, or none when the mouse is not in a touch.
    std::optional<Touch> press(int x, int y, double time);
    std::optional<Touch> move(int x, int y, double time);
    std::optional<Touch> release(int x, int y, double time);
    // The window lost the mouse (focus, grab or the window itself) while the button was held.
    std::optional<Touch> cancel(double time);

    bool isTouching() const { return touching_; }
    // Window pixels in window points.
    Point points(int x, int y) const;

private:
    Touch touch(TouchPhase phase, Point location, double time) const;

    int scale_;
    TapCounter taps_;
    bool touching_ = false;
    Point last_;
    int tapCount_ = 1;
};

}  // namespace pf

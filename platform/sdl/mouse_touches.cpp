/*
 * Turns button and motion calls into at most one touch at a time, while feeding the same positions
 * to the tap counter. The count is fixed at press and repeated in the later phases.
 */
#include "platform/sdl/mouse_touches.h"

namespace pf {

Point MouseTouches::points(int x, int y) const {
    return {float(x) / float(scale_), float(y) / float(scale_)};
}

Touch MouseTouches::touch(TouchPhase phase, Point location, double time) const {
    return Touch{phase, location, tapCount_, time};
}

std::optional<Touch> MouseTouches::press(int x, int y, double time) {
    if (touching_) return std::nullopt;
    touching_ = true;
    last_ = points(x, y);
    tapCount_ = taps_.began(last_, time);
    return touch(TouchPhase::Began, last_, time);
}

std::optional<Touch> MouseTouches::move(int x, int y, double time) {
    if (!touching_) return std::nullopt;
    const Point p = points(x, y);
    // Motion that stays on the same point is not reported.
    if (p == last_) return std::nullopt;
    last_ = p;
    taps_.moved(p);
    return touch(TouchPhase::Moved, p, time);
}

std::optional<Touch> MouseTouches::release(int x, int y, double time) {
    if (!touching_) return std::nullopt;
    touching_ = false;
    last_ = points(x, y);
    // The release position must reach the counter before ended, or a jump at the last moment would
    // still count as a tap.
    taps_.moved(last_);
    taps_.ended(time);
    return touch(TouchPhase::Ended, last_, time);
}

std::optional<Touch> MouseTouches::cancel(double time) {
    if (!touching_) return std::nullopt;
    touching_ = false;
    taps_.cancelled();
    // A cancel brings no position, so the last known one is used.
    return touch(TouchPhase::Cancelled, last_, time);
}

}  // namespace pf

/*
 * Remembers the last tap and compares each new press with it.
 */
#include "platform/sdl/tap_counter.h"

#include <cmath>

namespace pf {

bool TapCounter::near(Point a, Point b) const {
    return std::hypot(a.x - b.x, a.y - b.y) <= limits_.distance;
}

int TapCounter::began(Point location, double time) {
    // With the default limits, a press 0.3 s after a tap ended and 5 points away counts 2; after
    // 0.4 s it counts 1.
    const bool continues =
        hasLastTap_ && time - lastTapEnd_ <= limits_.interval && near(location, lastTapBegin_);
    count_ = continues ? lastTapCount_ + 1 : 1;
    begin_ = location;
    isTap_ = true;
    return count_;
}

void TapCounter::moved(Point location) {
    // Straying is final: coming back does not restore the tap.
    if (!near(location, begin_)) isTap_ = false;
}

void TapCounter::ended(double time) {
    hasLastTap_ = isTap_;
    lastTapBegin_ = begin_;
    lastTapEnd_ = time;
    lastTapCount_ = count_;
    isTap_ = false;
}

void TapCounter::cancelled() {
    hasLastTap_ = false;
    isTap_ = false;
}

}  // namespace pf

#pragma once
// Counts taps as a touch screen does: a press that begins within the interval after the previous tap
// ended, and near where that tap began, continues its count; any other press starts again at 1.
// A touch that strays farther than the distance from where it began, or is cancelled, is no tap.

#include "platform/graphics/geometry.h"

namespace pf {

struct TapLimits {
    double interval = 0.35;  // seconds from a tap's end to the next press
    float distance = 10;     // points, between the presses and within one tap
};

class TapCounter {
public:
    explicit TapCounter(TapLimits limits = {}) : limits_(limits) {}

    // Answers the new touch's tap count.
    int began(Point location, double time);
    void moved(Point location);
    void ended(double time);
    void cancelled();

private:
    bool near(Point a, Point b) const;

    TapLimits limits_;
    Point begin_;
    int count_ = 0;
    bool isTap_ = false;
    bool hasLastTap_ = false;
    Point lastTapBegin_;
    double lastTapEnd_ = 0;
    int lastTapCount_ = 0;
};

}  // namespace pf

/*
 * Keeps one deadline, the earliest time of the next refresh: take tests and advances it, and
 * presentedNothing pushes it back after a take.
 */
#include "platform/sdl/frame_pacer.h"

#include "platform/runtime/failure.h"

namespace pf {
namespace {
// With vsync, the shortest time between refreshes, in periods.
constexpr double kVsyncFloor = 0.9;
}  // namespace

FramePacer::FramePacer(double rate, bool vsync) : period_(1 / rate), vsync_(vsync) {
    ZU_ASSERT(rate > 0, "a display rate of %g Hz", rate);
}

bool FramePacer::take(double now) {
    if (started_ && now < next_) return false;
    if (vsync_)
        next_ = now + kVsyncFloor * period_;
    else
        next_ = started_ && now - next_ < period_ ? next_ + period_ : now + period_;
    started_ = true;
    return true;
}

void FramePacer::presentedNothing() {
    if (vsync_) next_ += (1 - kVsyncFloor) * period_;
}

}  // namespace pf

/*
 * Lets a configured number of seconds pass: activation fixes the end time, and ticks compare the
 * clock with it.
 */
#include "zuvalo/movement/wait_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/movement/behavior_config.h"

PF_DEFINE_CLASS(ZuWaitBehavior)
PF_DEFINE_CLASS(ZuActiveWaitBehavior)

void ZuWaitBehavior::describe(pf::ClassBuilder<ZuWaitBehavior>& c) {
    c.field("duration", &ZuWaitBehavior::duration_)
        .op("duration", &ZuWaitBehavior::duration)
        .op("setDuration:", &ZuWaitBehavior::setDuration);
}

void ZuActiveWaitBehavior::activate() {
    ZuActiveBehavior::activate();
    endTime_ = startTime() + zuConfigOf<ZuWaitBehavior>(*this).duration();
}

void ZuActiveWaitBehavior::tick(double time) {
    // The comparison is strict: after a start at 10 with duration 2, a tick at 12.0 still waits
    // and the next later one finishes.
    if (time > endTime_) didFinishUnlessRepeat(true);
}

void ZuActiveWaitBehavior::describe(pf::ClassBuilder<ZuActiveWaitBehavior>& c) {
    c.field("endTime", &ZuActiveWaitBehavior::endTime_)
        .op("endTime", &ZuActiveWaitBehavior::endTime);
}

#pragma once
// Waiting: does nothing for a time, then finishes.

#include "zuvalo/behaviors/behavior.h"

class ZuWaitBehavior final : public ZuBehavior {
    PF_OBJECT(ZuWaitBehavior, ZuBehavior)
public:
    ZuWaitBehavior() = default;

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }

private:
    double duration_ = 0;
    static void describe(pf::ClassBuilder<ZuWaitBehavior>& c);
};

class ZuActiveWaitBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveWaitBehavior, ZuActiveBehavior)
public:
    ZuActiveWaitBehavior() = default;

    void activate() override;
    // Finishes in the first round later than the end time.
    void tick(double time) override;

    double endTime() const { return endTime_; }

private:
    double endTime_ = 0;
    static void describe(pf::ClassBuilder<ZuActiveWaitBehavior>& c);
};

#pragma once
// A straight, timed move to a point. It waits while the room refuses the next position, lengthening
// its time by the wait, and gives up once it has stood longer than its stall limit.

#include "platform/graphics/geometry.h"
#include "zuvalo/behaviors/behavior.h"

class ZuLinearMoveBehavior final : public ZuBehavior {
    PF_OBJECT(ZuLinearMoveBehavior, ZuBehavior)
public:
    ZuLinearMoveBehavior() = default;

    // A stall limit of 0.1 s.
    void init() override;
    void initWithCGPointDuration(pf::Point destination, double seconds);

    pf::Point destinationPoint() const { return destinationPoint_; }
    void setDestinationPoint(pf::Point p) { destinationPoint_ = p; }
    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    double maxStall() const { return maxStall_; }
    void setMaxStall(double seconds) { maxStall_ = seconds; }

private:
    pf::Point destinationPoint_;
    double duration_ = 0;
    double maxStall_ = 0;
    static void describe(pf::ClassBuilder<ZuLinearMoveBehavior>& c);
};

class ZuActiveLinearMoveBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveLinearMoveBehavior, ZuActiveBehavior)
public:
    ZuActiveLinearMoveBehavior() = default;

    // Starts from where the item stands, with the configured time.
    void activate() override;
    // Moves to the point the time has reached, if the item's room allows it; finishes on arriving
    // exactly at the destination (successfully) or after standing too long (unsuccessfully).
    void tick(double time) override;

    pf::Point startPoint() const { return startPoint_; }
    double duration() const { return duration_; }
    // The game time at which the room first refused the move; 0 while moving.
    double stalledAt() const { return stalledAt_; }

private:
    pf::Point startPoint_;
    double duration_ = 0;
    double stalledAt_ = 0;
    static void describe(pf::ClassBuilder<ZuActiveLinearMoveBehavior>& c);
};

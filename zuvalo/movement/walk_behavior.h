#pragma once
// Walking: follows a path that the item's room finds to a destination, one straight leg (a linear
// move) at a time, showing the walking sprite of each leg's direction; a leg that stays blocked
// makes it plan again with the room's other items as obstacles. The approach is a walk to another
// item's approach point that succeeds only when it ends close enough to it.

#include "platform/graphics/geometry.h"
#include "zuvalo/behaviors/behavior.h"

class ZuWalkBehavior : public ZuBehavior {
    PF_OBJECT(ZuWalkBehavior, ZuBehavior)
public:
    ZuWalkBehavior() = default;

    // To (0, 0) at the item's own speed.
    void init() override;
    void initWithSpeedScaleFactor(double factor);
    void initWithDestinationSpeedScaleFactor(pf::Point destination, double factor);

    // In the room layer's coordinates.
    pf::Point destination() const { return destination_; }
    void setDestination(pf::Point p) { destination_ = p; }
    // Multiplies the walking sprite's speed, and is its animation's scale factor.
    double speedScaleFactor() const { return speedScaleFactor_; }
    void setSpeedScaleFactor(double factor) { speedScaleFactor_ = factor; }

private:
    pf::Point destination_;
    double speedScaleFactor_ = 0;
    static void describe(pf::ClassBuilder<ZuWalkBehavior>& c);
};

class ZuApproachBehavior final : public ZuWalkBehavior {
    PF_OBJECT(ZuApproachBehavior, ZuWalkBehavior)
public:
    ZuApproachBehavior() = default;

    ZuItem* targetItem() const { return targetItem_.get(); }
    void setTargetItem(ZuItem* item) { targetItem_ = item; }

private:
    pf::Ref<ZuItem> targetItem_;
    static void describe(pf::ClassBuilder<ZuApproachBehavior>& c);
};

class ZuActiveWalkBehavior : public ZuActiveBehavior, public ZuBehaviorOwner {
    PF_OBJECT(ZuActiveWalkBehavior, ZuActiveBehavior)
public:
    ZuActiveWalkBehavior() = default;
    // Its saved sub-behaviour runs for it.
    void initWithCoder(pf::Coder& coder) override;

    // Takes the destination from the description.
    void initWithConfigOwnerRepeat(pf::Object* config, pf::Object* owner, bool repeat) override;
    // Asks the room for a path from where the item stands (with the other items as obstacles when
    // includeAll is set) and starts its first leg.
    void findAndStartPathIncludingAll(bool includeAll);
    void activate() override;
    // An arrived walk stays as it is, even when repeating.
    void reset() override {}
    // Its legs move its own item.
    ZuItem* itemForBehavior(ZuActiveBehavior*) override { return item(); }
    // Starts the leg to the path's last point, skipping points where the item already stands; with
    // no point left the walk has arrived. Answers whether a leg was started.
    bool startWithNextPathNode();
    // A leg has arrived (take the next) or failed (plan again around the other items).
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;
    void tick(double time) override;
    // Releases the running leg; the item stays where it is.
    void didDetachFrom(pf::Object* owner) override;

    pf::Point destination() const { return destination_; }
    void setDestination(pf::Point p) { destination_ = p; }
    // Point values, the next point last.
    pf::MutableArray* path() const { return path_.get(); }
    void setPath(pf::MutableArray* path) { path_ = path; }
    ZuActiveBehavior* moveBehavior() const { return moveBehavior_.get(); }
    pf::Point startPoint() const { return startPoint_; }
    // The current leg's planned time.
    double duration() const { return duration_; }

private:
    pf::Point destination_;
    pf::Ref<ZuActiveBehavior> moveBehavior_;
    pf::Ref<pf::MutableArray> path_;
    pf::Point startPoint_;
    double duration_ = 0;
    static void describe(pf::ClassBuilder<ZuActiveWalkBehavior>& c);
};

class ZuActiveApproachBehavior final : public ZuActiveWalkBehavior {
    PF_OBJECT(ZuActiveApproachBehavior, ZuActiveWalkBehavior)
public:
    ZuActiveApproachBehavior() = default;

    // Walks to the target item's approach point. A target without an approach aspect has no such
    // point: the approach fails at once.
    void activate() override;
    // A walk that has arrived succeeds only close enough to the approach point.
    void didFinish(bool successful) override;
};

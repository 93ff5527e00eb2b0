#pragma once
// Walking an item to a point of its room along the way its path finder finds, at the speed of the
// item's current sprite times a factor, facing the way it goes when its state has a sprite group by
// degree. The room tests every step; a walk that stands refused for longer than a tenth of a second
// plans again from where it stands, around the room's other items. Moving reports collisions;
// arriving reports what the item stopped on.

#include "apps/demo/engine/behavior.h"
#include "apps/demo/engine/path_finder.h"

namespace demo {

class ZuWalkBehavior final : public ZuBehavior {
    PF_OBJECT(ZuWalkBehavior, ZuBehavior)
public:
    // Points a second when the sprite names no speed.
    static constexpr float kDefaultPixelsPerSecond = 100;

    ZuWalkBehavior() = default;

    // Refuses a factor that is not greater than 0.
    void initWithPathFinderDestinationSpeedScaleFactor(ZuPathFinder* finder, pf::Point destination, double factor);

    ZuPathFinder* pathFinder() const { return pathFinder_.get(); }
    pf::Point destination() const { return destination_; }
    double speedScaleFactor() const { return speedScaleFactor_; }

private:
    pf::Ref<ZuPathFinder> pathFinder_;
    pf::Point destination_;
    double speedScaleFactor_ = 0;
    static void describe(pf::ClassBuilder<ZuWalkBehavior>& c);
};

class ZuActiveWalkBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveWalkBehavior, ZuActiveBehavior)
public:
    // Seconds a step may stand refused before the walk plans again.
    static constexpr double kMaxStall = 0.1;

    ZuActiveWalkBehavior() = default;

    // Finds the way; with none the walk ends at once, unsuccessfully.
    void activate() override;
    void ongoingTick(double time) override;
    // Stops where the item is at the next round (a polite walk at once).
    void considerFinishing() override;

    pf::MutableArray* path() const { return path_.get(); }

private:
    // The way from where the item stands; false when there is none.
    bool findPath(bool includeAll);
    void arrive(bool successful);
    void face(ZuItem& item, pf::Point from, pf::Point to);

    pf::Ref<pf::MutableArray> path_;
    int nextIndex_ = 0;
    double lastTime_ = 0;
    bool stopRequested_ = false;
    bool isStalled_ = false;
    double stalledAt_ = 0;
    static void describe(pf::ClassBuilder<ZuActiveWalkBehavior>& c);
};

}  // namespace demo

#pragma once
// Lets a moving item notice the hot spots of its container: each move that enters or leaves a hot
// spot dispatches an entered or exited event, named by the hot spot's mode and the heading of the move,
// with the hot-spot item as target and the moving item as source.

#include <vector>

#include "platform/graphics/geometry.h"
#include "zuvalo/world/aspect.h"
#include "zuvalo/world/item.h"

class ZuCollisionAspect final : public ZuAspect {
    PF_OBJECT(ZuCollisionAspect, ZuAspect)
public:
    ZuCollisionAspect() = default;

    // The observed stamp is not saved; the hot spots and the point of the last check are, so a
    // loaded game does not enter them again.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // After a move: the entries of the move, then its exits.
    void tick(double time) override;
    // The hot-spot items of the item's container, in list order, whose sprites hold the point of
    // the container's layer; the item itself never.
    pf::Ref<pf::MutableArray> findCurrentCollisionsAt(pf::Point p) const;

    pf::Array* currentPassThroughCollisions() const { return currentPassThroughCollisions_.get(); }
    void setCurrentPassThroughCollisions(pf::Array* items) { currentPassThroughCollisions_ = items; }
    pf::Point currentPoint() const { return currentPoint_; }
    void setCurrentPoint(pf::Point p) { currentPoint_ = p; }

private:
    // Dispatches the event of each hot-spot item in `items` that `others` lacks.
    void dispatchFor(const std::vector<pf::Ref<ZuItem>>& items, const std::vector<pf::Ref<ZuItem>>& others,
                     bool entering, int heading);

    double PositionObserved_ = 0;
    pf::Ref<pf::Array> currentPassThroughCollisions_;
    pf::Point currentPoint_;
    static void describe(pf::ClassBuilder<ZuCollisionAspect>& c);
};

// The item's collision aspect, or none.
ZuCollisionAspect* zuCollision(const ZuItem& item);

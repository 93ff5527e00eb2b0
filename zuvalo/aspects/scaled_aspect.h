#pragma once
// Makes a moving item follow the walkable area under it: whenever the item moves or changes
// container it looks the area up, sizes the item's picture by the area's depth scale and, when
// asked, turns the picture with the item's heading.

#include "zuvalo/aspects/walkable_area_aspect.h"
#include "zuvalo/world/item.h"

class ZuScaledAspect final : public ZuAspect {
    PF_OBJECT(ZuScaledAspect, ZuAspect)
public:
    ZuScaledAspect() = default;

    // The observed stamps are not saved: the first round after loading looks the area up again.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    void tick(double time) override;

    ZuWalkableAreaAspect* currentWalkableArea() const { return currentWalkableArea_.get(); }
    void setCurrentWalkableArea(ZuWalkableAreaAspect* area) { currentWalkableArea_ = area; }
    float scaleFactor() const { return scaleFactor_; }
    void setScaleFactor(float factor) { scaleFactor_ = factor; }

private:
    double PositionObserved_ = 0;
    double containedObserved_ = 0;
    pf::Ref<ZuWalkableAreaAspect> currentWalkableArea_;
    float scaleFactor_ = 0;
    bool autoRotate_ = false;  // set by key only
    static void describe(pf::ClassBuilder<ZuScaledAspect>& c);
};

// The scale factor of the item's scaled aspect, or 1 when it has none.
float zuScaleFactor(const ZuItem& item);

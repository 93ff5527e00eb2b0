/*
 * Two stamps, one for the item's position and one for its containment, decide whether a round has
 * work to do. If either has changed, the room is asked for the walkable area under the item, and
 * that area's scale goes to the sprite aspect. Without an area the stamps are put back, so the
 * lookup repeats each round until one is found.
 */
#include "zuvalo/aspects/scaled_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"

PF_DEFINE_CLASS(ZuScaledAspect)

float zuScaleFactor(const ZuItem& item) {
    ZuScaledAspect* scaled = item.aspect<ZuScaledAspect>();
    return scaled ? scaled->scaleFactor() : 1.0f;
}

void ZuScaledAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("PositionObserved"));
    keys->removeObject(pf::str("containedObserved"));
}

void ZuScaledAspect::tick(double) {
    pf::Ref<ZuItem> owner(item());
    if (!owner) return;
    // Kept before ifChangedFunc overwrites them, for the branch that finds no area.
    const double positionSeen = PositionObserved_;
    const double containedSeen = containedObserved_;
    ZuPositionAspect* position = zuPosition(*owner);
    // Both tests run, so that each advances its stamp.
    bool moved = ifChangedFunc(position, PositionObserved_) != nullptr;
    bool carried = ifChangedFunc(zuContained(*owner), containedObserved_) != nullptr;
    if (!moved && !carried) return;

    setDirty();
    pf::Point point = position->point();
    ZuSpriteAspect* sprite = ZuSpriteAspect::of(*owner);
    ZuContainerAspect* container = zuContainerOf(*owner);
    if (!container) {
        // In no container there is no area to follow, so the picture is shown at full size and
        // upright.
        currentWalkableArea_ = nullptr;
        sprite->setScaleRotation(1.0f, 0.0f);
        return;
    }
    // The container must be a room here, as zuAsRoom asserts. The last area serves as the hint,
    // which keeps the item on it where areas overlap.
    pf::Ref<ZuWalkableAreaAspect> area(zuAsRoom(container)->topWalkableAreaAtPointHint(point, currentWalkableArea_));
    // A loaded game may put the item where its area's frame does not reach (the frame and the hit
    // test disagree): no scale there, as off any area.
    if (area && !area->scalesAtPoint(point)) area = nullptr;
    if (!area) {
        pf::log("%@: No walkable area found.  Should not happen except during initialization.", owner.get());
        // With the old stamps back, the next round sees a change again even if the item stands
        // still. Otherwise it would stay at scale 0 until it moved.
        PositionObserved_ = positionSeen;
        containedObserved_ = containedSeen;
        // Scale 0 shrinks the picture to nothing. The remembered area is kept and is still the
        // hint next time.
        sprite->setScaleRotation(0.0f, 0.0f);
        return;
    }
    // The heading is passed on in degrees, and setScaleRotation converts it.
    float rotation = autoRotate_ ? static_cast<float>(position->orientation()) : 0.0f;
    scaleFactor_ = area->scaleAtPoint(point);
    sprite->setScaleRotation(scaleFactor_, rotation);
    // ZuSpriteAspect::playSoundForFrame reads this area to choose the item's sounds.
    currentWalkableArea_ = area;
}

// The two stamp keys must stay spelled as in adjustEncodeKeyList, which removes them by name.
void ZuScaledAspect::describe(pf::ClassBuilder<ZuScaledAspect>& c) {
    c.field("PositionObserved", &ZuScaledAspect::PositionObserved_)
        .field("containedObserved", &ZuScaledAspect::containedObserved_)
        .field("currentWalkableArea", &ZuScaledAspect::currentWalkableArea_)
        .field("scaleFactor", &ZuScaledAspect::scaleFactor_)
        .field("autoRotate", &ZuScaledAspect::autoRotate_)
        .classOp("adjustEncodeKeyList:", &ZuScaledAspect::adjustEncodeKeyList)
        .op("currentWalkableArea", &ZuScaledAspect::currentWalkableArea)
        .op("setCurrentWalkableArea:", &ZuScaledAspect::setCurrentWalkableArea)
        .op("scaleFactor", &ZuScaledAspect::scaleFactor)
        .op("setScaleFactor:", &ZuScaledAspect::setScaleFactor);
}

/*
 * Turns a point's height within the area's sprite frame into a depth scale. Both queries measure
 * the frame through one helper, so the point must be in the same layer as that frame. scaleAtPoint
 * asserts the conditions that scalesAtPoint only tests, so a caller unsure of its point asks
 * scalesAtPoint first.
 */
#include "zuvalo/aspects/walkable_area_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/sprite_aspect.h"

PF_DEFINE_CLASS(ZuWalkableAreaAspect)

namespace {

// The area's sprite frame in the layer of the room that holds it; outside a room, in its own layer.
pf::Rect frameInRoomLayer(ZuItem& area) {
    ZuContainerAspect* room = zuContainerOf(area);
    ZuItem* roomItem = room ? room->item() : nullptr;
    ZuSpriteAspect* sprite = ZuSpriteAspect::of(area);
    // The frame is zero when the area has no current sprite or the room has no layer, so both
    // callers check the height before they divide by it.
    return roomItem ? sprite->frameInLayer(zuSpriteLayer(*roomItem)) : sprite->frameInItemLayer();
}

}  // namespace

void ZuWalkableAreaAspect::init() {
    ZuAspect::init();
    setBackScale(1.0f);
    setFrontScale(1.0f);
    setSoundKey(pf::str("normal"));
}

float ZuWalkableAreaAspect::scaleAtPoint(pf::Point p) const {
    ZuItem* area = item();
    ZU_ASSERT(area, "%@ belongs to no item", this);
    pf::Rect frame = frameInRoomLayer(*area);
    ZU_ASSERT(frame.size.height > 0, "empty content bounds for walkable area");
    float t = (p.y - frame.origin.y) / frame.size.height;
    ZU_ASSERT(t >= 0 && t <= 1, "point out of walkable area");
    // With back scale 0.5, front scale 1 and a frame from y 100 to 300, a point at y 250 has t =
    // 0.75 and scale 0.875.
    return backScale_ + (frontScale_ - backScale_) * t;
}

bool ZuWalkableAreaAspect::scalesAtPoint(pf::Point p) const {
    ZuItem* area = item();
    if (!area) return false;
    pf::Rect frame = frameInRoomLayer(*area);
    // Written as a negation so that a NaN height is turned away along with zero.
    if (!(frame.size.height > 0)) return false;
    float t = (p.y - frame.origin.y) / frame.size.height;
    return t >= 0 && t <= 1;
}

void ZuWalkableAreaAspect::describe(pf::ClassBuilder<ZuWalkableAreaAspect>& c) {
    c.field("backScale", &ZuWalkableAreaAspect::backScale_)
        .field("frontScale", &ZuWalkableAreaAspect::frontScale_)
        .field("soundKey", &ZuWalkableAreaAspect::soundKey_)
        .op("scaleAtPoint:", &ZuWalkableAreaAspect::scaleAtPoint)
        .op("backScale", &ZuWalkableAreaAspect::backScale)
        .op("setBackScale:", &ZuWalkableAreaAspect::setBackScale)
        .op("frontScale", &ZuWalkableAreaAspect::frontScale)
        .op("setFrontScale:", &ZuWalkableAreaAspect::setFrontScale)
        .op("soundKey", &ZuWalkableAreaAspect::soundKey)
        .op("setSoundKey:", &ZuWalkableAreaAspect::setSoundKey);
}

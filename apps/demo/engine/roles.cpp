/*
 * Gives each kind of role its starting values, its small calculations and its description for the
 * runtime. Most roles are just settings that other code reads; some also answer questions from
 * their item's present state, such as the scale at a point, the spot to walk to or whether a line
 * stays inside an area. The draggable differs in having a life cycle: a layer exists from the
 * start of a drag to its end. Nothing is cached from the item, so answers follow it as it moves or
 * changes sprite.
 */
#include "apps/demo/engine/roles.h"

#include <cmath>

#include "apps/demo/engine/item.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/point_math.h"

namespace demo {

PF_DEFINE_CLASS(ZuCollisionRole)
PF_DEFINE_CLASS(ZuPortalRole)
PF_DEFINE_CLASS(ZuWalkableAreaRole)
PF_DEFINE_CLASS(ZuDraggable)
PF_DEFINE_CLASS(ZuUsableRole)
PF_DEFINE_CLASS(ZuViewShiftRole)
PF_DEFINE_CLASS(ZuApproachRole)
PF_DEFINE_CLASS(ZuRoomRole)
PF_DEFINE_CLASS(ZuChattyRole)

namespace {

// Makes a new string with the same text, so a later change to the caller's string does not reach
// the role. Null stays null, which lets a name be cleared.
pf::Ref<pf::String> copied(pf::String* s) { return s ? pf::str(s->str()) : nullptr; }

}  // namespace

void ZuCollisionRole::initWithItem(ZuItem* item) {
    // The base sets the item, then the defaults follow. The method is virtual, so a role declared
    // through a stack, or set up by init with no item, gets the same defaults.
    ZuRole::initWithItem(item);
    collideWithOthers_ = true;
}

void ZuCollisionRole::describe(pf::ClassBuilder<ZuCollisionRole>& c) {
    c.field("collideWhenEnteringOrExiting", &ZuCollisionRole::collideWhenEnteringOrExiting_)
        .field("collideWhenStoppedOn", &ZuCollisionRole::collideWhenStoppedOn_)
        .field("collideWithOthers", &ZuCollisionRole::collideWithOthers_)
        .op("collideWhenEnteringOrExiting", &ZuCollisionRole::collideWhenEnteringOrExiting)
        .op("setCollideWhenEnteringOrExiting:", &ZuCollisionRole::setCollideWhenEnteringOrExiting)
        .op("collideWhenStoppedOn", &ZuCollisionRole::collideWhenStoppedOn)
        .op("setCollideWhenStoppedOn:", &ZuCollisionRole::setCollideWhenStoppedOn)
        .op("collideWithOthers", &ZuCollisionRole::collideWithOthers)
        .op("setCollideWithOthers:", &ZuCollisionRole::setCollideWithOthers);
}

void ZuPortalRole::initWithItem(ZuItem* item) {
    ZuRole::initWithItem(item);
    enabled_ = true;
}

void ZuPortalRole::describe(pf::ClassBuilder<ZuPortalRole>& c) {
    // The two name setters go through copied when called by the runtime; the points and the flag
    // are registered directly.
    c.field("enabled", &ZuPortalRole::enabled_)
        .field("destinationName", &ZuPortalRole::destinationName_)
        .field("destinationPoint", &ZuPortalRole::destinationPoint_)
        .field("destinationViewOriginName", &ZuPortalRole::destinationViewOriginName_)
        .op("enabled", &ZuPortalRole::enabled)
        .op("setEnabled:", &ZuPortalRole::setEnabled)
        .fn("setDestinationName:", [](ZuPortalRole& r, pf::String* s) { r.setDestinationName(copied(s)); })
        .op("destinationName", &ZuPortalRole::destinationName)
        .op("destinationPoint", &ZuPortalRole::destinationPoint)
        .op("setDestinationPoint:", &ZuPortalRole::setDestinationPoint)
        .op("destinationViewOriginName", &ZuPortalRole::destinationViewOriginName)
        .fn("setDestinationViewOriginName:",
            [](ZuPortalRole& r, pf::String* s) { r.setDestinationViewOriginName(copied(s)); });
}

void ZuWalkableAreaRole::initWithItem(ZuItem* item) {
    ZuRole::initWithItem(item);
    // With both scales at 1 an item keeps its size over the whole area until one of them is set.
    backScale_ = 1.0f;
    frontScale_ = 1.0f;
}

float ZuWalkableAreaRole::scaleAtPoint(pf::Point p) const {
    ZuSprite* sprite = item() ? item()->currentSprite() : nullptr;
    // A role without an item or sprite gets an empty rect, which the height check below turns into
    // a failure before anything is divided by it.
    pf::Rect b = sprite ? sprite->contentBounds() : pf::Rect{};
    ZU_ASSERT(!std::isnan(b.size.height) && b.size.height > 0, "empty content bounds for walkable area");
    // The fraction of the height from the area's top edge: 0 there gives backScale, 1 at the far
    // edge gives frontScale. With bounds from y 100, height 200, and scales 0.5 and 1, a point at
    // y 150 has t 0.25 and scale 0.625. Just y counts; the point must be in the same coordinates
    // as the sprite's content bounds.
    float t = (p.y - b.origin.y) / b.size.height;
    ZU_ASSERT(!std::isnan(t) && t >= 0 && t <= 1, "point out of walkable area");
    return backScale_ + (frontScale_ - backScale_) * t;
}

bool ZuWalkableAreaRole::containsOpaqueLineFromTo(pf::Point from, pf::Point to) const {
    ZuSprite* sprite = item() ? item()->currentSprite() : nullptr;
    // Without an item or a sprite the answer is false, which makes the path finder go on to its
    // search. The ends are passed on unchanged, so the caller converts them to the area's
    // coordinates first.
    return sprite && sprite->containsOpaqueLineFromTo(from, to);
}

void ZuWalkableAreaRole::describe(pf::ClassBuilder<ZuWalkableAreaRole>& c) {
    c.field("backScale", &ZuWalkableAreaRole::backScale_)
        .field("frontScale", &ZuWalkableAreaRole::frontScale_)
        .op("backScale", &ZuWalkableAreaRole::backScale)
        .op("setBackScale:", &ZuWalkableAreaRole::setBackScale)
        .op("frontScale", &ZuWalkableAreaRole::frontScale)
        .op("setFrontScale:", &ZuWalkableAreaRole::setFrontScale)
        .op("scaleAtPoint:", &ZuWalkableAreaRole::scaleAtPoint)
        .op("containsOpaqueLineFrom:to:", &ZuWalkableAreaRole::containsOpaqueLineFromTo);
}

void ZuDraggable::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    // The layer exists just for a drag and is built anew by startDrag, so it is not saved. It is a
    // described field, and is taken out after the base class has adjusted the list.
    keys->removeObject(pf::str("layer"));
}

ZuWrapLayer* ZuDraggable::startDrag() {
    // A second call during a drag returns the same layer, so sprite and opacity are read once,
    // when the drag starts. Without a sprite layer the wrapper stays empty. The draggable owns the
    // result, and the caller's pointer is good until endDrag unless it takes a reference.
    if (!layer_) {
        layer_ = pf::make<ZuWrapLayer>();
        if (sprite_ && sprite_->layer()) layer_->addWrappedLayer(sprite_->layer());
        layer_->setOpacity(opacity_);
    }
    return layer_.get();
}

void ZuDraggable::endDrag() {
    if (!layer_) return;
    // The field is emptied first, so a nested endDrag returns at once and a new drag gets a fresh
    // layer. The local reference keeps the old one alive while it lets go of the sprite's layer
    // and leaves its superlayer.
    pf::Ref<ZuWrapLayer> layer = std::exchange(layer_, nullptr);
    layer->removeWrappedLayer();
    layer->removeFromSuperlayer();
}

void ZuDraggable::describe(pf::ClassBuilder<ZuDraggable>& c) {
    c.field("sprite", &ZuDraggable::sprite_)
        .field("opacity", &ZuDraggable::opacity_)
        .field("layer", &ZuDraggable::layer_)
        .classOp("adjustEncodeKeyList:", &ZuDraggable::adjustEncodeKeyList)
        .op("init", &ZuDraggable::init)
        .op("startDrag", &ZuDraggable::startDrag)
        .op("endDrag", &ZuDraggable::endDrag)
        .op("sprite", &ZuDraggable::sprite)
        .op("setSprite:", &ZuDraggable::setSprite)
        .op("opacity", &ZuDraggable::opacity)
        .op("setOpacity:", &ZuDraggable::setOpacity)
        .op("layer", &ZuDraggable::layer);
}

void ZuUsableRole::describe(pf::ClassBuilder<ZuUsableRole>& c) {
    c.field("canBeUsedAlone", &ZuUsableRole::canBeUsedAlone_)
        .field("canBeUsedAsDragTarget", &ZuUsableRole::canBeUsedAsDragTarget_)
        .field("draggable", &ZuUsableRole::draggable_)
        .op("canBeUsedAlone", &ZuUsableRole::canBeUsedAlone)
        .op("setCanBeUsedAlone:", &ZuUsableRole::setCanBeUsedAlone)
        .op("canBeUsedAsDragTarget", &ZuUsableRole::canBeUsedAsDragTarget)
        .op("setCanBeUsedAsDragTarget:", &ZuUsableRole::setCanBeUsedAsDragTarget)
        .op("draggable", &ZuUsableRole::draggable)
        .op("setDraggable:", &ZuUsableRole::setDraggable);
}

pf::String* zuOriginNameWhenExitingWithAngle(int angle, bool horizontalDivider, pf::String* left, pf::String* right) {
    // The angle must already be brought into 0 to 359; 360 and negative angles fail.
    ZU_ASSERT(angle >= 0 && angle <= 359, "Invalid angle: %d", angle);
    // With a horizontal divider 0 to 179 gives right and 180 to 359 left. Otherwise 0 to 90 and
    // 270 to 359 give right and 91 to 269 left, so 135 is right in the first case and left in the
    // second. A name that was not set comes back as null.
    if (horizontalDivider) return angle <= 179 ? right : left;
    return angle <= 90 || angle >= 270 ? right : left;
}

pf::String* ZuViewShiftRole::originNameWhenExitingWithAngle(int angle) const {
    return zuOriginNameWhenExitingWithAngle(angle, horizontalDivider_, originNameLeft_, originNameRight_);
}

void ZuViewShiftRole::describe(pf::ClassBuilder<ZuViewShiftRole>& c) {
    c.field("horizontalDivider", &ZuViewShiftRole::horizontalDivider_)
        .field("originNameLeft", &ZuViewShiftRole::originNameLeft_)
        .field("originNameRight", &ZuViewShiftRole::originNameRight_)
        .op("horizontalDivider", &ZuViewShiftRole::horizontalDivider)
        .op("setHorizontalDivider:", &ZuViewShiftRole::setHorizontalDivider)
        .op("originNameLeft", &ZuViewShiftRole::originNameLeft)
        .fn("setOriginNameLeft:", [](ZuViewShiftRole& r, pf::String* s) { r.setOriginNameLeft(copied(s)); })
        .op("originNameRight", &ZuViewShiftRole::originNameRight)
        .fn("setOriginNameRight:", [](ZuViewShiftRole& r, pf::String* s) { r.setOriginNameRight(copied(s)); })
        .op("originNameWhenExitingWithAngle:", &ZuViewShiftRole::originNameWhenExitingWithAngle);
}

void ZuApproachRole::initWithItem(ZuItem* item) {
    ZuRole::initWithItem(item);
    // With no offset the destination is the item's own position.
    offset_ = {0, 0};
    requiredRadius_ = 10.0;
}

pf::Point ZuApproachRole::destination() const {
    // Read at each call, so the destination moves with the item. Without an item the offset counts
    // from (0, 0).
    pf::Point at = item() ? item()->position() : pf::Point{};
    return {at.x + offset_.x, at.y + offset_.y};
}

bool ZuApproachRole::sufficientlyClose(pf::Point p) const {
    // A distance equal to the radius is close enough. For an item at (100,50) with offset (0,20)
    // and radius 10, the point (106,78) is exactly 10 from (100,70) and passes, while (107,78), at
    // about 10.6, does not. Narrowing to float keeps a tiny rounding excess from failing a point
    // on the edge.
    return static_cast<float>(ZuGetDistance(p, destination())) <= requiredRadius_;
}

void ZuApproachRole::describe(pf::ClassBuilder<ZuApproachRole>& c) {
    c.field("offset", &ZuApproachRole::offset_)
        .field("requiredRadius", &ZuApproachRole::requiredRadius_)
        .op("offset", &ZuApproachRole::offset)
        .op("setOffset:", &ZuApproachRole::setOffset)
        .op("requiredRadius", &ZuApproachRole::requiredRadius)
        .op("setRequiredRadius:", &ZuApproachRole::setRequiredRadius)
        .op("destination", &ZuApproachRole::destination)
        .op("sufficientlyClose:", &ZuApproachRole::sufficientlyClose);
}

pf::Point ZuRoomRole::viewOriginWithName(pf::String* name) const {
    // A missing dictionary, a null name, an unknown name and a value that is not a point all end
    // in the same failure, so no default origin is returned.
    auto* value = viewOrigins_ && name ? pf::as<pf::Value>(viewOrigins_->objectForKey(name)) : nullptr;
    ZU_ASSERT(value && value->holdsPoint(), "No view point named %@", name);
    return value->pointValue();
}

void ZuRoomRole::setViewOrigins(pf::Dictionary* origins) {
    // Keeps a copy, so entries the caller adds to its dictionary later do not appear here; null
    // clears the origins.
    viewOrigins_ = origins ? pf::Ref<pf::Dictionary>(pf::as<pf::Dictionary>(origins->copy().get())) : nullptr;
}

void ZuRoomRole::describe(pf::ClassBuilder<ZuRoomRole>& c) {
    // The path search that the finder borrows from this role is not among the described fields.
    c.field("viewOrigins", &ZuRoomRole::viewOrigins_)
        .field("topDown", &ZuRoomRole::topDown_)
        .op("viewOrigins", &ZuRoomRole::viewOrigins)
        .op("setViewOrigins:", &ZuRoomRole::setViewOrigins)
        .op("topDown", &ZuRoomRole::topDown)
        .op("setTopDown:", &ZuRoomRole::setTopDown)
        .op("didBecomeInactive", &ZuRoomRole::didBecomeInactive)
        .op("viewOriginWithName:", &ZuRoomRole::viewOriginWithName);
}

void ZuChattyRole::describe(pf::ClassBuilder<ZuChattyRole>& c) {
    c.field("textColor", &ZuChattyRole::textColor_)
        .op("textColor", &ZuChattyRole::textColor)
        .op("setTextColor:", &ZuChattyRole::setTextColor);
}

}  // namespace demo

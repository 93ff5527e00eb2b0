#pragma once
// The eight roles of the earlier generation and the draggable image of the usable role.

#include "apps/demo/engine/role.h"
#include "apps/demo/engine/room_search.h"
#include "apps/demo/engine/sprite.h"
#include "platform/runtime/color.h"
#include "zuvalo/presentation/wrap_layer.h"

namespace demo {

class ZuCollisionRole final : public ZuRole {
    PF_OBJECT(ZuCollisionRole, ZuRole)
public:
    ZuCollisionRole() = default;
    void initWithItem(ZuItem* item) override;

    bool collideWhenEnteringOrExiting() const { return collideWhenEnteringOrExiting_; }
    void setCollideWhenEnteringOrExiting(bool v) { collideWhenEnteringOrExiting_ = v; }
    bool collideWhenStoppedOn() const { return collideWhenStoppedOn_; }
    void setCollideWhenStoppedOn(bool v) { collideWhenStoppedOn_ = v; }
    bool collideWithOthers() const { return collideWithOthers_; }
    void setCollideWithOthers(bool v) { collideWithOthers_ = v; }

private:
    bool collideWhenEnteringOrExiting_ = false;
    bool collideWhenStoppedOn_ = false;
    bool collideWithOthers_ = false;
    static void describe(pf::ClassBuilder<ZuCollisionRole>& c);
};

class ZuPortalRole final : public ZuRole {
    PF_OBJECT(ZuPortalRole, ZuRole)
public:
    ZuPortalRole() = default;
    void initWithItem(ZuItem* item) override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }
    pf::String* destinationName() const { return destinationName_.get(); }
    void setDestinationName(pf::String* name) { destinationName_ = name; }
    pf::Point destinationPoint() const { return destinationPoint_; }
    void setDestinationPoint(pf::Point p) { destinationPoint_ = p; }
    pf::String* destinationViewOriginName() const { return destinationViewOriginName_.get(); }
    void setDestinationViewOriginName(pf::String* name) { destinationViewOriginName_ = name; }

private:
    bool enabled_ = false;
    pf::Ref<pf::String> destinationName_;
    pf::Point destinationPoint_;
    pf::Ref<pf::String> destinationViewOriginName_;
    static void describe(pf::ClassBuilder<ZuPortalRole>& c);
};

class ZuWalkableAreaRole final : public ZuRole {
    PF_OBJECT(ZuWalkableAreaRole, ZuRole)
public:
    ZuWalkableAreaRole() = default;
    void initWithItem(ZuItem* item) override;

    // The depth scale at a point in the layer coordinates of the role's item: backScale at the top
    // of its sprite's content, frontScale at the bottom, linear between.
    float scaleAtPoint(pf::Point p) const;
    bool containsOpaqueLineFromTo(pf::Point from, pf::Point to) const;

    float backScale() const { return backScale_; }
    void setBackScale(float s) { backScale_ = s; }
    float frontScale() const { return frontScale_; }
    void setFrontScale(float s) { frontScale_ = s; }

private:
    float backScale_ = 0;
    float frontScale_ = 0;
    static void describe(pf::ClassBuilder<ZuWalkableAreaRole>& c);
};

// The image that follows the finger while an item is dragged.
class ZuDraggable final : public ZuCodingReflective {
    PF_OBJECT(ZuDraggable, ZuCodingReflective)
public:
    ZuDraggable() = default;
    void init() { opacity_ = 0.5f; }
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // The drag layer wrapping the sprite's layer; the same one until endDrag.
    ZuWrapLayer* startDrag();
    void endDrag();

    ZuSprite* sprite() const { return sprite_.get(); }
    void setSprite(ZuSprite* sprite) { sprite_ = sprite; }
    float opacity() const { return opacity_; }
    void setOpacity(float o) { opacity_ = o; }
    ZuWrapLayer* layer() const { return layer_.get(); }

private:
    pf::Ref<ZuSprite> sprite_;
    float opacity_ = 0;
    pf::Ref<ZuWrapLayer> layer_;
    static void describe(pf::ClassBuilder<ZuDraggable>& c);
};

class ZuUsableRole final : public ZuRole {
    PF_OBJECT(ZuUsableRole, ZuRole)
public:
    ZuUsableRole() = default;

    bool canBeUsedAlone() const { return canBeUsedAlone_; }
    void setCanBeUsedAlone(bool v) { canBeUsedAlone_ = v; }
    bool canBeUsedAsDragTarget() const { return canBeUsedAsDragTarget_; }
    void setCanBeUsedAsDragTarget(bool v) { canBeUsedAsDragTarget_ = v; }
    ZuDraggable* draggable() const { return draggable_.get(); }
    void setDraggable(ZuDraggable* d) { draggable_ = d; }

private:
    bool canBeUsedAlone_ = false;
    bool canBeUsedAsDragTarget_ = false;
    pf::Ref<ZuDraggable> draggable_;
    static void describe(pf::ClassBuilder<ZuUsableRole>& c);
};

// The view origin to take when the player leaves a view-shift area at an angle (degrees 0..359,
// counter-clockwise from the screen's right): with a horizontal divider 0..179 is right and
// 180..359 left, otherwise 0..90 and 270..359 are right and 91..269 left.
pf::String* zuOriginNameWhenExitingWithAngle(int angle, bool horizontalDivider, pf::String* left, pf::String* right);

class ZuViewShiftRole final : public ZuRole {
    PF_OBJECT(ZuViewShiftRole, ZuRole)
public:
    ZuViewShiftRole() = default;

    pf::String* originNameWhenExitingWithAngle(int angle) const;

    bool horizontalDivider() const { return horizontalDivider_; }
    void setHorizontalDivider(bool v) { horizontalDivider_ = v; }
    pf::String* originNameLeft() const { return originNameLeft_.get(); }
    void setOriginNameLeft(pf::String* name) { originNameLeft_ = name; }
    pf::String* originNameRight() const { return originNameRight_.get(); }
    void setOriginNameRight(pf::String* name) { originNameRight_ = name; }

private:
    bool horizontalDivider_ = false;
    pf::Ref<pf::String> originNameLeft_;
    pf::Ref<pf::String> originNameRight_;
    static void describe(pf::ClassBuilder<ZuViewShiftRole>& c);
};

class ZuApproachRole final : public ZuRole {
    PF_OBJECT(ZuApproachRole, ZuRole)
public:
    ZuApproachRole() = default;
    void initWithItem(ZuItem* item) override;

    // The item's position plus the offset.
    pf::Point destination() const;
    bool sufficientlyClose(pf::Point p) const;

    pf::Point offset() const { return offset_; }
    void setOffset(pf::Point p) { offset_ = p; }
    double requiredRadius() const { return requiredRadius_; }
    void setRequiredRadius(double r) { requiredRadius_ = r; }

private:
    pf::Point offset_;
    double requiredRadius_ = 0;
    static void describe(pf::ClassBuilder<ZuApproachRole>& c);
};

class ZuRoomRole final : public ZuRole {
    PF_OBJECT(ZuRoomRole, ZuRole)
public:
    ZuRoomRole() = default;

    // Fails for a name with no view origin.
    pf::Point viewOriginWithName(pf::String* name) const;
    // The room left the view: its next walk builds the base path finder anew.
    void didBecomeInactive() { pathSearch_.dropCachedPathFinder(); }

    pf::Dictionary* viewOrigins() const { return viewOrigins_.get(); }
    void setViewOrigins(pf::Dictionary* origins);
    // In a top-down room the other items stand in the way of walks.
    bool topDown() const { return topDown_; }
    void setTopDown(bool v) { topDown_ = v; }
    // The room's path search with its cached base path finder; not coded.
    ZuRoomPathSearch& pathSearch() { return pathSearch_; }

private:
    pf::Ref<pf::Dictionary> viewOrigins_;
    bool topDown_ = false;
    ZuRoomPathSearch pathSearch_;
    static void describe(pf::ClassBuilder<ZuRoomRole>& c);
};

class ZuChattyRole final : public ZuRole {
    PF_OBJECT(ZuChattyRole, ZuRole)
public:
    ZuChattyRole() = default;

    pf::Color* textColor() const { return textColor_.get(); }
    void setTextColor(pf::Color* c) { textColor_ = c; }

private:
    pf::Ref<pf::Color> textColor_;
    static void describe(pf::ClassBuilder<ZuChattyRole>& c);
};

}  // namespace demo

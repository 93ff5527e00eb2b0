#pragma once
// The earlier generation's all-in-one game object: its place in the containment tree, its position
// and wrap layer, its sprites and item states, its active and pending behaviour (it is its own
// behaviour owner), the rules installed on it and one slot per role class. A container keeps its
// children's layers in z order as they move (lower on screen in front), scales children that stand
// on walkable areas and reports collisions between moving items as engine notifications.

#include "apps/demo/engine/aspects.h"
#include "apps/demo/engine/behavior.h"
#include "apps/demo/engine/item_state.h"
#include "apps/demo/engine/roles.h"
#include "apps/demo/engine/sprite.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/wrap_layer.h"

namespace demo {

class ZuRule;

class ZuItem : public ZuCodingReflective, public ZuBehaviorOwner {
    PF_OBJECT(ZuItem, ZuCodingReflective)
public:
    ZuItem() = default;
    ~ZuItem() override;

    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // Creation and names.
    virtual void init();
    void initWithName(pf::String* name);
    // Description files: a new item nests in the item on top of the stack, when there is one.
    void initWithNameStack(pf::String* name, pf::MutableArray* stack);
    void setName(pf::String* name);
    std::string nameText() const { return name_ ? name_->str() : std::string(); }
    std::string description() const override;
    // "." is the item itself, each further point one container up: ".x" gives "<name>.x",
    // "..x" "<container's name>.x".
    std::string resolveRelativeName(const std::string& name) const;
    std::string localizedMoniker() const;
    std::string localizedDescription() const;

    // Behaviour owner.
    ZuActiveBehavior* currentBehavior() const { return activeBehavior_.get(); }
    void forceActiveBehavior(ZuBehavior* behavior);
    void enqueueTemporaryBehavior(ZuBehavior* behavior);
    void forceActivateIdleBehavior();
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;
    ZuItem* itemForBehavior(ZuActiveBehavior*) override { return this; }

    // Containment and z order.
    float z() const;
    int compareZOrdering(const ZuItem* other) const;
    void sortContainedItemsByZOrdering();
    void reorderChild(ZuItem* child);
    void addContainedItemDuringParse(ZuItem* item);
    virtual void addContainedItemAtPosition(ZuItem* item, pf::Point position);
    virtual void removeContainedItem(ZuItem* item);
    void removeFromContainerItem();
    bool isContainedBy(const ZuItem* item) const;
    void setParentItemInParser(ZuItem* item) { containerItem_ = item; }
    pf::MutableArray* containedItems() const { return mutableContainedItems_.get(); }
    std::vector<pf::Ref<ZuItem>> children() const;

    // States and sprites.
    ZuItemState* itemStateWithName(const std::string& name) const;
    void addItemState(ZuItemState* state);
    void changeToItemStateWithName(const std::string& name);
    ZuSprite* spriteWithName(const std::string& name) const;
    void addSprite(ZuSprite* sprite);
    void changeToSpriteWithName(const std::string& name);

    // Movement and collisions.
    void changeDisplayPosition(pf::Point p);
    void changeDisplayPositionWithoutCheckingForCollisions(pf::Point p);
    void changeDisplayPositionOfChildItem(pf::Point p, ZuItem* child);
    // Whether children that are scaled take the scale of the walkable area they stand on here.
    virtual bool scalesChildren() const { return true; }
    void checkForCollisionsWhenMovingFromOldPosition(pf::Point old);
    void checkForCollisionsWhenStopped();

    // Point searches, in the coordinates of the receiver's layer.
    void addChildItemsAtPointToArrayOnlyUsable(pf::Point p, pf::MutableArray* found, bool onlyUsable);
    // Sent to an item with a point in its container's coordinates.
    pf::Ref<pf::MutableArray> allChildItemsAtPoint(pf::Point p);
    ZuItem* topUsableChildItemAtPoint(pf::Point p);
    ZuWalkableAreaRole* topWalkableAreaAtPointHint(pf::Point p, ZuWalkableAreaRole* hint);

    // Life cycle.
    void awakeCommon();
    void awakeFromZu();
    void awakeFromCoder() override;
    bool isBeingViewedInSomeContext() const;
    void becameViewedInContext1();
    void becameViewedInContext2();
    void becameUnviewedInContext();

    // Rules.
    pf::MutableArray* installedRules() const { return mutableInstalledRules_.get(); }
    void installRule(ZuRule* rule);
    void uninstallRule(ZuRule* rule);

    // Roles, by slot.
    ZuCollisionRole* collisionRole() const { return collisionRole_.get(); }
    void setCollisionRole(ZuCollisionRole* r) { collisionRole_ = r; }
    ZuPortalRole* portalRole() const { return portalRole_.get(); }
    void setPortalRole(ZuPortalRole* r) { portalRole_ = r; }
    ZuWalkableAreaRole* walkableAreaRole() const { return walkableAreaRole_.get(); }
    void setWalkableAreaRole(ZuWalkableAreaRole* r) { walkableAreaRole_ = r; }
    ZuUsableRole* usableRole() const { return usableRole_.get(); }
    void setUsableRole(ZuUsableRole* r) { usableRole_ = r; }
    ZuViewShiftRole* viewShiftRole() const { return viewShiftRole_.get(); }
    void setViewShiftRole(ZuViewShiftRole* r) { viewShiftRole_ = r; }
    ZuApproachRole* approachRole() const { return approachRole_.get(); }
    void setApproachRole(ZuApproachRole* r) { approachRole_ = r; }
    ZuRoomRole* roomRole() const { return roomRole_.get(); }
    void setRoomRole(ZuRoomRole* r) { roomRole_ = r; }
    ZuChattyRole* chattyRole() const { return chattyRole_.get(); }
    void setChattyRole(ZuChattyRole* r) { chattyRole_ = r; }

    // The intermediate revision's aspects, in the order added, at most one per class.
    pf::MutableArray* aspects() const { return aspects_.get(); }
    void addAspect(ZuAspect* aspect);
    // The first aspect of the class or a subclass, or none.
    ZuAspect* aspectForClass(const pf::Class& cls) const;
    ZuDraggableAspect* draggable() const;
    ZuViewShiftAspect* viewShift() const;

    // Plain accessors.
    ZuWrapLayer* layer() const { return layer_.get(); }
    pf::String* name() const { return name_.get(); }
    ZuBehavior* pendingBehavior() const { return pendingBehavior_.get(); }
    void setPendingBehavior(ZuBehavior* b) { pendingBehavior_ = b; }
    ZuActiveBehavior* activeBehavior() const { return activeBehavior_.get(); }
    pf::MutableArray* currentPassThroughCollisions() const { return currentPassThroughCollisions_.get(); }
    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool v) { isEnabled_ = v; }
    bool isScaled() const { return isScaled_; }
    void setIsScaled(bool v) { isScaled_ = v; }
    pf::Point position() const { return position_; }
    void setPosition(pf::Point p) { position_ = p; }
    ZuItem* containerItem() const { return containerItem_.get(); }
    void setContainerItem(ZuItem* item) { containerItem_ = item; }
    pf::MutableDictionary* sprites() const { return sprites_.get(); }
    ZuSprite* currentSprite() const { return currentSprite_.get(); }
    pf::String* initialItemStateName() const { return initialItemStateName_.get(); }
    void setInitialItemStateName(pf::String* name) { initialItemStateName_ = name; }
    pf::MutableDictionary* itemStates() const { return itemStates_.get(); }
    ZuItemState* currentItemState() const { return currentItemState_.get(); }
    ZuWalkableAreaRole* currentWalkableArea() const { return currentWalkableArea_.get(); }
    void setCurrentWalkableArea(ZuWalkableAreaRole* area) { currentWalkableArea_ = area; }

private:
    void dispatchCollision(const char* event, ZuItem* target, ZuItem* source, const pf::Point* old);

    pf::Ref<ZuWrapLayer> layer_;
    pf::Ref<pf::String> name_;
    pf::Ref<ZuBehavior> pendingBehavior_;
    pf::Ref<ZuActiveBehavior> activeBehavior_;
    pf::Ref<pf::MutableArray> currentPassThroughCollisions_;
    bool isEnabled_ = false;
    bool isScaled_ = false;
    pf::Point position_;
    pf::Weak<ZuItem> containerItem_;
    pf::Ref<pf::MutableArray> mutableContainedItems_;
    pf::Ref<pf::MutableDictionary> sprites_;
    pf::Weak<ZuSprite> currentSprite_;
    pf::Ref<pf::String> initialItemStateName_;
    pf::Ref<pf::MutableDictionary> itemStates_;
    pf::Weak<ZuItemState> currentItemState_;
    pf::Ref<pf::MutableArray> mutableInstalledRules_;
    pf::Ref<ZuCollisionRole> collisionRole_;
    pf::Ref<ZuPortalRole> portalRole_;
    pf::Ref<ZuWalkableAreaRole> walkableAreaRole_;
    pf::Ref<ZuUsableRole> usableRole_;
    pf::Ref<ZuViewShiftRole> viewShiftRole_;
    pf::Ref<ZuApproachRole> approachRole_;
    pf::Ref<ZuRoomRole> roomRole_;
    pf::Ref<ZuChattyRole> chattyRole_;
    pf::Ref<ZuWalkableAreaRole> currentWalkableArea_;
    pf::Ref<pf::MutableArray> aspects_;
    static void describe(pf::ClassBuilder<ZuItem>& c);
};

}  // namespace demo

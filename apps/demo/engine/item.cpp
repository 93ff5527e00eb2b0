/*
 * Runs a game object inside a tree of containers: movement, z order, scaling, point searches,
 * collisions and the change from one behaviour to the next. init makes the collections,
 * awakeFromZu or awakeFromCoder then builds the layer, and the two viewed-in-context steps start
 * the idle behaviour and settle the item in its container. A move is handed to the container,
 * which shifts the layer, restores z order and applies the scale; the item then compares what it
 * touches with what it touched before. The children's array and their sublayers must keep the same
 * order, since reorderChild computes one index from the other.
 */
#include "apps/demo/engine/item.h"

#include <algorithm>

#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/game.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/rule.h"
#include "platform/foundation/bundle.h"
#include "platform/graphics/transform.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuItem)

namespace {

ZuItem* itemAt(const pf::MutableArray* items, std::size_t i) { return pf::as<ZuItem>(items->objectAtIndex(i)); }

pf::Ref<pf::MutableDictionary> newDictionary() { return pf::MutableDictionary::make(); }

// The item's current sprite holds the point, given in the layer `from`, opaquely.
bool spriteHoldsPoint(ZuItem& item, pf::Point p, const pf::Layer* from) {
    ZuSprite* sprite = item.currentSprite();
    // An item without a layer has no coordinates of its own to convert the point into, so it
    // counts as not hit.
    if (!sprite || !item.layer()) return false;
    return sprite->containsOpaquePoint(item.layer()->convertPointFromLayer(p, from));
}

}  // namespace

ZuItem::~ZuItem() {
    if (layer_) layer_->removeWrappedLayer();
}

void ZuItem::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    // The layer is left out of the encoded state because awakeFromCoder builds a new one, and
    // awakeCommon asserts that none exists yet.
    keys->removeObject(pf::str("layer"));
}

// Has to run before children, states or sprites are added, since those methods use the collections
// made here without a null check. It also enables the item, which the field's initial value leaves
// disabled.
void ZuItem::init() {
    mutableContainedItems_ = pf::MutableArray::make();
    itemStates_ = newDictionary();
    sprites_ = newDictionary();
    currentWalkableArea_ = nullptr;
    currentPassThroughCollisions_ = pf::MutableArray::make();
    isEnabled_ = true;
    isScaled_ = false;
}

void ZuItem::initWithName(pf::String* name) {
    init();
    setName(name);
}

void ZuItem::initWithNameStack(pf::String* name, pf::MutableArray* stack) {
    initWithName(name);
    // Without a stack, or when its last object is not an item, the new item simply stays without a
    // container.
    if (auto* container = stack ? pf::as<ZuItem>(stack->lastObject()) : nullptr)
        container->addContainedItemDuringParse(this);
}

void ZuItem::setName(pf::String* name) {
    name_ = name ? pf::str(name->str()) : nullptr;
    // Keeps the layer's copy of the name in step. For a name set before the layer exists,
    // awakeCommon does this later.
    if (layer_) layer_->setValueForKey(name_, "ZuName");
}

std::string ZuItem::description() const {
    return name_ ? pf::format("[Item %@]", name_.get()) : pf::format("[Item %p]", static_cast<const void*>(this));
}

// Counts the leading dots and climbs one container for each dot after the first. On an item "lamp"
// held by "room", "..door" climbs once and gives "room.door", while ".." alone gives "room". A
// name without a leading dot, or an empty one, comes back unchanged.
std::string ZuItem::resolveRelativeName(const std::string& name) const {
    if (name.empty() || name[0] != '.') return name;
    const ZuItem* reached = this;
    std::size_t i = 1;
    for (; i < name.size() && name[i] == '.'; ++i) {
        reached = reached->containerItem();
        if (!reached) {
            ZU_FAIL("too many dots in relative name");
            return name;
        }
    }
    std::string base = reached->nameText();
    if (i == name.size()) return base;
    return pf::format("%@.%@", pf::str(base).get(), pf::str(name.substr(i)).get());
}

std::string ZuItem::localizedMoniker() const {
    std::string key = nameText();
    return pf::Bundle::main().localizedString(key, key, "ItemMonikers");
}

std::string ZuItem::localizedDescription() const {
    return pf::Bundle::main().localizedString(nameText(), localizedMoniker(), "ItemDescriptions");
}

// Behaviour owner.

void ZuItem::forceActiveBehavior(ZuBehavior* behavior) {
    // Detaching and activating call into behaviour code that may drop the last outside reference
    // to this item.
    pf::Ref<ZuItem> keep(this);
    if (pf::Ref<ZuActiveBehavior> old = activeBehavior_) old->didDetachFrom(this);
    activeBehavior_ = behavior ? behavior->attachTo(this) : nullptr;
    // Cleared before activation, so that a behaviour enqueued while the new one starts is kept.
    pendingBehavior_ = nullptr;
    // Activation comes last, when the fields already describe the new behaviour. One that finishes
    // immediately is then recognised as the active one in behaviorDidFinishSuccessful.
    if (pf::Ref<ZuActiveBehavior> now = activeBehavior_) now->activate();
}

// Lets the running behaviour end in its own time. The new one waits in the single pending slot, so
// a second call before the change replaces the first, and behaviorDidFinishSuccessful starts
// whatever is there. With nothing running it starts right away.
void ZuItem::enqueueTemporaryBehavior(ZuBehavior* behavior) {
    if (activeBehavior_ && !activeBehavior_->isFinished()) {
        // Stored before the request to finish, because the running behaviour may report its end
        // during that call.
        pendingBehavior_ = behavior;
        pf::Ref<ZuActiveBehavior>(activeBehavior_)->considerFinishing();
    } else {
        forceActiveBehavior(behavior);
    }
}

void ZuItem::forceActivateIdleBehavior() {
    ZuItemState* state = currentItemState();
    // Without a current state, or with a state that has no idle behaviour, this stops the active
    // behaviour and starts none.
    forceActiveBehavior(state ? state->idleBehavior() : nullptr);
}

// Picks the successor: the pending behaviour first, then the state's idle behaviour while the item
// is viewed, otherwise none. Whether the behaviour succeeded makes no difference.
void ZuItem::behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool) {
    // A behaviour that was replaced meanwhile has no say.
    if (behavior != activeBehavior_.get()) return;
    // The local reference keeps the behaviour alive while forceActiveBehavior clears the pending
    // slot.
    if (pf::Ref<ZuBehavior> pending = pendingBehavior_) {
        forceActiveBehavior(pending);
    } else if (isBeingViewedInSomeContext()) {
        ZuItemState* state = currentItemState();
        ZuBehavior* idle = state ? state->idleBehavior() : nullptr;
        // An idle behaviour that ends is not restarted here. It stays in the active slot as
        // finished, which is why enqueueTemporaryBehavior tests isFinished as well as null.
        if (behavior->config() != idle) forceActiveBehavior(idle);
    } else {
        forceActiveBehavior(nullptr);
    }
}

// Containment and z order.

float ZuItem::z() const {
    float y = layer_ ? layer_->position().y : position_.y;
    if (ZuSprite* sprite = currentSprite()) y += sprite->zOrderingYOffset();
    return y;
}

int ZuItem::compareZOrdering(const ZuItem* other) const {
    float a = z(), b = other->z();
    return a < b ? -1 : (a == b ? 0 : 1);
}

// Builds a new list with its own references, so callers can change the containment while they loop
// over it. Before init the list is empty.
std::vector<pf::Ref<ZuItem>> ZuItem::children() const {
    std::vector<pf::Ref<ZuItem>> list;
    if (!mutableContainedItems_) return list;
    for (const pf::Ref<pf::Object>& o : mutableContainedItems_->items())
        if (auto* item = pf::as<ZuItem>(o.get())) list.emplace_back(item);
    return list;
}

void ZuItem::sortContainedItemsByZOrdering() {
    std::vector<pf::Ref<ZuItem>> list = children();
    // All child layers are taken out first, so that adding them again below reproduces the sorted
    // order from back to front.
    for (const pf::Ref<ZuItem>& child : list)
        if (child->layer()) child->layer()->removeFromSuperlayer();
    // The stable sort leaves children with equal z in their previous order, so they do not swap
    // places in front of each other.
    std::stable_sort(list.begin(), list.end(),
                     [](const pf::Ref<ZuItem>& a, const pf::Ref<ZuItem>& b) { return a->compareZOrdering(b) < 0; });
    auto& items = mutableContainedItems_->mutableItems();
    items.assign(list.begin(), list.end());
    // Before the container has a layer, sorting the array is enough: awakeCommon adds the child
    // layers in array order.
    if (!layer_) return;
    for (const pf::Ref<ZuItem>& child : list)
        if (child->layer()) layer_->addSublayer(child->layer());
}

// Moves one child to its place after its z changed. It looks at neighbours and stops at the first
// that fits, so the other children must already be in order. sortContainedItemsByZOrdering
// establishes that order.
void ZuItem::reorderChild(ZuItem* child) {
    pf::MutableArray* items = mutableContainedItems_.get();
    std::size_t i = items->indexOfObjectIdenticalTo(child);
    ZU_ASSERT(i != pf::Array::npos, "%@ is not contained in %@", child, this);
    std::size_t base = 0;
    // Other sublayers may lie below the children's, so the place of the first child's layer gives
    // the offset from array index to sublayer index. It is looked up before anything moves, as the
    // child may itself be the first.
    if (layer_) {
        const auto& sublayers = layer_->sublayers();
        pf::Layer* first = itemAt(items, 0)->layer();
        auto at = std::find_if(sublayers.begin(), sublayers.end(), [&](const auto& l) { return l.get() == first; });
        base = at == sublayers.end() ? 0 : static_cast<std::size_t>(at - sublayers.begin());
    }
    float z = child->z();
    std::size_t n;
    // Walks towards the back. With z values 10, 20, 30 and a last child that now has 15, n goes
    // from 3 to 2 to 1 and stops at 10, giving 10, 15, 20, 30.
    if (i > 0 && z < itemAt(items, i - 1)->z()) {
        n = i - 1;
        while (n > 0 && z < itemAt(items, n - 1)->z()) --n;
    } else {
        // Walks towards the front. A first child that now has 25, followed by 20 and 30, ends at n
        // = 1. That index is also right after the child has been taken out: 20, 25, 30.
        n = i;
        while (n + 1 < items->count() && z > itemAt(items, n + 1)->z()) ++n;
        // The common case of a small move leaves array and layers untouched. Equal z values do not
        // cause a swap either.
        if (n == i) return;
    }
    // The array may hold the last reference to the child, which would otherwise end between
    // removal and insertion.
    pf::Ref<ZuItem> keep(child);
    items->removeObjectAtIndex(i);
    items->insertObjectAtIndex(child, n);
    if (layer_ && child->layer()) {
        child->layer()->removeFromSuperlayer();
        layer_->insertSublayerAtIndex(child->layer(), base + n);
    }
}

void ZuItem::addContainedItemDuringParse(ZuItem* item) {
    // An item has one container at a time, so it must be removed from the old one before it is
    // added here.
    ZU_ASSERT(!item->containerItem(), "Already contained");
    item->setContainerItem(this);
    mutableContainedItems_->addObject(item);
}

// Links the item first, because becameViewedInContext2 goes back to this container and
// reorderChild expects to find the item in the array.
void ZuItem::addContainedItemAtPosition(ZuItem* item, pf::Point position) {
    addContainedItemDuringParse(item);
    if (layer_ && item->layer()) layer_->addSublayer(item->layer());
    item->setPosition(position);
    // The remembered area belonged to the former container and must not serve as a hint in this
    // one.
    item->setCurrentWalkableArea(nullptr);
    // An item entering a container that is on view missed the moment when the container came into
    // view, so both steps are made up for here: first its idle behaviour, then its place, z order
    // and scale.
    if (isBeingViewedInSomeContext()) {
        item->becameViewedInContext1();
        item->becameViewedInContext2();
    }
}

void ZuItem::removeContainedItem(ZuItem* item) {
    ZU_ASSERT(item->containerItem() == this, "Removing from self");
    // Taking the item out of the array may drop its last reference, yet its layer is still needed
    // below.
    pf::Ref<ZuItem> keep(item);
    item->setContainerItem(nullptr);
    item->setCurrentWalkableArea(nullptr);
    mutableContainedItems_->removeObjectIdenticalTo(item);
    if (item->layer()) item->layer()->removeFromSuperlayer();
}

// Leaves through the container's virtual removeContainedItem, so that a container such as an
// inventory can close the gap.
void ZuItem::removeFromContainerItem() {
    pf::Ref<ZuItem> keep(this);
    // Asked before the removal, since the answer may depend on the item's place in the tree.
    bool viewed = isBeingViewedInSomeContext();
    if (ZuItem* container = containerItem()) container->removeContainedItem(this);
    if (viewed) becameUnviewedInContext();
}

// Climbs from the direct container to the root. An item does not count as contained by itself.
bool ZuItem::isContainedBy(const ZuItem* item) const {
    for (const ZuItem* c = containerItem(); c; c = c->containerItem())
        if (c == item) return true;
    return false;
}

// States and sprites.

ZuItemState* ZuItem::itemStateWithName(const std::string& name) const {
    return itemStates_ ? pf::as<ZuItemState>(itemStates_->objectForKey(name)) : nullptr;
}

void ZuItem::addItemState(ZuItemState* state) {
    // The name is the key under which changeToItemStateWithName finds the state again.
    ZU_ASSERT(state && state->name(), "An item state needs a name");
    itemStates_->setObjectForKey(state, state->name());
}

// Changes the state and nothing else: its idle behaviour starts when forceActivateIdleBehavior or
// the end of the running behaviour next asks for it. An unknown name leaves the item without a
// state.
void ZuItem::changeToItemStateWithName(const std::string& name) { currentItemState_ = itemStateWithName(name); }

ZuSprite* ZuItem::spriteWithName(const std::string& name) const {
    return sprites_ ? pf::as<ZuSprite>(sprites_->objectForKey(name)) : nullptr;
}

void ZuItem::addSprite(ZuSprite* sprite) {
    ZU_ASSERT(sprite && sprite->name(), "A sprite needs a name");
    sprites_->setObjectForKey(sprite, sprite->name());
}

// Exchanges the sprite's layer inside the wrap layer, so the item's own layer keeps its place
// among its siblings. An unknown name takes the old sprite away and leaves none.
void ZuItem::changeToSpriteWithName(const std::string& name) {
    ZuSprite* sprite = spriteWithName(name);
    if (sprite && sprite == currentSprite()) return;
    if (layer_) layer_->removeWrappedLayer();
    currentSprite_ = sprite;
    // Before the item has a layer the choice is just recorded.
    if (!sprite || !layer_) return;
    if (pf::Layer* spriteLayer = sprite->layer()) {
        layer_->insertWrappedLayerAtIndex(spriteLayer, 0);
        // The anchor comes from the sprite, so the item's position refers to the point that this
        // sprite defines.
        layer_->setAnchorPoint(sprite->anchorPoint());
    }
}

// Movement and collisions.

void ZuItem::changeDisplayPosition(pf::Point p) {
    // Saved because the move overwrites it, and the collision events report where the item came
    // from.
    pf::Point old = position_;
    changeDisplayPositionWithoutCheckingForCollisions(p);
    checkForCollisionsWhenMovingFromOldPosition(old);
}

// A contained item leaves the work to its container, which knows the siblings' order and the
// walkable areas. An item at the root has neither and just takes the position.
void ZuItem::changeDisplayPositionWithoutCheckingForCollisions(pf::Point p) {
    if (ZuItem* container = containerItem()) {
        container->changeDisplayPositionOfChildItem(p, this);
    } else {
        if (layer_) layer_->setPosition(p);
        position_ = p;
    }
}

void ZuItem::changeDisplayPositionOfChildItem(pf::Point p, ZuItem* child) {
    // The layer moves before reorderChild, because z reads the position from the layer.
    if (child->layer()) child->layer()->setPosition(p);
    reorderChild(child);
    if (child->isScaled() && scalesChildren()) {
        // The area the child stood on goes in as a hint, so it keeps that area for as long as the
        // area holds the point, even where several overlap.
        ZuWalkableAreaRole* area = topWalkableAreaAtPointHint(p, child->currentWalkableArea());
        if (!area) return;
        ZuItem* areaItem = area->item();
        // The area measures in its own item's coordinates, while p is given in this container's.
        // Without both layers p is used as it is.
        pf::Point inArea = areaItem && areaItem->layer() && layer_ ? areaItem->layer()->convertPointFromLayer(p, layer_)
                                                                    : p;
        float s = area->scaleAtPoint(inArea);
        // The same factor applies to width and height: 0.5 shows the child at half size.
        if (child->layer()) child->layer()->setTransform(pf::makeScale(s, s, 1.0f));
        child->setCurrentWalkableArea(area);
    }
    child->setPosition(p);
}

// Chooses the notification by whether there is an old position: entering and leaving pass one,
// stopping passes null.
void ZuItem::dispatchCollision(const char* event, ZuItem* target, ZuItem* source, const pf::Point* old) {
    auto n = pf::make<ZuNotification>();
    if (old) n->initWithNameTargetSourceOldPosition(pf::str(event), target, source, *old);
    else n->initWithNameTargetSource(pf::str(event), target, source);
    n->dispatch();
}

// Compares the items under the new position with those remembered from the last check. With A and
// B remembered and B and C now hit, C gets the entered event, A the exited event and B nothing.
void ZuItem::checkForCollisionsWhenMovingFromOldPosition(pf::Point old) {
    if (!collisionRole_ || !collisionRole_->collideWithOthers()) return;
    // Rules reacting to the events may remove this item from its container during the loops.
    pf::Ref<ZuItem> keep(this);
    pf::Ref<pf::MutableArray> hits = allChildItemsAtPoint(position_);
    // The local reference keeps the old list alive if a reaction to an event moves this item again
    // and replaces the field.
    pf::Ref<pf::MutableArray> previous = currentPassThroughCollisions_ ? currentPassThroughCollisions_
                                                                       : pf::MutableArray::make();
    if (hits->empty() && previous->empty()) {
        currentPassThroughCollisions_ = pf::MutableArray::make();
        return;
    }
    auto now = pf::MutableArray::make();
    for (const pf::Ref<pf::Object>& o : hits->items()) {
        auto* other = pf::as<ZuItem>(o.get());
        // The search goes through the container and can find this item itself, so it is skipped
        // along with items that do not take part in entering and leaving.
        if (!other || other == this || !other->collisionRole() ||
            !other->collisionRole()->collideWhenEnteringOrExiting())
            continue;
        if (!previous->containsObject(other)) dispatchCollision(kZuCollideWhenEnteredEvent, other, this, &old);
        now->addObject(other);
    }
    for (const pf::Ref<pf::Object>& o : previous->items())
        if (!now->containsObject(o.get()))
            dispatchCollision(kZuCollideWhenExitedEvent, pf::as<ZuItem>(o.get()), this, &old);
    // Becomes the basis for comparison at the next move.
    currentPassThroughCollisions_ = now;
}

// Keeps no memory of earlier stops, so each call sends the event again to every matching item
// under the position. The list of entered items is left alone.
void ZuItem::checkForCollisionsWhenStopped() {
    if (!collisionRole_ || !collisionRole_->collideWithOthers()) return;
    pf::Ref<ZuItem> keep(this);
    pf::Ref<pf::MutableArray> hits = allChildItemsAtPoint(position_);
    for (const pf::Ref<pf::Object>& o : hits->items()) {
        auto* other = pf::as<ZuItem>(o.get());
        if (other && other != this && other->collisionRole() && other->collisionRole()->collideWhenStoppedOn())
            dispatchCollision(kZuCollideWhenStoppedOnEvent, other, this, nullptr);
    }
}

// Point searches.

void ZuItem::addChildItemsAtPointToArrayOnlyUsable(pf::Point p, pf::MutableArray* found, bool onlyUsable) {
    // A disabled item, or a point outside its bounds, rules out everything nested in it as well.
    if (!isEnabled_ || !layer_ || !layer_->bounds().contains(p)) return;
    std::vector<pf::Ref<ZuItem>> list = children();
    // Goes from the front child to the back one, so the array fills with the topmost hits first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        ZuItem& child = **it;
        // A child skipped here is skipped with all it contains: in a search for usable items, a
        // usable item nested in one that is not usable is not found.
        if (!child.isEnabled() || child.walkableAreaRole() || (onlyUsable && !child.usableRole()) || !child.layer())
            continue;
        pf::Point inChild = child.layer()->convertPointFromLayer(p, layer_);
        // What the child contains is added before the child itself. It can be hit even where the
        // child's own sprite is transparent.
        child.addChildItemsAtPointToArrayOnlyUsable(inChild, found, onlyUsable);
        if (child.currentSprite() && child.currentSprite()->containsOpaquePoint(inChild)) found->addObject(&child);
    }
}

pf::Ref<pf::MutableArray> ZuItem::allChildItemsAtPoint(pf::Point p) {
    auto found = pf::MutableArray::make();
    // The search starts at the container, so it covers the siblings and this item too. Without a
    // container the result is empty.
    if (ZuItem* container = containerItem()) container->addChildItemsAtPointToArrayOnlyUsable(p, found, false);
    return found;
}

ZuItem* ZuItem::topUsableChildItemAtPoint(pf::Point p) {
    auto found = pf::MutableArray::make();
    addChildItemsAtPointToArrayOnlyUsable(p, found, true);
    // The first entry is the frontmost, thanks to the order in which the search fills the array.
    return pf::as<ZuItem>(found->firstObject());
}

ZuWalkableAreaRole* ZuItem::topWalkableAreaAtPointHint(pf::Point p, ZuWalkableAreaRole* hint) {
    if (!layer_ || !layer_->bounds().contains(p)) return nullptr;
    // Checked before the children, so that an item walking where areas overlap does not jump
    // between their scales.
    if (hint && hint->item() && spriteHoldsPoint(*hint->item(), p, layer_)) return hint;
    for (const pf::Ref<ZuItem>& child : children())
        if (child->isEnabled() && child->walkableAreaRole() && spriteHoldsPoint(*child, p, layer_))
            return child->walkableAreaRole();
    return nullptr;
}

// Life cycle.

void ZuItem::awakeCommon() {
    // An item wakes once, either from a description or from a coder.
    ZU_ASSERT(!layer_, "Layer already initialized.");
    layer_ = pf::make<ZuWrapLayer>();
    ZuSprite* sprite = currentSprite();
    layer_->setAnchorPoint(sprite ? sprite->anchorPoint() : pf::Point{0, 0});
    layer_->setPosition(position_);
    layer_->setValueForKey(name_ ? name_.get() : pf::str("Item").get(), "ZuName");
    // Children that have no layer yet are passed over, so they need to wake before their container
    // to be attached here.
    for (const pf::Ref<ZuItem>& child : children())
        if (child->layer()) layer_->addSublayer(child->layer());
}

void ZuItem::awakeFromZu() {
    // Sorting comes first because awakeCommon adds the child layers in the order of the array.
    sortContainedItemsByZOrdering();
    awakeCommon();
    // An item that names no initial state starts in the one called "default".
    if (!initialItemStateName_) initialItemStateName_ = pf::str("default");
    ZU_ASSERT(itemStates_ && !itemStates_->empty(), "Item %@ has no item states!", name_.get());
    changeToItemStateWithName(initialItemStateName_->str());
}

void ZuItem::awakeFromCoder() {
    awakeCommon();
    pf::Ref<ZuSprite> sprite(currentSprite());
    // The decoded sprite is already current, and changeToSpriteWithName returns early for the
    // current one. Clearing it first makes that call put the sprite's layer into the new wrap
    // layer.
    currentSprite_ = nullptr;
    if (sprite) changeToSpriteWithName(sprite->nameText());
}

bool ZuItem::isBeingViewedInSomeContext() const {
    ZuGame* game = ZuGame::game();
    return game && game->isBeingViewedInSomeContext(this);
}

void ZuItem::becameViewedInContext1() {
    // A behaviour that is already set, for instance one restored or still ending, is not replaced
    // by the idle one.
    if (!activeBehavior_) forceActivateIdleBehavior();
}

void ZuItem::becameViewedInContext2() {
    ZuItem* container = containerItem();
    // Sends the item to the position it already has, which brings its layer, z order, walkable
    // area and scale up to date in this container.
    if (container) container->changeDisplayPositionOfChildItem(position_, this);
    bool scaledHere = isScaled_ && container && container->scalesChildren();
    // A scaled item gets its size from a walkable area, so in a container that scales it must
    // stand on one from the start.
    ZU_ASSERT(!scaledHere || currentWalkableArea_, "Initial position of item %@ had no walkable area!",
              pf::Value::withPoint(position_).get());
}

void ZuItem::becameUnviewedInContext() {
    if (roomRole_) roomRole_->didBecomeInactive();
    // Dropped before the active behaviour is asked to finish, so that nothing new starts when it
    // ends.
    pendingBehavior_ = nullptr;
    if (pf::Ref<ZuActiveBehavior> active = activeBehavior_) active->considerFinishing();
}

// Rules.

void ZuItem::installRule(ZuRule* rule) {
    // The array exists just while rules are installed, so installedRules returns null for an item
    // that has none.
    if (!mutableInstalledRules_) mutableInstalledRules_ = pf::MutableArray::make();
    mutableInstalledRules_->addObject(rule);
}

void ZuItem::uninstallRule(ZuRule* rule) {
    if (!mutableInstalledRules_) return;
    mutableInstalledRules_->removeObjectIdenticalTo(rule);
    if (mutableInstalledRules_->empty()) mutableInstalledRules_ = nullptr;
}

// Aspects.

void ZuItem::addAspect(ZuAspect* aspect) {
    ZU_ASSERT(aspect, "No aspect to add to %@", this);
    // The test also finds subclasses: once an aspect of a subclass is there, one of its base class
    // is refused. The other way round both are accepted, and a search for the base class returns
    // the one added first.
    ZU_ASSERT(!aspectForClass(aspect->objClass()), "Item %@ already has an aspect of class %@", this,
              pf::str(aspect->objClass().name()).get());
    if (!aspects_) aspects_ = pf::MutableArray::make();
    aspect->setItem(this);
    aspects_->addObject(aspect);
}

ZuAspect* ZuItem::aspectForClass(const pf::Class& cls) const {
    if (!aspects_) return nullptr;
    for (const pf::Ref<pf::Object>& o : aspects_->items())
        if (o->objClass().isSubclassOf(cls)) return pf::as<ZuAspect>(o.get());
    return nullptr;
}

ZuDraggableAspect* ZuItem::draggable() const {
    // The cast fits because aspectForClass returns an aspect of the requested class or a subclass,
    // or null.
    return static_cast<ZuDraggableAspect*>(aspectForClass(ZuDraggableAspect::staticClass()));
}

ZuViewShiftAspect* ZuItem::viewShift() const {
    return static_cast<ZuViewShiftAspect*>(aspectForClass(ZuViewShiftAspect::staticClass()));
}

// Registers fields and methods under names that are separate from the C++ ones, as with
// "initWithName:stack:" for initWithNameStack. Renaming a method leaves its registered name as it
// is. The "layer" field is also named by that string in adjustEncodeKeyList, so the two must
// change together.
void ZuItem::describe(pf::ClassBuilder<ZuItem>& c) {
    c.field("layer", &ZuItem::layer_)
        .field("name", &ZuItem::name_)
        .field("pendingBehavior", &ZuItem::pendingBehavior_)
        .field("activeBehavior", &ZuItem::activeBehavior_)
        .field("currentPassThroughCollisions", &ZuItem::currentPassThroughCollisions_)
        .field("isEnabled", &ZuItem::isEnabled_)
        .field("isScaled", &ZuItem::isScaled_)
        .field("position", &ZuItem::position_)
        .field("containerItem", &ZuItem::containerItem_)
        .field("mutableContainedItems", &ZuItem::mutableContainedItems_)
        .field("sprites", &ZuItem::sprites_)
        .field("currentSprite", &ZuItem::currentSprite_)
        .field("initialItemStateName", &ZuItem::initialItemStateName_)
        .field("itemStates", &ZuItem::itemStates_)
        .field("currentItemState", &ZuItem::currentItemState_)
        .field("mutableInstalledRules", &ZuItem::mutableInstalledRules_)
        .field("collisionRole", &ZuItem::collisionRole_)
        .field("portalRole", &ZuItem::portalRole_)
        .field("walkableAreaRole", &ZuItem::walkableAreaRole_)
        .field("usableRole", &ZuItem::usableRole_)
        .field("viewShiftRole", &ZuItem::viewShiftRole_)
        .field("approachRole", &ZuItem::approachRole_)
        .field("roomRole", &ZuItem::roomRole_)
        .field("chattyRole", &ZuItem::chattyRole_)
        .field("currentWalkableArea", &ZuItem::currentWalkableArea_)
        .field("aspects", &ZuItem::aspects_)
        .classOp("adjustEncodeKeyList:", &ZuItem::adjustEncodeKeyList)
        .op("init", &ZuItem::init)
        .op("initWithName:", &ZuItem::initWithName)
        .op("initWithName:stack:", &ZuItem::initWithNameStack)
        .op("setName:", &ZuItem::setName)
        .op("name", &ZuItem::name)
        .op("resolveRelativeName:", &ZuItem::resolveRelativeName)
        .op("localizedMoniker", &ZuItem::localizedMoniker)
        .op("localizedDescription", &ZuItem::localizedDescription)
        .op("currentBehavior", &ZuItem::currentBehavior)
        .op("forceActiveBehavior:", &ZuItem::forceActiveBehavior)
        .op("enqueueTemporaryBehavior:", &ZuItem::enqueueTemporaryBehavior)
        .op("forceActivateIdleBehavior", &ZuItem::forceActivateIdleBehavior)
        .op("behaviorDidFinish:successful:", &ZuItem::behaviorDidFinishSuccessful)
        .op("z", &ZuItem::z)
        .op("sortContainedItemsByZOrdering", &ZuItem::sortContainedItemsByZOrdering)
        .op("reorderChild:", &ZuItem::reorderChild)
        .op("addContainedItemDuringParse:", &ZuItem::addContainedItemDuringParse)
        .op("addContainedItem:atPosition:", &ZuItem::addContainedItemAtPosition)
        .op("removeContainedItem:", &ZuItem::removeContainedItem)
        .op("removeFromContainerItem", &ZuItem::removeFromContainerItem)
        .op("isContainedBy:", &ZuItem::isContainedBy)
        .op("setParentItemInParser:", &ZuItem::setParentItemInParser)
        .op("containedItems", &ZuItem::containedItems)
        .op("addItemState:", &ZuItem::addItemState)
        .op("changeToItemStateWithName:", &ZuItem::changeToItemStateWithName)
        .op("addSprite:", &ZuItem::addSprite)
        .op("changeToSpriteWithName:", &ZuItem::changeToSpriteWithName)
        .op("changeDisplayPosition:", &ZuItem::changeDisplayPosition)
        .op("changeDisplayPositionWithoutCheckingForCollisions:",
            &ZuItem::changeDisplayPositionWithoutCheckingForCollisions)
        .op("changeDisplayPosition:ofChildItem:", &ZuItem::changeDisplayPositionOfChildItem)
        .op("checkForCollisionsWhenMovingFromOldPosition:", &ZuItem::checkForCollisionsWhenMovingFromOldPosition)
        .op("checkForCollisionsWhenStopped", &ZuItem::checkForCollisionsWhenStopped)
        .op("allChildItemsAtPoint:", &ZuItem::allChildItemsAtPoint)
        .op("topUsableChildItemAtPoint:", &ZuItem::topUsableChildItemAtPoint)
        .op("topWalkableAreaAtPoint:hint:", &ZuItem::topWalkableAreaAtPointHint)
        .op("awakeFromZu", &ZuItem::awakeFromZu)
        .op("awakeFromCoder", &ZuItem::awakeFromCoder)
        .op("isBeingViewedInSomeContext", &ZuItem::isBeingViewedInSomeContext)
        .op("becameViewedInContext1", &ZuItem::becameViewedInContext1)
        .op("becameViewedInContext2", &ZuItem::becameViewedInContext2)
        .op("becameUnviewedInContext", &ZuItem::becameUnviewedInContext)
        .op("installedRules", &ZuItem::installedRules)
        .op("installRule:", &ZuItem::installRule)
        .op("uninstallRule:", &ZuItem::uninstallRule)
        .op("position", &ZuItem::position)
        .op("setPosition:", &ZuItem::setPosition)
        .op("isEnabled", &ZuItem::isEnabled)
        .op("setIsEnabled:", &ZuItem::setIsEnabled)
        .op("isScaled", &ZuItem::isScaled)
        .op("setIsScaled:", &ZuItem::setIsScaled)
        .op("containerItem", &ZuItem::containerItem)
        .op("currentSprite", &ZuItem::currentSprite)
        .op("currentItemState", &ZuItem::currentItemState)
        .fn("setInitialItemStateName:",
            [](ZuItem& i, pf::String* s) { i.setInitialItemStateName(s ? pf::str(s->str()).get() : nullptr); })
        .op("initialItemStateName", &ZuItem::initialItemStateName)
        .op("collisionRole", &ZuItem::collisionRole)
        .op("setCollisionRole:", &ZuItem::setCollisionRole)
        .op("portalRole", &ZuItem::portalRole)
        .op("setPortalRole:", &ZuItem::setPortalRole)
        .op("walkableAreaRole", &ZuItem::walkableAreaRole)
        .op("setWalkableAreaRole:", &ZuItem::setWalkableAreaRole)
        .op("usableRole", &ZuItem::usableRole)
        .op("setUsableRole:", &ZuItem::setUsableRole)
        .op("viewShiftRole", &ZuItem::viewShiftRole)
        .op("setViewShiftRole:", &ZuItem::setViewShiftRole)
        .op("approachRole", &ZuItem::approachRole)
        .op("setApproachRole:", &ZuItem::setApproachRole)
        .op("roomRole", &ZuItem::roomRole)
        .op("setRoomRole:", &ZuItem::setRoomRole)
        .op("chattyRole", &ZuItem::chattyRole)
        .op("setChattyRole:", &ZuItem::setChattyRole)
        .op("currentWalkableArea", &ZuItem::currentWalkableArea)
        .op("aspects", &ZuItem::aspects)
        .op("addAspect:", &ZuItem::addAspect)
        .fn("aspectForClass:", [](const ZuItem& i, pf::Object* cls) {
            // The class arrives as a plain object, and anything that is not a class gives null
            // instead of a search.
            auto* c = pf::as<pf::Class>(cls);
            return c ? i.aspectForClass(*c) : nullptr;
        })
        .op("draggable", &ZuItem::draggable)
        .op("viewShift", &ZuItem::viewShift);
}

}  // namespace demo

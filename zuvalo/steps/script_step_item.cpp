/*
 * Gives steps on one item their common ground: the item, the way to its script behaviour and idle
 * behaviour, and the default answer to a finished leaf, which is to end the step. The three steps
 * after it do their work in commit() and start no leaf there. Each copy() lets its base class copy
 * first and then adds its own fields, so a new field needs a line there as well as in describe().
 */
#include "zuvalo/steps/script_step_item.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/world/game.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuScriptStepItem)
PF_DEFINE_CLASS(ZuScriptStepSetContainerItem)
PF_DEFINE_CLASS(ZuScriptStepChangeItemState)
PF_DEFINE_CLASS(ZuScriptStepToggleItemState)

pf::Ref<pf::Object> ZuScriptStepItem::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStep::copy();
    // Original and copy act on the same item; only the reference is copied.
    pf::as<ZuScriptStepItem>(copied.get())->item_ = item_;
    return copied;
}

void ZuScriptStepItem::addAffectedItemsTo(pf::Set* items) {
    ZU_ASSERT(item_, "%@ has no item", this);
    // A set, so several steps on the same item add it just once.
    items->addObject(item_);
}

// A step with work left after its leaf overrides this, as the inventory step does to fade the item
// in before it ends.
void ZuScriptStepItem::behaviorDidFinishNormally() { stepDidFinishNormally(); }

// Valid only while the item's active behaviour is the script behaviour; the cast gives null for
// another kind and the second check fails. Code that may run outside that time, such as an abort,
// looks at activeBehavior() itself.
ZuActiveScriptBehavior* ZuScriptStepItem::scriptBehavior() const {
    ZU_ASSERT(item_, "%@ has no item", this);
    auto* running = pf::as<ZuActiveScriptBehavior>(item_->Behavior()->activeBehavior());
    ZU_ASSERT(running, "%@ does not run the script behaviour for %@", item_.get(), this);
    return running;
}

ZuBehavior* ZuScriptStepItem::idleBehavior() const {
    ZuItemState* state = item_->State()->current();
    // An item without a current state yields null, which callers have to expect.
    return state ? state->idleBehavior() : nullptr;
}

void ZuScriptStepItem::changeToStateIfPresent(const char* name) const {
    ZuStateAspect* states = item_->State();
    // Looking first lets content leave the state out. The item itself is not checked here, so
    // callers make sure of it beforehand.
    if (states->itemStateWithName(name)) states->changeToItemStateWithName(pf::str(name));
}

void ZuScriptStepItem::describe(pf::ClassBuilder<ZuScriptStepItem>& c) {
    c.field("item", &ZuScriptStepItem::item_)
        .op("behaviorDidFinishNormally", &ZuScriptStepItem::behaviorDidFinishNormally)
        .op("item", &ZuScriptStepItem::item)
        .op("setItem:", &ZuScriptStepItem::setItem);
}

void ZuScriptStepSetContainerItem::init() {
    ZuScriptStepItem::init();
    // By default the step therefore places the item at newPosition_.
    useItemPosition_ = false;
}

pf::Ref<pf::Object> ZuScriptStepSetContainerItem::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepItem::copy();
    auto* step = pf::as<ZuScriptStepSetContainerItem>(copied.get());
    step->newOwnerName_ = newOwnerName_;
    step->useItemPosition_ = useItemPosition_;
    step->newPosition_ = newPosition_;
    return copied;
}

void ZuScriptStepSetContainerItem::commit() {
    ZU_ASSERT(item(), "%@ has no item", this);
    // A counted reference, so an owner loaded just for this move stays alive until the item is in
    // its container.
    pf::Ref<ZuItem> owner;
    if (newOwnerName_) {
        ZuGame* game = ZuGame::game();
        ZU_ASSERT(game, "%@ moves %@ without a running game", this, item());
        owner = game->getOrLoadItemWithName(newOwnerName_->str());
    }
    // The old container is left first, then the point is set, and only then is the new container
    // joined, so the item is not in two at once.
    if (ZuContainedAspect* contained = zuContained(*item())) contained->removeFromContainer();
    if (!useItemPosition_)
        if (auto* position = pf::as<ZuPositionAspect>(item()->Position())) position->setPoint(newPosition_);
    // An owner that has no container aspect counts like no owner: the item stays outside.
    ZuContainerAspect* container = owner ? zuContainer(*owner) : nullptr;
    if (container) container->addContainedItem(item());
}

void ZuScriptStepSetContainerItem::describe(pf::ClassBuilder<ZuScriptStepSetContainerItem>& c) {
    c.field("newOwnerName", &ZuScriptStepSetContainerItem::newOwnerName_)
        .field("useItemPosition", &ZuScriptStepSetContainerItem::useItemPosition_)
        .field("newPosition", &ZuScriptStepSetContainerItem::newPosition_)
        .op("newOwnerName", &ZuScriptStepSetContainerItem::newOwnerName)
        .op("setNewOwnerName:", &ZuScriptStepSetContainerItem::setNewOwnerName)
        .op("useItemPosition", &ZuScriptStepSetContainerItem::useItemPosition)
        .op("setUseItemPosition:", &ZuScriptStepSetContainerItem::setUseItemPosition)
        .op("newPosition", &ZuScriptStepSetContainerItem::newPosition)
        .op("setNewPosition:", &ZuScriptStepSetContainerItem::setNewPosition);
}

pf::Ref<pf::Object> ZuScriptStepChangeItemState::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepItem::copy();
    pf::as<ZuScriptStepChangeItemState>(copied.get())->itemStateName_ = itemStateName_;
    return copied;
}

void ZuScriptStepChangeItemState::commit() {
    ZU_ASSERT(item(), "%@ has no item", this);
    // Unlike changeToStateIfPresent(), this does not look first whether the item has the state.
    item()->State()->changeToItemStateWithName(itemStateName_);
}

void ZuScriptStepChangeItemState::describe(pf::ClassBuilder<ZuScriptStepChangeItemState>& c) {
    c.field("itemStateName", &ZuScriptStepChangeItemState::itemStateName_)
        .op("itemStateName", &ZuScriptStepChangeItemState::itemStateName)
        .op("setItemStateName:", &ZuScriptStepChangeItemState::setItemStateName);
}

void ZuScriptStepToggleItemState::setItemStateNames(pf::Array* names) {
    // Keeps its own copy of the array, so names the caller later adds or removes do not alter the
    // round. Null clears the list.
    itemStateNames_ = names ? pf::Ref<pf::Array>(pf::as<pf::Array>(names->copy().get())) : nullptr;
}

pf::Ref<pf::Object> ZuScriptStepToggleItemState::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepItem::copy();
    // Goes through the setter, so the copied step gets an array of its own.
    pf::as<ZuScriptStepToggleItemState>(copied.get())->setItemStateNames(itemStateNames_);
    return copied;
}

void ZuScriptStepToggleItemState::commit() {
    ZU_ASSERT(item(), "%@ has no item", this);
    ZuStateAspect* states = item()->State();
    ZuItemState* current = states->current();
    std::size_t count = itemStateNames_ ? itemStateNames_->count() : 0;
    // A missing list counts as empty, and an empty list gives npos, so the remainder below is
    // never taken with a count of 0.
    std::size_t index = current && count ? itemStateNames_->indexOfObject(current->name()) : pf::Array::npos;
    // Content or a save the names do not fit: said, and the round goes on.
    if (index == pf::Array::npos) {
        pf::log("%@ toggles %@ among %@, but its state is %@; the state stays", this, item(), itemStateNames_.get(),
                current ? current->name() : nullptr);
        return;
    }
    // With three names, an item in the second (index 1) moves to index 2, and one in the last goes
    // to (2 + 1) % 3 = 0, the first. A single name leads back to itself. The place is found anew
    // from the state's name at each commit and not remembered, so a name listed twice cannot stand
    // for two places in the round.
    states->changeToItemStateWithName(pf::as<pf::String>(itemStateNames_->objectAtIndex((index + 1) % count)));
}

void ZuScriptStepToggleItemState::describe(pf::ClassBuilder<ZuScriptStepToggleItemState>& c) {
    c.field("itemStateNames", &ZuScriptStepToggleItemState::itemStateNames_)
        .op("itemStateNames", &ZuScriptStepToggleItemState::itemStateNames)
        .op("setItemStateNames:", &ZuScriptStepToggleItemState::setItemStateNames);
}

/*
 * Puts the item into the player's inventory at once, then plays out how it appears there.
 * activate() commits the move and starts the idle leaf, the leaf's end arrives in
 * behaviorDidFinishNormally(), and with a duration tick() then raises the sprite's opacity until
 * the step ends. activationTime_ links those two: it holds the start of the fade, and 0 tells
 * tick() to do nothing. Skipping or aborting does not undo the move.
 */
#include "zuvalo/steps/script_step_add_to_inventory.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/foundation/interpolation.h"
#include "zuvalo/steps/step_context.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuScriptStepAddItemToInventory)

pf::Ref<pf::Object> ZuScriptStepAddItemToInventory::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepItem::copy();
    pf::as<ZuScriptStepAddItemToInventory>(copied.get())->duration_ = duration_;
    return copied;
}

void ZuScriptStepAddItemToInventory::activate() {
    // Keeps the step alive to the end of the call, even if starting the leaf drops the last other
    // reference.
    pf::Ref<ZuScriptStepAddItemToInventory> keep(this);
    ZU_ASSERT(zuStepContext(*this), "Cannot add to current inventory with null context");
    ZU_ASSERT(item(), "%@ has no item", this);
    // Transparent before the move, so the item does not show at full opacity ahead of its fade.
    // Without a fade tick() would not raise it again, so it is left alone.
    if (duration_ != 0) changeToOpacity(0);
    changeToStateIfPresent("inInventory");
    commit();
    // The idle behaviour is read after commit(), which may have changed the state, so the leaf
    // fits the state the item ended up in.
    scriptBehavior()->startLeafBehavior(this, idleBehavior());
}

void ZuScriptStepAddItemToInventory::commit() {
    ZU_ASSERT(item(), "%@ has no item", this);
    ZuContext* context = zuStepPlayerContext(*this, "inventory");
    ZuContainerAspect* inventory = context ? context->inventory() : nullptr;
    ZU_ASSERT(inventory, "%@: the context has no inventory for %@", this, item());
    // Leaves the old container only once the inventory is known to exist, and before joining it,
    // so two containers do not hold the item at once.
    if (ZuContainedAspect* contained = zuContained(*item())) contained->removeFromContainer();
    inventory->addContainedItem(item());
    changeToStateIfPresent("inventory");
}

void ZuScriptStepAddItemToInventory::cleanup() {
    activationTime_ = 0;
    changeToOpacity(1.0f);
}

void ZuScriptStepAddItemToInventory::skipRemaining() {
    detachLeaf();
    cleanup();
}

void ZuScriptStepAddItemToInventory::abort() {
    detachLeaf();
    cleanup();
}

void ZuScriptStepAddItemToInventory::detachLeaf() {
    // scriptBehavior() would fail for an item that runs no script behaviour, so the checks are
    // made here. A leaf that belongs to another step keeps running.
    if (!item()) return;
    auto* running = pf::as<ZuActiveScriptBehavior>(item()->Behavior()->activeBehavior());
    if (running && running->currentLeaf() == this) running->terminateLeaf(this);
}

void ZuScriptStepAddItemToInventory::behaviorDidFinishNormally() {
    if (duration_ == 0) {
        stepDidFinishNormally();
        return;
    }
    ZuGame* game = ZuGame::game();
    ZU_ASSERT(game, "%@ fades without a running game", this);
    activationTime_ = game->currentTime();
}

void ZuScriptStepAddItemToInventory::tick(double time) {
    if (activationTime_ <= 0) return;
    pf::Ref<ZuScriptStepAddItemToInventory> keep(this);
    // A fade of 2 seconds that began at game time 10 reaches 1 at time 12.
    auto opacity = static_cast<float>(ZuInterpolateDouble(0.0, 1.0, time, activationTime_, duration_));
    changeToOpacity(opacity);
    if (opacity >= 1.0f) {
        // Cleared before the step ends, so a later tick cannot end it a second time.
        activationTime_ = 0;
        stepDidFinishNormally();
    }
}

void ZuScriptStepAddItemToInventory::changeToOpacity(float opacity) const {
    if (!item()) return;
    // An item without a sprite still gets through its fade, since tick() tests the opacity it
    // computed and not the sprite's.
    if (auto* sprite = pf::as<ZuSpriteAspect>(item()->Sprite())) sprite->changeToOpacity(opacity);
}

void ZuScriptStepAddItemToInventory::describe(pf::ClassBuilder<ZuScriptStepAddItemToInventory>& c) {
    c.field("duration", &ZuScriptStepAddItemToInventory::duration_)
        .field("activationTime", &ZuScriptStepAddItemToInventory::activationTime_)
        .op("duration", &ZuScriptStepAddItemToInventory::duration)
        .op("setDuration:", &ZuScriptStepAddItemToInventory::setDuration)
        .op("activationTime", &ZuScriptStepAddItemToInventory::activationTime)
        .op("setActivationTime:", &ZuScriptStepAddItemToInventory::setActivationTime);
}

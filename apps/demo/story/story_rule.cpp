/*
 * Runs one described story step in response to a notification. The rule first compares the
 * notification with its own names, then may send the player walking instead of acting. Otherwise
 * it applies its optional effects in a fixed order: dialog, spoken line, item state, portal,
 * puzzle. Fields left unset skip their effect, so one class covers many kinds of step. Context and
 * items are looked up at each run rather than stored in the rule.
 */
#include "apps/demo/story/story_rule.h"

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/game.h"
#include "apps/demo/engine/input/dialog.h"
#include "apps/demo/engine/input/dialog_input_handler.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/path_finder.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/roles.h"
#include "apps/demo/engine/walk_behavior.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuStoryRule)

namespace {

// Prefers the context carried by the notification and falls back to the game's; the result is null
// when there is neither, so callers check it.
ZuContext* contextOf(ZuNotification& n) {
    if (auto* context = pf::as<ZuContext>(n.context())) return context;
    ZuGame* game = ZuGame::game();
    return game ? game->context().get() : nullptr;
}

// A name the rule gives that no item has is the description's mistake.
ZuItem* itemNamed(const pf::String& name) {
    ZuGame* game = ZuGame::game();
    ZuItem* item = game ? game->itemWithName(name.str()) : nullptr;
    ZU_ASSERT(item, "No item named %s", name.str());
    return item;
}

}  // namespace

// A rule without an event returns an empty array rather than null.
pf::Ref<pf::Array> ZuStoryRule::notificationNames() {
    return event_ ? pf::Array::of({event_}) : pf::Array::of({});
}

// The target is mandatory: a rule without one matches nothing. Source and choice narrow the match
// only when set, and a rule with a choice rejects a notification that carries no choice id.
bool ZuStoryRule::matches(ZuNotification& n) const {
    if (!target_ || !n.target() || n.target()->nameText() != target_->str()) return false;
    if (source_ && (!n.source() || n.source()->nameText() != source_->str())) return false;
    return !choice_ || (n.dialogChoiceId() && n.dialogChoiceId()->str() == choice_->str());
}

bool ZuStoryRule::executeWithNotification(ZuNotification* notification) {
    ZuNotification& n = *notification;
    if (!matches(n)) return false;
    pf::Ref<ZuStoryRule> keep(this);  // solving the puzzle lets its rules go
    // Starting the walk counts as handling the event, so none of the effects below happen now;
    // they need another matching notification once the player is close enough.
    if (approach(n)) return true;
    changeDialog(n);
    sayLine(n);
    if (toState_) {
        ZU_ASSERT(n.target()->itemStateWithName(toState_->str()), "Item %@ has no state %@", n.target(), toState_.get());
        n.target()->changeToItemStateWithName(toState_->str());
        // An item nobody is viewing still changes state, but its idle behaviour is not forced to
        // start.
        if (n.target()->isBeingViewedInSomeContext()) n.target()->forceActivateIdleBehavior();
    }
    if (opens_) {
        ZuItem* portal = itemNamed(*opens_);
        ZU_ASSERT(portal->portalRole(), "Item %@ has no portal to open", portal);
        portal->portalRole()->setEnabled(true);
    }
    if (solves_) {
        ZuGame* game = ZuGame::game();
        ZuPuzzle* puzzle = game ? game->puzzleWithName(solves_->str()) : nullptr;
        ZU_ASSERT(puzzle, "No puzzle named %@", solves_.get());
        // A puzzle that is not active is passed over silently, and the rule still reports the
        // event as handled.
        if (puzzle->isActive()) puzzle->solvePuzzle(contextOf(n));
    }
    return true;
}

// Only a look and the two before-approach uses can start a walk; a dialog pick, for example, takes
// effect at any distance.
bool ZuStoryRule::approach(ZuNotification& n) const {
    const std::string name = n.nameText();
    if (name != kZuLookAtItemEvent && name != kZuUseItemBeforeApproachEvent && name != kZuUseItemWithBeforeApproachEvent)
        return false;
    ZuApproachRole* role = n.target()->approachRole();
    ZuContext* context = contextOf(n);
    ZuItem* player = context ? context->player() : nullptr;
    // Without an approach role or a player there is nowhere to walk or nobody to do it, so the
    // step proceeds at once.
    if (!role || !player || role->sufficientlyClose(player->position())) return false;
    auto walk = pf::make<ZuWalkBehavior>();
    walk->initWithPathFinderDestinationSpeedScaleFactor(ZuPathFinder::defaultPathFinder(), role->destination(), 1.0);
    player->enqueueTemporaryBehavior(walk);
    return true;
}

void ZuStoryRule::changeDialog(ZuNotification& n) const {
    if (!dialog_) return;
    // Popping comes before pushing, so a rule with both replaces the current level: from two saved
    // levels it drops to one and returns to two.
    if (popChoices_) dialog_->popState();
    if (pushChoices_) {
        dialog_->pushState();
        for (const pf::Ref<pf::Object>& id : pushChoices_->items()) dialog_->addChoice(pf::as<pf::String>(id.get()));
    }
    ZuContext* context = contextOf(n);
    auto* handler = context ? pf::as<ZuDialogInputHandler>(context->dialogInputHandler()) : nullptr;
    // Closing only withholds the resume; the pops and pushes above have already changed the
    // dialog.
    if (handler && !closeDialog_) handler->resumeDialog(dialog_, n.target());
}

void ZuStoryRule::sayLine(ZuNotification& n) const {
    ZuContext* context = contextOf(n);
    if (!say_ || !context) return;
    ZuItem* speaker = speaker_ ? itemNamed(*speaker_) : n.target();
    // A speaker without a chatty role passes a null colour to the ribbon.
    context->displayInRibbon(say_, speaker && speaker->chattyRole() ? speaker->chattyRole()->textColor() : nullptr);
}

void ZuStoryRule::describe(pf::ClassBuilder<ZuStoryRule>& c) {
    c.field("event", &ZuStoryRule::event_)
        .field("target", &ZuStoryRule::target_)
        .field("source", &ZuStoryRule::source_)
        .field("choice", &ZuStoryRule::choice_)
        .field("dialog", &ZuStoryRule::dialog_)
        .field("pushChoices", &ZuStoryRule::pushChoices_)
        .field("popChoices", &ZuStoryRule::popChoices_)
        .field("closeDialog", &ZuStoryRule::closeDialog_)
        .field("say", &ZuStoryRule::say_)
        .field("speaker", &ZuStoryRule::speaker_)
        .field("toState", &ZuStoryRule::toState_)
        .field("opens", &ZuStoryRule::opens_)
        .field("solves", &ZuStoryRule::solves_);
}

}  // namespace demo

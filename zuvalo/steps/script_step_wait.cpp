/*
 * Lets a script pause by having the game send "waitComplete:" back to the step after a delay; the
 * helper that requests this also serves the text steps.
 */
#include "zuvalo/steps/script_step_wait.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuScriptStepWait)

void zuSendWaitComplete(ZuScriptStep* step, double delay) {
    ZuGame* game = ZuGame::game();
    // The delay is kept by the game, so a step that waits cannot be activated before one exists.
    ZU_ASSERT(game, "%@ waits without a running game", step);
    game->sendToReceiverSelectorWithObjectAfterDelay(step, pf::sel("waitComplete:"), nullptr, delay);
}

pf::Ref<pf::Object> ZuScriptStepWait::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    pf::as<ZuScriptStepWait>(copied.get())->duration_ = duration_;
    return copied;
}

void ZuScriptStepWait::activate() { zuSendWaitComplete(this, duration_); }

// Finishing happens only here, so the script's pause lasts until the game delivers the message.
void ZuScriptStepWait::waitComplete(pf::Object*) { stepDidFinishNormally(); }

void ZuScriptStepWait::describe(pf::ClassBuilder<ZuScriptStepWait>& c) {
    c.field("duration", &ZuScriptStepWait::duration_)
        .op("waitComplete:", &ZuScriptStepWait::waitComplete)
        .op("duration", &ZuScriptStepWait::duration)
        .op("setDuration:", &ZuScriptStepWait::setDuration);
}

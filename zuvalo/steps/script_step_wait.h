#pragma once
// Waits `duration` seconds of game time through the game's delayed sends. Skipping or aborting does
// nothing: a send to a step that is no longer alive is dropped.

#include "zuvalo/steps/script_step_non_item.h"

class ZuScriptStepWait final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepWait, ZuScriptStepNonItem)
public:
    ZuScriptStepWait() = default;

    pf::Ref<pf::Object> copy() const override;
    void activate() override;
    void waitComplete(pf::Object*);

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }

private:
    double duration_ = 0;
    static void describe(pf::ClassBuilder<ZuScriptStepWait>& c);
};

// Asks the running game to send the step "waitComplete:" after the delay.
void zuSendWaitComplete(ZuScriptStep* step, double delay);

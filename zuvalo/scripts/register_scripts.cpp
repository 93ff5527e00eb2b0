#include "zuvalo/scripts/register_scripts.h"

#include "zuvalo/scripts/dialog.h"
#include "zuvalo/scripts/script_behavior.h"
#include "zuvalo/scripts/script_step_skippable.h"
#include "zuvalo/world/pending_send.h"

void zuRegisterScriptClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls :
         {&ZuScriptStep::staticClass(), &ZuTickingScriptStep::staticClass(), &ZuScriptStepComposed::staticClass(),
          &ZuScriptStepSeq::staticClass(), &ZuScriptStepPar::staticClass(), &ZuScriptStepSkippable::staticClass(),
          &ZuScript::staticClass(), &ZuScriptBehavior::staticClass(), &ZuActiveScriptBehavior::staticClass(),
          &ZuDialog::staticClass(), &ZuChoice::staticClass()})
        registry.add(*cls);
    // Timed steps (wait, display text, ribbon) wait for it.
    zuAllowQueuedOperation(ZuSendDelay::ByTime, "waitComplete:", "ZuScriptStep");
}

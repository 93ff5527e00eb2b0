/*
 * Finds the context a step acts in by way of its script, and tells whether a step is under way by
 * climbing from it through its enclosing blocks to the script.
 */
#include "zuvalo/steps/step_context.h"

#include "zuvalo/scripts/script.h"
#include "zuvalo/scripts/script_step_composed.h"

pf::Object* zuStepContext(const ZuScriptStep& step) {
    ZuScript* script = step.script();
    return script ? script->context() : nullptr;
}

ZuContext* zuStepPlayerContext(const ZuScriptStep& step, const char* operation) {
    pf::Object* context = zuStepContext(step);
    if (!context) pf::log("%@ has no context for %s", &step, operation);
    return zuAsContext(context);
}

bool zuStepIsRunning(const ZuScriptStep& step) {
    ZuScriptStepComposed* parent = step.parent();
    if (!parent) {
        const ZuScript* script = step.script();
        // A step without a parent is under way only if it is the script itself.
        return script == &step && script->isAlive();
    }
    if (auto* seq = pf::as<ZuScriptStepSeq>(parent)) {
        // With the counter at 2, only the third substep counts as running; a counter past the end
        // means none does.
        auto index = static_cast<std::size_t>(seq->counter());
        if (index >= seq->substepCount() || seq->substepAt(index) != &step) return false;
    } else if (auto* par = pf::as<ZuScriptStepPar>(parent)) {
        if (!par->remainingSubsteps() || par->remainingSubsteps()->indexOfObjectIdenticalTo(&step) == pf::Array::npos) return false;
    } else {
        return false;
    }
    return zuStepIsRunning(*parent);
}

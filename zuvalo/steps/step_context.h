#pragma once
// The context a step acts in: its script's context, the player's ZuContext. A step outside a running
// script has none.

#include "zuvalo/presentation/context.h"
#include "zuvalo/scripts/script_step_composed.h"

pf::Object* zuStepContext(const ZuScriptStep& step);
// The step's context as the player's context, asked for the operation; none without a context (the
// log names the operation), and a context of another class is a broken contract.
ZuContext* zuStepPlayerContext(const ZuScriptStep& step, const char* operation);
// Whether the step is under way: its script runs and every block from the script down to the step
// has started it and not yet seen it end.
bool zuStepIsRunning(const ZuScriptStep& step);

#pragma once
// The context a step acts in: its script's context, reached by operation name so the steps need no
// link to the presentation library. A step outside a running script has none.

#include <string_view>

#include "zuvalo/scripts/script_step_composed.h"

pf::Object* zuStepContext(const ZuScriptStep& step);
// Sends the operation to the step's context; none (and nothing sent) without a context.
pf::Ref<pf::Object> zuTellContext(const ZuScriptStep& step, std::string_view selector,
                                  std::initializer_list<pf::Object*> args = {});
// Whether the step is under way: its script runs and every block from the script down to the step
// has started it and not yet seen it end.
bool zuStepIsRunning(const ZuScriptStep& step);

#pragma once
// The puzzle-state rule and the dialog-script rule, and the puzzle's "state" operation they rely on.

#include "platform/runtime/runtime.h"

void zuRegisterExtraRuleClasses(pf::ClassRegistry& registry);

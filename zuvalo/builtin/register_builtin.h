#pragma once
// The built-in rules' classes. Description files create them by class name and install them with
// the rules' parse-time setter.

#include "platform/runtime/runtime.h"

void zuRegisterBuiltinRuleClasses(pf::ClassRegistry& registry);

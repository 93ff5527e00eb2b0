#pragma once
// Registers every class of the platform and the engine with one registry and installs the description
// language with all its factories and steps.

#include "platform/runtime/runtime.h"

void zuRegisterEngine(pf::ClassRegistry& registry);

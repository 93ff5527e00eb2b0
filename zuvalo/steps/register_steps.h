#pragma once
// The leaf script steps' classes, the script-building operations and the step words of the
// description language.

#include "platform/runtime/runtime.h"

void zuRegisterStepClasses(pf::ClassRegistry& registry);
// Adds the building operations and the factories; once per program is enough.
void zuInstallSteps();

#pragma once

#include "platform/runtime/class.h"

// Registers the script, step, script-behaviour, dialog and choice classes.
void zuRegisterScriptClasses(pf::ClassRegistry& registry);

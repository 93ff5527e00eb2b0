#pragma once
// The earlier generation's dialogs and input handlers in the Demo's registry, and the game's
// description-file factories for dialogs ("Dialog name { ... }" and the reference "Dialog name").

#include "platform/runtime/class.h"

namespace demo {

void registerInputClasses(pf::ClassRegistry& registry);

}  // namespace demo

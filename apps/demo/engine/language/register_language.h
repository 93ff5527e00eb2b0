#pragma once
// The Demo's description language: its classes in the Demo's registry, and the parser as the
// reader of the game's description files.

#include "platform/runtime/class.h"

namespace demo {

void registerLanguageClasses(pf::ClassRegistry& registry);

}  // namespace demo

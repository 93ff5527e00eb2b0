#pragma once
// The Demo's description language: its classes in the Demo's registry, the parse-time setters of
// the engine's classes, and the parser as the reader of the game's description files.

#include "platform/runtime/class.h"

namespace demo {

void registerLanguageClasses(pf::ClassRegistry& registry);

}  // namespace demo

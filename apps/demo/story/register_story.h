#pragma once
// The rules that tell the Demo game's story, under their own names in the Demo's registry.

#include "platform/runtime/runtime.h"

namespace demo {

void registerStoryClasses(pf::ClassRegistry& registry);

}  // namespace demo

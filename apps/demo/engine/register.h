#pragma once
// The Demo's engine classes, under their own names in the Demo's class registry.

#include "platform/runtime/class.h"

namespace demo {

void registerClasses(pf::ClassRegistry& registry);

}  // namespace demo

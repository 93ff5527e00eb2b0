#pragma once

#include "platform/runtime/class.h"

namespace pf {

// Registers the classes of views, controls, tables, view controllers and the application (none
// codable: a view that is saved codes itself).
void registerUIClasses(ClassRegistry& registry);

}  // namespace pf

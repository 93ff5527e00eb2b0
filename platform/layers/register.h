#pragma once

#include "platform/runtime/class.h"

namespace pf {

// Registers the layer and animation classes (codable: Layer).
void registerLayerClasses(ClassRegistry& registry);

}  // namespace pf

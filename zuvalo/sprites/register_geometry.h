#pragma once

#include "platform/runtime/class.h"

// Registers the plane geometry classes: ZuPolygon (codable), the circle obstacle and the layer
// point transformer.
void zuRegisterGeometryClasses(pf::ClassRegistry& registry);

#pragma once
// The classes the Demo's earlier engine generation stands on, as its tests register them.

#include "platform/runtime/class.h"

// The runtime's, the foundation's, the layers' and the coding classes, and the Demo engine's own.
void registerDemoEngineClasses(pf::ClassRegistry& registry);

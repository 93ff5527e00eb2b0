#pragma once

#include "platform/runtime/class.h"

// Registers the path finder's class (not codable: rooms build their finders anew).
void zuRegisterPathFindingClasses(pf::ClassRegistry& registry);

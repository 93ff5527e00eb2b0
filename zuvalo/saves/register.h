#pragma once

#include "platform/runtime/class.h"

// Registers the save store's and the load screens' classes (none codable).
void zuRegisterSaveClasses(pf::ClassRegistry& registry);

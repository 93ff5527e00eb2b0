#pragma once

#include "platform/runtime/class.h"

// Registers the input handlers, the dialog panel with its default delegate and the skip handler, all
// codable.
void zuRegisterHandlerClasses(pf::ClassRegistry& registry);

#pragma once

#include "platform/runtime/class.h"

// Registers the presentation classes (the input events and the text layer codable, the wrap layer
// not) and adds "sizeWithFontNamed:size:" to strings.
void zuRegisterPresentationClasses(pf::ClassRegistry& registry);

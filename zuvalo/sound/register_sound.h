#pragma once

#include "platform/runtime/class.h"

// Registers the sound classes (all codable) and adds their description-file operations
// (zuAddSoundParserOperations).
void zuRegisterSoundClasses(pf::ClassRegistry& registry);

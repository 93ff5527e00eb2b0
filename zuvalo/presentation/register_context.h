#pragma once

#include "platform/runtime/class.h"

// Registers the game view, the context and the camera (all codable) and the description
// language's "Camera" declarations and references, which find or make a camera by name in the
// game's camera registry.
void zuRegisterContextClasses(pf::ClassRegistry& registry);

#pragma once
// The classes a game with a game view and a context needs, as the context and input-handler tests
// register them.

#include "platform/runtime/class.h"

// The runtime's, the foundation's, the layers' and the views' classes, the world's, geometry, sprites,
// the basic and the sprite aspects, sound, the presentation's and the context's; not the input handlers.
void registerClassesUpToContext(pf::ClassRegistry& registry);

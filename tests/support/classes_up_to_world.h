#pragma once
// The classes a game needs below its aspects, as the world's tests and benchmarks register them.

#include "platform/runtime/class.h"

// The runtime's, the foundation's, the coding and difference-coding, the conditions' and the world's
// classes, in that order.
void registerClassesUpToWorld(pf::ClassRegistry& registry);

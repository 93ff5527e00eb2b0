/*
 * Declares the call that adds the reference classes to a registry.
 */
#pragma once

#include "platform/runtime/runtime.h"

void zuRegisterRefClasses(pf::ClassRegistry& registry);

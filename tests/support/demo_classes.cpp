/*
 * Registers the platform's and the coding classes and then the Demo engine's own in the given
 * registry, without conditions or world.
 */
#include "tests/support/demo_classes.h"

#include "apps/demo/engine/register.h"
#include "platform/foundation/foundation.h"
#include "platform/layers/register.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

void registerDemoEngineClasses(pf::ClassRegistry& r) {
    pf::registerClasses(r);
    pf::registerFoundationClasses(r);
    pf::registerLayerClasses(r);
    zuRegisterCodingClasses(r);
    demo::registerClasses(r);
}

/*
 * Registers the lower class groups, from the runtime up to the world, in the given registry;
 * registerClassesUpToContext makes the same calls with layers and views in between.
 */
#include "tests/support/classes_up_to_world.h"

#include "platform/foundation/foundation.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/world/game.h"

void registerClassesUpToWorld(pf::ClassRegistry& registry) {
    pf::registerClasses(registry);
    pf::registerFoundationClasses(registry);
    zuRegisterCodingClasses(registry);
    zuRegisterDiffCodingClasses(registry);
    zuRegisterConditionClasses(registry);
    zuRegisterWorldClasses(registry);
}

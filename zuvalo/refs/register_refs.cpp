/*
 * Registers the reference classes, the base class before the derived one.
 */
#include "zuvalo/refs/register_refs.h"

#include "zuvalo/refs/named_ref.h"

void zuRegisterRefClasses(pf::ClassRegistry& registry) {
    registry.add(ZuRef::staticClass());
    registry.add(ZuNamedRef::staticClass());
}

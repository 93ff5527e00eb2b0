/*
 * Adds the classes the aspects' tests need to the registry that is current at the first call, then
 * installs the description language.
 */
#include "tests/support/aspect_classes.h"

#include "platform/runtime/class.h"
#include "zuvalo/aspects/register_basic_aspects.h"
#include "zuvalo/aspects/register_sprite_aspects.h"
#include "zuvalo/language/language.h"
#include "zuvalo/pathfinding/register_pathfinding.h"
#include "zuvalo/sprites/register_geometry.h"
#include "zuvalo/sprites/register_sprites.h"

void addAspectClassesOnce() {
    // The initializer of a local static runs once per process, so a registry made current later
    // gets nothing from here.
    static bool done = [] {
        pf::ClassRegistry& registry = pf::ClassRegistry::current();
        zuRegisterGeometryClasses(registry);
        zuRegisterSpriteClasses(registry);
        zuRegisterPathFindingClasses(registry);
        zuRegisterBasicAspectClasses(registry);
        zuRegisterSpriteAspectClasses(registry);
        zuInstallDescriptionLanguage();
        return true;
    }();
    (void)done;
}

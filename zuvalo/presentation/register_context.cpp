/*
 * Hands the static class objects of three presentation types to the given registry, then ties the
 * name "Camera" to the game's camerasByName member.
 */
#include "zuvalo/presentation/register_context.h"

#include "zuvalo/language/game_factories.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/game_view.h"

void zuRegisterContextClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls : {&ZuGameUIView::staticClass(), &ZuContext::staticClass(), &ZuCamera::staticClass()})
        registry.add(*cls);
    zuAddRegisteredFactories<ZuCamera>("Camera", &ZuGame::camerasByName);
}

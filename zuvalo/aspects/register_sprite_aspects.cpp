/*
 * Puts the four aspect classes into the given registry, then extends ZuItem and ZuContainerAspect
 * with operations that forward to the free functions, so a call by operation name runs the same
 * code as a direct call.
 */
#include "zuvalo/aspects/register_sprite_aspects.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/collision_aspect.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"

void zuRegisterSpriteAspectClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls : {&ZuSpriteAspect::staticClass(), &ZuRoomAspect::staticClass(),
                           &ZuCollisionAspect::staticClass(), &ZuHotSpotAspect::staticClass()})
        registry.add(*cls);
    pf::extend<ZuItem>()
        .fn("spriteLayer", &zuSpriteLayer)
        .fn("room", &zuRoom)
        .fn("collision", &zuCollision)
        .fn("hotSpot", &zuHotSpot);
    // Goes through zuAsRoom, so a container of another class meets its assertion.
    pf::extend<ZuContainerAspect>().fn("asRoom", [](ZuContainerAspect& container) { return zuAsRoom(&container); });
}

/*
 * Makes the movement classes known to a class registry and adds a lookup to items. One call covers
 * both steps.
 */
#include "zuvalo/movement/register_movement.h"

#include "platform/runtime/builder.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/movement/complex_idle_behavior.h"
#include "zuvalo/movement/linear_move_behavior.h"
#include "zuvalo/movement/random_behaviors.h"
#include "zuvalo/movement/randomizable_number.h"
#include "zuvalo/movement/rotate_behavior.h"
#include "zuvalo/movement/say_behavior.h"
#include "zuvalo/movement/show_sprite_behavior.h"
#include "zuvalo/movement/wait_behavior.h"
#include "zuvalo/movement/walk_behavior.h"
#include "zuvalo/world/item.h"

void zuRegisterMovementClasses(pf::ClassRegistry& registry) {
    // Each behaviour is listed with its running class right after it; the number classes and the
    // chatty aspect have none. A class added to this area has to be entered here as well, since
    // this loop is what passes them to the registry.
    for (pf::Class* cls :
         {&ZuBaseRandom::staticClass(), &ZuRandomByPercent::staticClass(), &ZuRandomRange::staticClass(),
          &ZuWaitBehavior::staticClass(), &ZuActiveWaitBehavior::staticClass(), &ZuRotateBehavior::staticClass(),
          &ZuActiveRotateBehavior::staticClass(), &ZuSayBehavior::staticClass(), &ZuActiveSayBehavior::staticClass(),
          &ZuChattyAspect::staticClass(), &ZuShowSpriteBehavior::staticClass(),
          &ZuActiveShowSpriteBehavior::staticClass(), &ZuComplexIdleBehavior::staticClass(),
          &ZuActiveComplexIdleBehavior::staticClass(), &ZuPickRandomFromListBehavior::staticClass(),
          &ZuActivePickRandomFromListBehavior::staticClass(), &ZuStartAfterRandomTimeBehavior::staticClass(),
          &ZuActiveStartAfterRandomTimeBehavior::staticClass(), &ZuWalkBehavior::staticClass(),
          &ZuActiveWalkBehavior::staticClass(), &ZuApproachBehavior::staticClass(),
          &ZuActiveApproachBehavior::staticClass(), &ZuLinearMoveBehavior::staticClass(),
          &ZuActiveLinearMoveBehavior::staticClass()})
        registry.add(*cls);
    // This extends ZuItem itself and does not go through the given registry. The free function
    // receives the item as its argument.
    pf::extend<ZuItem>().fn("chatty", &zuChatty);
}

#include "apps/demo/engine/register.h"

#include "apps/demo/engine/behavior.h"
#include "apps/demo/engine/context.h"
#include "apps/demo/engine/game.h"
#include "apps/demo/engine/item.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/roles.h"
#include "apps/demo/engine/rule.h"
#include "apps/demo/engine/view_shift_rule.h"

namespace demo {

void registerClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls :
         {&ZuGame::staticClass(), &ZuContext::staticClass(), &ZuNotification::staticClass(), &ZuItem::staticClass(),
          &ZuItemState::staticClass(), &ZuSprite::staticClass(), &ZuBehavior::staticClass(),
          &ZuActiveBehavior::staticClass(), &ZuRole::staticClass(), &ZuCollisionRole::staticClass(),
          &ZuPortalRole::staticClass(), &ZuWalkableAreaRole::staticClass(), &ZuUsableRole::staticClass(),
          &ZuDraggable::staticClass(), &ZuViewShiftRole::staticClass(), &ZuApproachRole::staticClass(),
          &ZuRoomRole::staticClass(), &ZuChattyRole::staticClass(), &ZuRule::staticClass(),
          &ZuViewShiftRule::staticClass(), &ZuPuzzle::staticClass(), &ZuPuzzleComposite::staticClass()})
        registry.add(*cls);
}

}  // namespace demo

/*
 * Fills a class registry with the engine's classes in two passes: first those of this engine, then
 * the few it shares with the current one. The registry belongs to the caller, and nothing is kept
 * here between calls. Each entry is the class object that the class itself supplies through
 * staticClass, the same object its describe function serves, so names, fields and operations are
 * stated with the class and not repeated here.
 */
#include "apps/demo/engine/register.h"

#include "apps/demo/engine/aspects.h"
#include "apps/demo/engine/behavior.h"
#include "apps/demo/engine/bitmap_sprite.h"
#include "apps/demo/engine/context.h"
#include "apps/demo/engine/drag_rule.h"
#include "apps/demo/engine/game.h"
#include "apps/demo/engine/game_view.h"
#include "apps/demo/engine/inventory_item.h"
#include "apps/demo/engine/item.h"
#include "apps/demo/engine/notification.h"
#include "apps/demo/engine/path_finder.h"
#include "apps/demo/engine/path_node.h"
#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/roles.h"
#include "apps/demo/engine/rule.h"
#include "apps/demo/engine/shape.h"
#include "apps/demo/engine/timed_behaviors.h"
#include "apps/demo/engine/view_shift_rule.h"
#include "apps/demo/engine/walk_behavior.h"
#include "apps/demo/engine/walk_rule.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/sprites/bitmap.h"
#include "zuvalo/sprites/polygon.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"

namespace demo {

// A class missing from both lists is not added by this call, so a new class that must be found
// through the registry needs an entry of its own. Listing a base does not bring in its subclasses:
// ZuPuzzle and ZuPuzzleComposite both appear.
void registerClasses(pf::ClassRegistry& registry) {
    // The lists hold pointers because an initializer list cannot hold references; add gets the
    // class object itself. Template bases such as ZuOutlined have no entry, as their fields are
    // described by the class built on them.
    for (pf::Class* cls :
         {&ZuGame::staticClass(), &ZuGameUIView::staticClass(), &ZuContext::staticClass(), &ZuNotification::staticClass(), &ZuItem::staticClass(),
          &ZuItemState::staticClass(), &ZuSprite::staticClass(), &ZuBehavior::staticClass(),
          &ZuActiveBehavior::staticClass(), &ZuRole::staticClass(), &ZuCollisionRole::staticClass(),
          &ZuPortalRole::staticClass(), &ZuWalkableAreaRole::staticClass(), &ZuUsableRole::staticClass(),
          &ZuDraggable::staticClass(), &ZuViewShiftRole::staticClass(), &ZuApproachRole::staticClass(),
          &ZuRoomRole::staticClass(), &ZuChattyRole::staticClass(), &ZuRule::staticClass(),
          &ZuViewShiftRule::staticClass(), &ZuWalkRule::staticClass(), &ZuDragRule::staticClass(), &ZuPuzzle::staticClass(),
          &ZuPuzzleComposite::staticClass(), &ZuInventoryItem::staticClass(), &ZuBitmapSprite::staticClass(),
          &ZuPolygonSprite::staticClass(), &ZuPathGridLayerDelegate::staticClass(), &ZuShape::staticClass(),
          &ZuPathNode::staticClass(), &ZuPathFinder::staticClass(), &ZuWalkBehavior::staticClass(),
          &ZuActiveWalkBehavior::staticClass(), &ZuShowSpriteBehavior::staticClass(),
          &ZuActiveShowSpriteBehavior::staticClass(), &ZuWaitBehavior::staticClass(),
          &ZuActiveWaitBehavior::staticClass(), &ZuAspect::staticClass(), &ZuDraggableAspect::staticClass(),
          &ZuViewShiftAspect::staticClass()})
        registry.add(*cls);
    // Shared with the current engine, under the same names.
    for (pf::Class* cls : {&ZuPolygon::staticClass(), &ZuBitmap::staticClass(), &ZuSpriteGroupByDegree::staticClass(),
                           &ZuInputEvent::staticClass(), &ZuClickEvent::staticClass(), &ZuDragEvent::staticClass()})
        registry.add(*cls);
}

}  // namespace demo

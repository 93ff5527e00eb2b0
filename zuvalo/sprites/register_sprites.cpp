/*
 * Registers the sprite classes in one loop, since they share the codable flag, and adds the image
 * manager separately without it.
 */
#include "zuvalo/sprites/register_sprites.h"

#include "zuvalo/sprites/bitmap.h"
#include "zuvalo/sprites/image_manager.h"
#include "zuvalo/sprites/shape.h"
#include "zuvalo/sprites/sprite.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"

void zuRegisterSpriteClasses(pf::ClassRegistry& registry) {
    for (pf::Class* c : {&ZuSprite::staticClass(), &ZuBitmap::staticClass(), &ZuShape::staticClass(),
                         &ZuSpriteGroupByDegree::staticClass()})
        registry.add(*c, true);
    registry.add(ZuImageManager::staticClass(), false);
}

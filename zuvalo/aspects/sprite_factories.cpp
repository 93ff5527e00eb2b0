#include "zuvalo/aspects/sprite_factories.h"

#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/language/game_factories.h"
#include "zuvalo/language/interpreter.h"
#include "zuvalo/world/item_state.h"

namespace {

// Always a new sprite, filed with the sprites of the enclosing item.
pf::Ref<pf::Object> createSprite(ZuGame&, pf::String* name, ZuInterpreter& interpreter) {
    auto sprite = pf::make<ZuSprite>();
    sprite->initWithName(name);
    if (pf::Object* top = interpreter.top()) {
        auto* item = pf::as<ZuItem>(top);
        ZU_ASSERT(item, "Sprites go in items, not %@", top);
        ZuSpriteAspect::of(*item)->addSprite(sprite);
    }
    return sprite;
}

// An item state of the name that idles showing the sprite of the name; the answer is the sprite,
// which the declaration's body configures.
pf::Ref<pf::Object> createSpriteAndItemState(ZuGame& game, pf::String* name, ZuInterpreter& interpreter) {
    pf::Ref<pf::Object> made = pf::perform(&game, "createItemStateWithName:interpreter:", {name, &interpreter});
    auto* state = pf::as<ZuItemState>(made.get());
    ZU_ASSERT(state, "the item-state factory made %@, which is no item state", made.get());
    state->setIdleSpriteName(name);
    return createSprite(game, name, interpreter);
}

}  // namespace

void zuAddSpriteFactories() {
    zuAddNamedFactory("Sprite", &createSprite);
    zuAddNamedFactory("SpriteAndItemState", &createSpriteAndItemState);
}

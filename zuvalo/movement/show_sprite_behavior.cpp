/*
 * Puts a sprite on an item: either the configured one or the pick of a sprite group in the item's
 * current state. Each tick of the active behaviour works out the wanted name afresh, compares it
 * and the scale with what the sprite aspect shows, and changes the sprite only on a difference.
 * The active class adds no fields of its own, so a repeating one follows a new state or heading at
 * its next tick.
 */
#include "zuvalo/movement/show_sprite_behavior.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/movement/behavior_config.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(ZuShowSpriteBehavior)
PF_DEFINE_CLASS(ZuActiveShowSpriteBehavior)

void ZuShowSpriteBehavior::init() {
    ZuBehavior::init();
    spriteName_ = pf::str("default");
    scaleFactor_ = 1.0f;
}

void ZuShowSpriteBehavior::describe(pf::ClassBuilder<ZuShowSpriteBehavior>& c) {
    c.field("spriteName", &ZuShowSpriteBehavior::spriteName_)
        .field("scaleFactor", &ZuShowSpriteBehavior::scaleFactor_)
        .field("spriteGroupName", &ZuShowSpriteBehavior::spriteGroupName_)
        .op("spriteName", &ZuShowSpriteBehavior::spriteName)
        .op("setSpriteName:", &ZuShowSpriteBehavior::setSpriteName)
        .op("scaleFactor", &ZuShowSpriteBehavior::scaleFactor)
        .op("setScaleFactor:", &ZuShowSpriteBehavior::setScaleFactor)
        .op("spriteGroupName", &ZuShowSpriteBehavior::spriteGroupName)
        .op("setSpriteGroupName:", &ZuShowSpriteBehavior::setSpriteGroupName);
}

namespace {

// The sprite to show: the configured group's pick for the item's heading when the item's current
// state has that group, otherwise the configured sprite name.
pf::String* spriteNameToShow(const ZuShowSpriteBehavior& config, ZuItem& item) {
    pf::String* groupName = config.spriteGroupName();
    // Without a group name the state is not asked for. A missing state, dictionary or group also
    // ends in the configured name, so a group need exist only in the states that want it.
    ZuItemState* state = groupName ? item.State()->current() : nullptr;
    pf::Dictionary* groups = state ? state->spriteGroups() : nullptr;
    auto* group = groups ? pf::as<ZuSpriteGroupByDegree>(groups->objectForKey(groupName)) : nullptr;
    if (!group) return config.spriteName();
    return group->spriteNameForItemDegree(&item, zuPosition(item)->orientation());
}

}  // namespace

void ZuActiveShowSpriteBehavior::tick(double) {
    const auto& config = zuConfigOf<ZuShowSpriteBehavior>(*this);
    ZuItem& item = zuItemOf(*this);
    pf::Ref<pf::String> name(spriteNameToShow(config, item));
    ZuSpriteAspect* sprite = ZuSpriteAspect::of(item);
    ZuSprite* shown = sprite->currentSprite();
    // Name and scale must both match: the right sprite at scale 1.0 is set again when 1.5 is
    // configured.
    bool showing = shown && shown->name() && shown->name()->isEqual(name) && sprite->scaleFactor() == config.scaleFactor();
    if (!showing) sprite->changeToSpriteWithNameScaleFactor(name, config.scaleFactor());
    didFinishUnlessRepeat(true);
}

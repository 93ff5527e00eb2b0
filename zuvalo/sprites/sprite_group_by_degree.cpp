/*
 * Maps an angle to a sprite name through an ordered list of pairs. The setter checks the entries'
 * types, and both the initializer and the parser go through it, which lets the lookup read pairs
 * with unchecked casts.
 */
#include "zuvalo/sprites/sprite_group_by_degree.h"

#include "gellwin/arrays.h"
#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuSpriteGroupByDegree)

namespace {

// setSprites lets only pairs of a number and a string in.
int degreeOf(const pf::Object& pair) {
    return static_cast<pf::Number*>(gw::_0(static_cast<const pf::Array&>(pair)))->intValue();
}

pf::String* spriteNameOf(const pf::Object& pair) {
    return static_cast<pf::String*>(gw::_1(static_cast<const pf::Array&>(pair)));
}

bool isDegreeAndName(const pf::Object* entry) {
    auto* pair = pf::as<pf::Array>(entry);
    // The count is tested before the elements are read. Elements after the second are allowed and
    // ignored.
    return pair && pair->count() >= 2 && pf::as<pf::Number>(gw::_0(*pair)) && pf::as<pf::String>(gw::_1(*pair));
}

}  // namespace

void ZuSpriteGroupByDegree::initWithSprites(pf::Array* sprites) {
    init();
    setSprites(sprites);
}

void ZuSpriteGroupByDegree::setParserArgument(pf::Object* argument) {
    auto* sprites = pf::as<pf::Array>(argument);
    ZU_ASSERT(sprites, "A sprite group takes a list of degree and sprite-name pairs, not %@", argument);
    setSprites(sprites);
}

// A null list is accepted, but each lookup then ends in the failure below.
void ZuSpriteGroupByDegree::setSprites(pf::Array* sprites) {
    if (sprites)
        for (const auto& entry : *sprites)
            ZU_ASSERT(isDegreeAndName(entry), "A sprite group entry must be a degree and a sprite name, not %@",
                      entry.get());
    sprites_ = sprites;
}

// With degrees 45, 135 and 360 in that order, 45 gives the first name, 50 the second and 361
// fails. The list is not sorted and angles are not wrapped, so entries belong in ascending order:
// a leading 360 would hide the others. The item serves only the failure message.
pf::String* ZuSpriteGroupByDegree::spriteNameForItemDegree(pf::Object* item, int degree) const {
    if (sprites_)
        for (const auto& pair : *sprites_)
            if (degreeOf(*pair) >= degree) return spriteNameOf(*pair);
    ZU_FAIL("WARNING: No sprite with degree %d for item %@", degree, item);
}

void ZuSpriteGroupByDegree::describe(pf::ClassBuilder<ZuSpriteGroupByDegree>& c) {
    c.field("sprites", &ZuSpriteGroupByDegree::sprites_)
        .op("init", &ZuSpriteGroupByDegree::init)
        .op("initWithSprites:", &ZuSpriteGroupByDegree::initWithSprites)
        .op("initWithStack:", &ZuSpriteGroupByDegree::initWithStack)
        .op("setParserArgument:", &ZuSpriteGroupByDegree::setParserArgument)
        .op("spriteNameForItem:degree:", &ZuSpriteGroupByDegree::spriteNameForItemDegree)
        .op("setSprites:", &ZuSpriteGroupByDegree::setSprites);
}

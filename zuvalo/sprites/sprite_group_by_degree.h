#pragma once
// ZuSpriteGroupByDegree: picks one of several sprite names by a direction angle, so that walking
// and speaking items face the way they go. The pairs (degree, sprite name) are searched front to
// back; the first whose degree is at least the asked one wins.

#include "zuvalo/foundation/coding_reflective.h"

class ZuSpriteGroupByDegree final : public ZuCodingReflective {
    PF_OBJECT(ZuSpriteGroupByDegree, ZuCodingReflective)
public:
    ZuSpriteGroupByDegree() = default;

    void init() {}
    void initWithSprites(pf::Array* sprites);
    // Parse time: the pair list.
    void initWithStack(pf::MutableArray*) { init(); }
    void setParserArgument(pf::Object* argument);

    // The sprite name of the first pair whose degree is at least `degree`; a broken contract
    // ("WARNING: No sprite with degree %d for item %@") when none is.
    pf::String* spriteNameForItemDegree(pf::Object* item, int degree) const;

    pf::Array* sprites() const { return sprites_; }
    // Each entry must be a pair of a number (read as an int) and a sprite name.
    void setSprites(pf::Array* sprites);

private:
    pf::Ref<pf::Array> sprites_;

    static void describe(pf::ClassBuilder<ZuSpriteGroupByDegree>& c);
};

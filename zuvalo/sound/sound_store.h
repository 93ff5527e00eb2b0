#pragma once
// ZuSoundStore: the game's table of per-frame sounds, keyed by room, walkable area, item, item state
// and sprite, with "*" matching any value. The game creates it empty and saves it; description
// files fill it (see sound_store_parser.h); the sprite aspect asks it which sounds a sprite's
// frames make.

#include "zuvalo/sound/sound_tree.h"
#include "zuvalo/world/sound_table.h"

class ZuSoundStore final : public ZuCodingReflective, public ZuSoundTable {
    PF_OBJECT(ZuSoundStore, ZuCodingReflective)
public:
    // The walkable-area key of a query that names none.
    static constexpr const char* kNormalKey = "normal";

    ZuSoundStore() = default;

    // An empty table.
    void init();
    // A saved table's tree must have the tree's shape, or lookups would run off it or in circles.
    void initWithCoder(pf::Coder& coder) override;
    // Files the entry (the first for a combination of keys stays) and preloads each of its sounds.
    void addSoundEntry(ZuSoundEntry* entry);
    // The per-frame sounds of the best matching entry, or none. Only the walkable-area key may be
    // missing ("normal" then); any other missing key fails with "No nil allowed".
    pf::Array* getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(pf::String* roomKey, pf::String* waKey,
                                                               pf::String* itemName, pf::String* stateKey,
                                                               pf::String* spriteName) override;

    ZuSoundTreeBranch* root() const { return root_.get(); }
    void setRoot(ZuSoundTreeBranch* root) { root_ = root; }

private:
    pf::Ref<ZuSoundTreeBranch> root_;
    static void describe(pf::ClassBuilder<ZuSoundStore>& c);
};

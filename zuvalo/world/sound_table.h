#pragma once
// What a sprite asks of the game's sound table: the per-frame sounds filed for its room, walkable
// area, item, item state and sprite. The table lives in a library built on the world and implements
// this.

namespace pf {
class Array;
class String;
}  // namespace pf

class ZuSoundTable {
public:
    // The sounds of the best matching entry, or none.
    virtual pf::Array* getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(pf::String* roomKey, pf::String* waKey,
                                                                       pf::String* itemName, pf::String* stateKey,
                                                                       pf::String* spriteName) = 0;

protected:
    ~ZuSoundTable() = default;
};

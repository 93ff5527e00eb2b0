#pragma once
// ZuSoundEntry: one row of the sound table. Five keys name a situation, in level order: room,
// walkable area, item, item state and sprite; any key may be the wildcard "*". The entry carries
// one sound per animation frame: a ZuSound, or the null object for a silent frame.

#include "zuvalo/foundation/coding_reflective.h"

inline constexpr const char kZuSoundWildcard[] = "*";

class ZuSoundEntry final : public ZuCodingReflective {
    PF_OBJECT(ZuSoundEntry, ZuCodingReflective)
public:
    static constexpr int kKeyCount = 5;

    ZuSoundEntry() = default;

    // Every key must be given ("No nil allowed").
    void initWithRoomKeyWaKeyItemNameStateKeySpriteNameSounds(pf::String* roomKey, pf::String* waKey,
                                                              pf::String* itemName, pf::String* stateKey,
                                                              pf::String* spriteName, pf::Array* sounds);
    // The entry with fewer wildcards; the receiver when both have as many.
    ZuSoundEntry* pickPreferable(ZuSoundEntry* other);
    // The key at a level, 0 to 4.
    pf::String* componentAt(int level) const;

    int starCount() const { return starCount_; }
    pf::Array* sounds() const { return sounds_.get(); }
    void setSounds(pf::Array* sounds) { sounds_ = sounds; }
    pf::Array* components() const { return components_.get(); }
    void setComponents(pf::Array* components) { components_ = components; }

    // "ZuSoundEntry([ room, wa, item, state, sprite ])"
    std::string description() const override;

private:
    pf::Ref<pf::Array> components_;
    pf::Ref<pf::Array> sounds_;
    int starCount_ = 0;
    static void describe(pf::ClassBuilder<ZuSoundEntry>& c);
};

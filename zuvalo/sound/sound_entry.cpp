/*
 * Holds one row of the sound table: its keys, its sounds and the number of wildcards among the
 * keys. The tree asks componentAt for the key of each level when it files a row, and
 * pickPreferable to settle between two rows that both match.
 */
#include "zuvalo/sound/sound_entry.h"

#include "gellwin/arrays.h"
#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuSoundEntry)

void ZuSoundEntry::initWithRoomKeyWaKeyItemNameStateKeySpriteNameSounds(pf::String* roomKey, pf::String* waKey,
                                                                        pf::String* itemName, pf::String* stateKey,
                                                                        pf::String* spriteName, pf::Array* sounds) {
    ZU_ASSERT(roomKey && waKey && itemName && stateKey && spriteName, "No nil allowed");
    components_ = pf::Array::of({roomKey, waKey, itemName, stateKey, spriteName});
    sounds_ = sounds;
    starCount_ = 0;
    // The keys "*", "normal", "door", "*", "knob" give a count of 2.
    for (const auto& key : *components_)
        if (static_cast<pf::String&>(*key).str() == kZuSoundWildcard) ++starCount_;
}

ZuSoundEntry* ZuSoundEntry::pickPreferable(ZuSoundEntry* other) {
    // The strict comparison keeps the receiver on a tie, so a caller decides who wins between
    // equals by which entry it asks.
    return other && other->starCount_ < starCount_ ? other : this;
}

pf::String* ZuSoundEntry::componentAt(int level) const {
    // The keys can also come from setComponents, which takes any array, so their number and type
    // are checked here, at use.
    ZU_ASSERT(components_ && level >= 0 && static_cast<std::size_t>(level) < components_->count(),
              "%@ has no key at level %d", this, level);
    auto* key = pf::as<pf::String>(components_->objectAtIndex(static_cast<std::size_t>(level)));
    ZU_ASSERT(key, "%@ has no text as its key at level %d", this, level);
    return key;
}

std::string ZuSoundEntry::description() const {
    return pf::format("ZuSoundEntry(%s)", components_ ? gw::shortDescription(*components_) : std::string());
}

void ZuSoundEntry::describe(pf::ClassBuilder<ZuSoundEntry>& c) {
    c.field("components", &ZuSoundEntry::components_)
        .field("sounds", &ZuSoundEntry::sounds_)
        .field("starCount", &ZuSoundEntry::starCount_)
        .op("initWithRoomKey:waKey:itemName:stateKey:spriteName:sounds:",
            &ZuSoundEntry::initWithRoomKeyWaKeyItemNameStateKeySpriteNameSounds)
        .op("pickPreferable:", &ZuSoundEntry::pickPreferable)
        .op("starCount", &ZuSoundEntry::starCount)
        .op("sounds", &ZuSoundEntry::sounds)
        .op("setSounds:", &ZuSoundEntry::setSounds)
        .op("components", &ZuSoundEntry::components)
        .op("setComponents:", &ZuSoundEntry::setComponents);
}

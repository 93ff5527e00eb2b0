/*
 * Gives description files the messages that fill the sound table and name a music file. Each table
 * message ends in addEntry, which spreads the files dictionary into an array with one slot per
 * frame, builds an entry from it and passes that to the store. The shorter messages fill the keys
 * they don't take with "normal", a literal key like any other and no wildcard.
 */
#include "zuvalo/sound/sound_store_parser.h"

#include <cmath>
#include <string>

#include "platform/runtime/builder.h"
#include "platform/runtime/null.h"
#include "zuvalo/sound/music.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/sound/sound_store.h"

namespace {

// A frame number written as a number or as text, within 0 … kZuMaxSoundFrame.
int frameIndex(const pf::Object* key) {
    // NaN stands for "no number": a key of another type, or text that doesn't parse, keeps it and
    // fails the check below.
    double value = NAN;
    if (auto* n = pf::as<pf::Number>(key)) {
        value = n->doubleValue();
    } else if (auto* s = pf::as<pf::String>(key)) {
        std::size_t used = 0;
        try {
            value = std::stod(s->str(), &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // std::stod stops at the first character it can't use: "12a" gives 12 with 2 characters
        // used out of 3, and is refused here.
        if (used == 0 || used != s->str().size()) value = NAN;
    }
    // The check must precede the cast, as converting a double that int can't hold is undefined.
    // Fractions pass and are cut off: 3.7 means frame 3.
    ZU_ASSERT(std::isfinite(value) && value >= 0 && value < kZuMaxSoundFrame + 1,
              "A sound's frame must be a number from 0 to %d, not %@", kZuMaxSoundFrame, key);
    return static_cast<int>(value);
}

// One slot per frame up to the largest frame given: a sound where the dictionary names a file,
// the null object elsewhere.
pf::Ref<pf::MutableArray> soundsForFiles(const pf::Dictionary* files) {
    auto sounds = pf::MutableArray::make();
    if (!files) return sounds;
    int count = 0;
    // The array needs its full length before sounds can be put in by index. Frames 2 and 5 give
    // six slots, with the null object left in 0, 1, 3 and 4.
    for (const auto& [key, path] : *files) count = std::max(count, frameIndex(key) + 1);
    for (int i = 0; i < count; ++i) sounds->addObject(pf::Null::null());
    for (const auto& [key, path] : *files) {
        auto* name = pf::as<pf::String>(path.get());
        ZU_ASSERT(name, "The sound of frame %@ must be a file name, not %@", key, path);
        sounds->replaceObjectAtIndex(static_cast<std::size_t>(frameIndex(key)), ZuSound::soundWithPath(name));
    }
    return sounds;
}

void addEntry(ZuSoundStore& store, pf::String* room, pf::String* wa, pf::String* item, pf::String* state,
              pf::String* sprite, pf::Dictionary* files) {
    auto entry = pf::make<ZuSoundEntry>();
    entry->initWithRoomKeyWaKeyItemNameStateKeySpriteNameSounds(room, wa, item, state, sprite, soundsForFiles(files));
    store.addSoundEntry(entry);
}

}  // namespace

void zuAddSoundParserOperations() {
    pf::extend<ZuSoundStore>()
        .fn("room:wa:item:state:sprite:files:", &addEntry)
        .fn("room:item:sprite:files:",
            [](ZuSoundStore& store, pf::String* room, pf::String* item, pf::String* sprite, pf::Dictionary* files) {
                auto normal = pf::str(ZuSoundStore::kNormalKey);
                addEntry(store, room, normal, item, normal, sprite, files);
            })
        .fn("wa:item:sprite:files:",
            [](ZuSoundStore& store, pf::String* wa, pf::String* item, pf::String* sprite, pf::Dictionary* files) {
                auto normal = pf::str(ZuSoundStore::kNormalKey);
                addEntry(store, normal, wa, item, normal, sprite, files);
            })
        .fn("item:sprite:files:", [](ZuSoundStore& store, pf::String* item, pf::String* sprite, pf::Dictionary* files) {
            auto normal = pf::str(ZuSoundStore::kNormalKey);
            addEntry(store, normal, normal, item, normal, sprite, files);
        });
    pf::extend<ZuMusicFile>()
        .fn("initWithStack:", [](ZuMusicFile&, pf::MutableArray*) {})
        .fn("setParserArgument:", [](ZuMusicFile& music, pf::Object* argument) {
            pf::setValueForKey(&music, argument, "path");
        });
}

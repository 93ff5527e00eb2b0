/*
 * Fills and queries the sound table through the root of a tree. Adding an entry files it in the
 * tree and then preloads its sounds; a query descends from level 0 and hands back the sounds of
 * the winning entry. An entry can only be added once there is a root, while a query without one
 * finds nothing.
 */
#include "zuvalo/sound/sound_store.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/log.h"
#include "platform/runtime/null.h"
#include "zuvalo/sound/sound.h"

PF_DEFINE_CLASS(ZuSoundStore)

void ZuSoundStore::init() {
    root_ = pf::make<ZuSoundTreeBranch>();
    root_->init();
}

void ZuSoundStore::initWithCoder(pf::Coder& coder) {
    ZuCodingReflective::initWithCoder(coder);
    // A missing root passes, since queries answer none for it; any other must prove its shape from
    // level 0 down before a lookup walks it.
    if (root_ && !root_->hasShapeAtLevel(0))
        pf::fail("the saved \"root\" is no sound tree of branches down to level 4 and leaves at level 5");
}

void ZuSoundStore::addSoundEntry(ZuSoundEntry* entry) {
    ZU_ASSERT(entry, "No entry to add to the sound table");
    ZU_ASSERT(root_, "The sound table has no root");
    root_->addEntry(0, entry);
    if (pf::Array* sounds = entry->sounds())
        for (const auto& sound : *sounds) {
            if (pf::isNull(sound)) continue;
            auto* effect = pf::as<ZuSound>(sound.get());
            ZU_ASSERT(effect, "the sound table's entry %@ holds %@, which is no sound", entry, sound.get());
            effect->preload();
        }
}

pf::Array* ZuSoundStore::getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(pf::String* roomKey, pf::String* waKey,
                                                                         pf::String* itemName, pf::String* stateKey,
                                                                         pf::String* spriteName) {
    if (!roomKey || !itemName || !stateKey || !spriteName) {
        pf::log("gotcha");
        ZU_FAIL("No nil allowed");
    }
    if (!root_) return nullptr;
    pf::Ref<pf::String> area = waKey ? pf::Ref<pf::String>(waKey) : pf::str(kNormalKey);
    // This must be the order in which ZuSoundEntry stores its keys, because the tree matches them
    // by position, one per level.
    pf::Ref<pf::Array> query = pf::Array::of({roomKey, area, itemName, stateKey, spriteName});
    ZuSoundEntry* entry = root_->getEntry(0, query);
    return entry ? entry->sounds() : nullptr;
}

void ZuSoundStore::describe(pf::ClassBuilder<ZuSoundStore>& c) {
    c.field("root", &ZuSoundStore::root_)
        .op("init", &ZuSoundStore::init)
        .op("addSoundEntry:", &ZuSoundStore::addSoundEntry)
        .op("getSoundsRoomKey:waKey:itemName:stateKey:spriteName:",
            &ZuSoundStore::getSoundsRoomKeyWaKeyItemNameStateKeySpriteName)
        .op("root", &ZuSoundStore::root)
        .op("setRoot:", &ZuSoundStore::setRoot);
}

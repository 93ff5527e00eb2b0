/*
 * Hands the sound classes to the caller's registry, then extends ZuSoundStore and ZuMusicFile with
 * their description-file messages; those extensions attach to the classes themselves and take no
 * registry.
 */
#include "zuvalo/sound/register_sound.h"

#include "zuvalo/sound/jukebox.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/sound/sound_store.h"
#include "zuvalo/sound/sound_store_parser.h"

void zuRegisterSoundClasses(pf::ClassRegistry& registry) {
    for (pf::Class* c : {&ZuSoundStore::staticClass(), &ZuSoundEntry::staticClass(), &ZuSoundTree::staticClass(),
                         &ZuSoundTreeBranch::staticClass(), &ZuSoundTreeLeaf::staticClass(), &ZuSound::staticClass(),
                         &ZuMusicFile::staticClass(), &ZuJukebox::staticClass()})
        registry.add(*c);
    // The abstract music is only ever a music file in a save.
    registry.add(ZuMusic::staticClass(), false);
    zuAddSoundParserOperations();
}

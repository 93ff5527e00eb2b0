/*
 * Keeps the current song's name apart from the songs themselves, so currentMusic looks the song up
 * afresh on each call and a replaced dictionary takes effect at once.
 */
#include "zuvalo/aspects/music_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuMusicAspect)

void ZuMusicAspect::init() {
    ZuAspect::init();
    // No songs need to exist yet, as the name is stored unchecked; until one is filed under
    // "default", currentMusic answers none.
    setCurrentMusicName(pf::str("default"));
}

void ZuMusicAspect::changeToMusicWithName(pf::String* name) {
    ZU_ASSERT(name && songs_ && songs_->objectForKey(name), "%@ has no song named %@", item(), name);
    setCurrentMusicName(name);
}

pf::Object* ZuMusicAspect::currentMusic() const {
    return songs_ && currentMusicName_ ? songs_->objectForKey(currentMusicName_.get()) : nullptr;
}

void ZuMusicAspect::describe(pf::ClassBuilder<ZuMusicAspect>& c) {
    c.field("songs", &ZuMusicAspect::songs_)
        .field("currentMusicName", &ZuMusicAspect::currentMusicName_)
        .op("changeToMusicWithName:", &ZuMusicAspect::changeToMusicWithName)
        .op("currentMusic", &ZuMusicAspect::currentMusic)
        .op("songs", &ZuMusicAspect::songs)
        .op("setSongs:", &ZuMusicAspect::setSongs)
        .op("currentMusicName", &ZuMusicAspect::currentMusicName)
        .op("setCurrentMusicName:", &ZuMusicAspect::setCurrentMusicName);
}

#pragma once
// A room's named songs and the name of the one it plays by default. The songs are music pieces
// that the jukebox plays; the aspect only files them.

#include "zuvalo/world/aspect.h"

class ZuMusicAspect final : public ZuAspect {
    PF_OBJECT(ZuMusicAspect, ZuAspect)
public:
    ZuMusicAspect() = default;

    // The current name is "default".
    void init() override;

    // Makes the song of that name the default; a name without a song is a broken contract. A
    // jukebox that plays the old default goes on until it next falls back to the room's music.
    void changeToMusicWithName(pf::String* name);
    // The song filed under the current name, or none.
    pf::Object* currentMusic() const;

    // Song name to music piece.
    pf::Dictionary* songs() const { return songs_.get(); }
    void setSongs(pf::Dictionary* songs) { songs_ = songs; }
    pf::String* currentMusicName() const { return currentMusicName_.get(); }
    void setCurrentMusicName(pf::String* name) { currentMusicName_ = name; }

private:
    pf::Ref<pf::Dictionary> songs_;
    pf::Ref<pf::String> currentMusicName_;
    static void describe(pf::ClassBuilder<ZuMusicAspect>& c);
};

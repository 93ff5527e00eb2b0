#pragma once
// Pieces of background music. ZuMusic is the abstract piece the jukebox plays; ZuMusicFile is a
// music resource played looping on the sound engine's one background channel.

#include "zuvalo/foundation/coding_reflective.h"

class ZuMusic : public ZuCodingReflective {
    PF_OBJECT(ZuMusic, ZuCodingReflective)
public:
    ZuMusic() = default;

    // Each abstract: a piece of music says how it starts, continues and stops.
    virtual void startPlaying();
    virtual void resumePlaying();
    virtual void stopPlaying();

private:
    static void describe(pf::ClassBuilder<ZuMusic>& c);
};

class ZuMusicFile final : public ZuMusic {
    PF_OBJECT(ZuMusicFile, ZuMusic)
public:
    ZuMusicFile() = default;

    // Plays the file from its beginning, looping.
    void startPlaying() override;
    // Continues the file where it paused when the background channel still holds it; otherwise
    // starts it from the beginning.
    void resumePlaying() override;
    // Pauses the background channel, so that resuming can continue.
    void stopPlaying() override;

    // The name of the music file among the resources (see zuSoundFilePath).
    pf::String* path() const { return path_.get(); }
    void setPath(pf::String* path) { path_ = path; }

private:
    pf::Ref<pf::String> path_;
    static void describe(pf::ClassBuilder<ZuMusicFile>& c);
};

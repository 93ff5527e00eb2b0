#pragma once
// What the game asks of the player's context each round: the items to make active, the room that
// decides which running scripts go on, and a tick after the items'; and the music it plays, which the
// game pauses, resumes and stops with itself. The context lives in a library built on the world and
// implements this.

#include "zuvalo/world/music_player.h"

namespace pf {
class Object;
class Set;
}  // namespace pf

class ZuRoundContext {
public:
    // Adds the items shown to the player.
    virtual void addActiveItems(pf::Set* items) = 0;
    // The room shown to the player, or none.
    virtual pf::Object* room() const = 0;
    virtual void tick(double time) = 0;
    // The player's music, or none.
    virtual ZuMusicPlayer* jukebox() const = 0;

protected:
    ~ZuRoundContext() = default;
};

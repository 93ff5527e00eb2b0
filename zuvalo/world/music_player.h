#pragma once
// What the game asks of the player's background music when it pauses, resumes and stops. The
// jukebox lives in a library built on the world and implements this.

class ZuMusicPlayer {
public:
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;

protected:
    ~ZuMusicPlayer() = default;
};

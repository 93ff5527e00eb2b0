#pragma once
// The sound-effect and background-music engine the game calls: effects play once, music loops on the
// one background channel. A program installs one engine at start-up; tests install the recording fake.

#include <string>

namespace pf {

enum class MusicState { Stopped, Playing, Paused };

class SoundEngine {
public:
    virtual ~SoundEngine() = default;

    // Loads the effect file so that playing it later is immediate; returns when it is loaded.
    virtual void preloadEffect(const std::string& path) = 0;
    // Plays the effect once at pitch 1, centre pan and full gain, alongside the music.
    virtual void playEffect(const std::string& path) = 0;
    // Starts the file looping on the background channel, replacing what the channel held.
    virtual void playBackgroundMusic(const std::string& path) = 0;
    virtual void pauseBackgroundMusic() = 0;
    // Continues paused music where it stopped; does nothing when nothing is paused.
    virtual void resumeBackgroundMusic() = 0;
    // The file the background channel holds, played or paused; empty when it holds none.
    virtual std::string backgroundMusicPath() const = 0;
    virtual MusicState backgroundMusicState() const = 0;

    // The engine of the running program (installed by main or a test fixture).
    static SoundEngine& current();
    static void install(SoundEngine* engine);
};

}  // namespace pf

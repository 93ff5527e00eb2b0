#pragma once
// The sound engine over SDL2_mixer: effects are cached chunks on a pool of channels, music is the
// mixer's one music stream. Without an audio device it logs once and stays silent.
// One instance at a time: the mixer is process-wide.

#include <memory>
#include <string>

#include "platform/audio/sound_engine.h"

namespace pf {

struct MixerOptions {
    std::string audioDriver;  // SDL audio driver name ("dummy" in tests); empty: SDL's own choice
    int frequency = 44100;
    int effectChannels = 16;
};

class MixerSoundEngine : public SoundEngine {
public:
    explicit MixerSoundEngine(const MixerOptions& options = {});
    ~MixerSoundEngine() override;
    MixerSoundEngine(const MixerSoundEngine&) = delete;
    MixerSoundEngine& operator=(const MixerSoundEngine&) = delete;

    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void playBackgroundMusic(const std::string& path) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    std::string backgroundMusicPath() const override;
    MusicState backgroundMusicState() const override;

    // Whether the audio device opened; when not, every operation does nothing.
    bool isOpen() const;
    // How many effects are sounding now.
    int playingEffects() const;

private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace pf

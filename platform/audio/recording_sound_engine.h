#pragma once
// A sound engine for tests: plays nothing, records every call in order and keeps the background
// channel's state as the real engine does.

#include <ostream>
#include <string>
#include <vector>

#include "platform/audio/sound_engine.h"

namespace pf {

struct SoundCall {
    enum class Kind { PreloadEffect, PlayEffect, PlayMusic, PauseMusic, ResumeMusic };
    Kind kind;
    std::string path;  // empty for pause and resume
    friend bool operator==(const SoundCall&, const SoundCall&) = default;
};
std::ostream& operator<<(std::ostream& out, const SoundCall& call);

class RecordingSoundEngine : public SoundEngine {
public:
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void playBackgroundMusic(const std::string& path) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    std::string backgroundMusicPath() const override { return musicPath_; }
    MusicState backgroundMusicState() const override { return musicState_; }

    const std::vector<SoundCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    std::vector<SoundCall> calls_;
    std::string musicPath_;
    MusicState musicState_ = MusicState::Stopped;
};

}  // namespace pf

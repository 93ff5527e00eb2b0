/*
 * Appends a record for each sound call and moves a small music state along, so a test can check
 * both the sequence and the background channel without audio. No file is opened, so playing music
 * succeeds for any path.
 */
#include "platform/audio/recording_sound_engine.h"

namespace pf {

std::ostream& operator<<(std::ostream& out, const SoundCall& call) {
    // Indexed by the enum value, so the order must follow SoundCall::Kind.
    static const char* const names[] = {"preloadEffect", "playEffect", "playMusic", "pauseMusic", "resumeMusic"};
    out << names[static_cast<int>(call.kind)];
    if (!call.path.empty()) out << "(" << call.path << ")";
    return out;
}

void RecordingSoundEngine::preloadEffect(const std::string& path) {
    calls_.push_back({SoundCall::Kind::PreloadEffect, path});
}

void RecordingSoundEngine::playEffect(const std::string& path) {
    calls_.push_back({SoundCall::Kind::PlayEffect, path});
}

void RecordingSoundEngine::playBackgroundMusic(const std::string& path) {
    calls_.push_back({SoundCall::Kind::PlayMusic, path});
    musicPath_ = path;
    musicState_ = MusicState::Playing;
}

void RecordingSoundEngine::pauseBackgroundMusic() {
    calls_.push_back({SoundCall::Kind::PauseMusic, {}});
    // Pausing while stopped is recorded but changes no state.
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingSoundEngine::resumeBackgroundMusic() {
    calls_.push_back({SoundCall::Kind::ResumeMusic, {}});
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

}  // namespace pf

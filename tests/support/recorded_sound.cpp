/*
 * Swaps in the recording engine and the fixture folder for a test, and builds the SoundCall values
 * to compare with what was recorded.
 */
#include "tests/support/recorded_sound.h"

#include "platform/audio/sound_engine.h"

RecordedSound::RecordedSound() : resources_(soundFolder()) { pf::SoundEngine::install(&engine); }

// Runs before the members are destroyed, so the installed pointer is cleared while engine still
// exists; resources_ then restores the folder.
RecordedSound::~RecordedSound() { pf::SoundEngine::install(nullptr); }

const std::string& soundFolder() {
    static const std::string folder = std::string(ZU_FIXTURES) + "/sound";
    return folder;
}

std::string soundFile(const std::string& name) { return soundFolder() + "/" + name; }
pf::SoundCall preloadOf(const std::string& name) { return {pf::SoundCall::Kind::PreloadEffect, soundFile(name)}; }
pf::SoundCall playOf(const std::string& name) { return {pf::SoundCall::Kind::PlayEffect, soundFile(name)}; }
pf::SoundCall musicOf(const std::string& name) { return {pf::SoundCall::Kind::PlayMusic, soundFile(name)}; }
pf::SoundCall pauseCall() { return {pf::SoundCall::Kind::PauseMusic, {}}; }
pf::SoundCall resumeCall() { return {pf::SoundCall::Kind::ResumeMusic, {}}; }

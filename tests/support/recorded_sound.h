#pragma once
// Sound without a sound device: the recording sound engine installed, and the main bundle's resources
// pointed at the WAV fixtures (written by tools/sound_fixtures.py), while it lives.

#include <string>

#include "platform/audio/recording_sound_engine.h"
#include "tests/support/scoped_folders.h"

class RecordedSound {
public:
    RecordedSound();
    ~RecordedSound();
    RecordedSound(const RecordedSound&) = delete;
    RecordedSound& operator=(const RecordedSound&) = delete;

    pf::RecordingSoundEngine engine;

private:
    BundleResourcesAt resources_;
};

// The folder of the sound fixtures, and the full path of one of them.
const std::string& soundFolder();
std::string soundFile(const std::string& name);
// The calls the engine records for a fixture file.
pf::SoundCall preloadOf(const std::string& name);
pf::SoundCall playOf(const std::string& name);
pf::SoundCall musicOf(const std::string& name);
pf::SoundCall pauseCall();
pf::SoundCall resumeCall();

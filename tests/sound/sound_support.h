#pragma once
// The sound tests' world: a class registry with the sound classes, the recording sound engine, and
// the main bundle pointed at the WAV fixtures (written by tools/sound_fixtures.py).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/recording_sound_engine.h"
#include "platform/runtime/runtime.h"
#include "tests/support/failures.h"

// The full path of a fixture sound file.
std::string soundFile(const std::string& name);
pf::SoundCall preloadOf(const std::string& name);
pf::SoundCall playOf(const std::string& name);
pf::SoundCall musicOf(const std::string& name);
pf::SoundCall pauseCall();
pf::SoundCall resumeCall();

// The registry of the runtime, foundation, coding and sound classes, and any test classes added.
pf::ClassRegistry& soundTestRegistry();

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    pf::RecordingSoundEngine engine;

private:
    std::string previousResources_;
};

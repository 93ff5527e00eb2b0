#pragma once
// The sound tests' world: a class registry with the sound classes, the recording sound engine, and
// the main bundle pointed at the WAV fixtures.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"
#include "tests/support/failures.h"
#include "tests/support/recorded_sound.h"

// The registry of the runtime, foundation, coding and sound classes, and any test classes added.
pf::ClassRegistry& soundTestRegistry();

class SoundTest : public ::testing::Test, protected RecordedSound {
protected:
    void SetUp() override;
};

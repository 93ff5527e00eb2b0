// What every sound engine must do with its background channel: the recording fake and the mixer
// backend (on SDL's dummy audio driver) run the same scenarios.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/audio/mixer_sound_engine.h"
#include "platform/audio/recording_sound_engine.h"
#include "platform/runtime/failure.h"
#include "tests/audio/wav_file.h"
#include "tests/support/temp_folder.h"

using namespace pf;

namespace {

// One engine under test. It holds a function rather than an engine because parameters are set up
// before any test runs, while each test needs a fresh engine of its own.
struct EngineKind {
    const char* name;
    std::function<std::unique_ptr<SoundEngine>()> make;
};

// Lets GoogleTest print the engine's name in its messages instead of the bytes of the struct.
void PrintTo(const EngineKind& c, std::ostream* out) { *out << c.name; }

// Runs each scenario once per engine through the SoundEngine interface alone. The engine is
// declared after the folder and so is destroyed before the files it may be playing.
class BackgroundChannel : public testing::TestWithParam<EngineKind> {
protected:
    void SetUp() override {
        // The mixer backend really loads these files; the recording fake runs the same steps so
        // that both are held to the same answers.
        test::writeWav(folder.path("a.wav"), 0.5);
        test::writeWav(folder.path("b.wav"), 0.5);
        engine = GetParam().make();
    }
    std::string a() const { return folder.path("a.wav"); }
    std::string b() const { return folder.path("b.wav"); }

    TempFolder folder{"zu_audio"};
    std::unique_ptr<SoundEngine> engine;
};

TEST_P(BackgroundChannel, HoldsNothingBeforeMusicIsPlayed) {
    // Pause and resume on an empty channel must leave it Stopped with an empty path, not Paused or
    // Playing.
    engine->pauseBackgroundMusic();
    engine->resumeBackgroundMusic();
    EXPECT_EQ(engine->backgroundMusicPath(), "");
    EXPECT_EQ(engine->backgroundMusicState(), MusicState::Stopped);
}

TEST_P(BackgroundChannel, PauseKeepsTheFileAndResumeContinuesIt) {
    engine->playBackgroundMusic(a());
    EXPECT_EQ(engine->backgroundMusicState(), MusicState::Playing);
    engine->pauseBackgroundMusic();
    EXPECT_EQ(engine->backgroundMusicPath(), a());
    EXPECT_EQ(engine->backgroundMusicState(), MusicState::Paused);
    engine->resumeBackgroundMusic();
    EXPECT_EQ(engine->backgroundMusicPath(), a());
    EXPECT_EQ(engine->backgroundMusicState(), MusicState::Playing);
}

TEST_P(BackgroundChannel, ANewFileReplacesPausedMusicAndPlays) {
    engine->playBackgroundMusic(a());
    engine->pauseBackgroundMusic();
    // There is no resume in between: playing a new file must also lift the pause left by the old
    // one.
    engine->playBackgroundMusic(b());
    EXPECT_EQ(engine->backgroundMusicPath(), b());
    EXPECT_EQ(engine->backgroundMusicState(), MusicState::Playing);
}

TEST_P(BackgroundChannel, ResumeWithoutPauseChangesNothing) {
    engine->playBackgroundMusic(a());
    // The music is already playing, so resume must neither stop it nor forget its path.
    engine->resumeBackgroundMusic();
    EXPECT_EQ(engine->backgroundMusicPath(), a());
    EXPECT_EQ(engine->backgroundMusicState(), MusicState::Playing);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation. An engine added here runs every scenario above.
INSTANTIATE_TEST_SUITE_P(
    Engines, BackgroundChannel,
    testing::Values(EngineKind{"RecordingFake", [] { return std::make_unique<RecordingSoundEngine>(); }},
                    EngineKind{"MixerOnDummyDriver",
                               [] {
                                   // The dummy driver lets the real mixer run on machines without
                                   // a sound device.
                                   return std::make_unique<MixerSoundEngine>(MixerOptions{.audioDriver = "dummy"});
                               }}),
    [](const testing::TestParamInfo<EngineKind>& info) { return std::string(info.param.name); });

// None of these files is created: the fake takes the paths as plain text and needs nothing to
// load.
TEST(RecordingSoundEngine, RecordsEveryCallInOrder) {
    RecordingSoundEngine engine;
    engine.preloadEffect("door.wav");
    engine.playEffect("door.wav");
    engine.playBackgroundMusic("hall.ogg");
    engine.pauseBackgroundMusic();
    engine.resumeBackgroundMusic();
    using K = SoundCall::Kind;
    // Calls without a file are recorded with an empty path. The extra parentheses keep the commas
    // of the list from splitting the macro's arguments.
    EXPECT_EQ(engine.calls(), (std::vector<SoundCall>{{K::PreloadEffect, "door.wav"},
                                                       {K::PlayEffect, "door.wav"},
                                                       {K::PlayMusic, "hall.ogg"},
                                                       {K::PauseMusic, ""},
                                                       {K::ResumeMusic, ""}}));
}

TEST(SoundEngine, CurrentIsTheInstalledEngineAndFailsWithoutOne) {
    // Clears whatever may be installed, so the failure does not depend on which tests ran before.
    SoundEngine::install(nullptr);
    EXPECT_THROW(SoundEngine::current(), Failure);
    RecordingSoundEngine engine;
    SoundEngine::install(&engine);
    SoundEngine::current().playEffect("x.wav");
    // The engine is a local variable installed by address, so it is taken out again before it goes
    // out of scope.
    SoundEngine::install(nullptr);
    ASSERT_EQ(engine.calls().size(), 1u);
    EXPECT_EQ(engine.calls()[0].path, "x.wav");
}

}  // namespace

// The SDL2_mixer backend on SDL's dummy audio driver: it mixes for real, into no device.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/audio/mixer_sound_engine.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/log.h"
#include "tests/audio/wav_file.h"
#include "tests/support/temp_folder.h"

using namespace pf;

namespace {

// Collects log lines for as long as it lives and puts the previous sink back at the end. The
// installed sink holds a pointer to this object, so the object must stay where it was built.
class LogCapture {
public:
    // Members are built in the order they are declared, so lines exists before the sink that
    // appends to it is installed.
    LogCapture() : previous_(setLogSink([this](const std::string& line) { lines.push_back(line); })) {}
    ~LogCapture() { setLogSink(std::move(previous_)); }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

// Waits until the condition holds, at most a few seconds of mixing; answers whether it held.
template <class Condition>
bool eventually(Condition condition) {
    // 500 waits of 10 ms make about five seconds at most. The condition is asked once more after
    // the loop, so one that comes true during the last wait still counts.
    for (int i = 0; i < 500 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return condition();
}

// The order of the members matters. The log is captured before the engine opens, and the engine is
// destroyed first, while its sound files and the log capture still exist.
class MixerEngine : public testing::Test {
protected:
    void SetUp() override {
        // The lengths are chosen against each other: the short file ends many times over while the
        // long one plays, and all of them end well within the limit of eventually().
        test::writeWav(folder.path("short.wav"), 0.02);
        test::writeWav(folder.path("long.wav"), 0.3);
        test::writeWav(folder.path("other.wav"), 0.6);
        ASSERT_TRUE(engine.isOpen());
    }
    std::string file(const char* name) const { return folder.path(name); }

    TempFolder folder{"zu_audio"};
    LogCapture log;
    MixerSoundEngine engine{MixerOptions{.audioDriver = "dummy"}};
};

TEST_F(MixerEngine, EffectsSoundTogetherAlongsideMusicAndEndOnTheirOwn) {
    engine.playBackgroundMusic(file("long.wav"));
    engine.preloadEffect(file("other.wav"));
    engine.playEffect(file("other.wav"));
    engine.playEffect(file("long.wav"));  // not preloaded: loaded on first play
    // Only the two effects count; the music playing beside them does not.
    EXPECT_EQ(engine.playingEffects(), 2);
    EXPECT_EQ(engine.backgroundMusicState(), MusicState::Playing);
    EXPECT_TRUE(eventually([&] { return engine.playingEffects() == 0; }));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(MixerEngine, MusicLoopsPastItsEnd) {
    engine.playBackgroundMusic(file("short.wav"));
    // 0.3 s of effect against 0.02 s of music: once the effect has ended, music that played only
    // once would have stopped long ago.
    engine.playEffect(file("long.wav"));
    // The effect is fifteen times as long as the music and started after it.
    ASSERT_TRUE(eventually([&] { return engine.playingEffects() == 0; }));
    EXPECT_EQ(engine.backgroundMusicState(), MusicState::Playing);
    EXPECT_EQ(engine.backgroundMusicPath(), file("short.wav"));
}

struct BadFile {
    const char* name;
    const char* contents;  // null: the file does not exist
};

// GoogleTest finds this by argument type and prints the file name for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }

// MixerEngine is a plain fixture, so the parameter is mixed in through WithParamInterface.
class UnreadableSoundFile : public MixerEngine, public testing::WithParamInterface<BadFile> {
protected:
    std::string badFile() {
        std::string path = file(GetParam().name);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its path is returned. Empty contents still create a file, whereas null creates none.
        if (GetParam().contents) std::ofstream(path, std::ios::binary) << GetParam().contents;
        return path;
    }
};

TEST_P(UnreadableSoundFile, EffectLogsOnceNamingTheFileAndPlaysNothing) {
    const std::string path = badFile();
    // Three attempts on the same path must give a single log line, so the failure has to be
    // remembered between calls.
    engine.preloadEffect(path);
    engine.playEffect(path);
    engine.playEffect(path);
    EXPECT_EQ(engine.playingEffects(), 0);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Could not load sound file \"" + path + "\""), std::string::npos) << log.lines[0];
}

TEST_P(UnreadableSoundFile, MusicLogsNamingTheFileAndSilencesTheChannel) {
    const std::string path = badFile();
    // Good music plays first, so the Stopped state below shows that a failed load also ends what
    // was playing before.
    engine.playBackgroundMusic(file("long.wav"));
    engine.playBackgroundMusic(path);
    EXPECT_EQ(engine.backgroundMusicState(), MusicState::Stopped);
    EXPECT_EQ(engine.backgroundMusicPath(), "");
    // Resuming must not bring the earlier file back.
    engine.resumeBackgroundMusic();
    EXPECT_EQ(engine.backgroundMusicState(), MusicState::Stopped);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Could not load music file \"" + path + "\""), std::string::npos) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableSoundFile,
                         testing::Values(BadFile{"missing.wav", nullptr}, BadFile{"empty.wav", ""},
                                         BadFile{"text.wav", "RIFF and then no sound at all"}),
                         [](const testing::TestParamInfo<BadFile>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut off: "missing.wav" becomes "missing".
                             std::string n = info.param.name;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(MixerEngine, OnlyOneMixerEngineAtATime) {
    // The fixture's engine is already open, so building a second one throws; the check after it
    // shows that the failed attempt leaves the first one open.
    EXPECT_THROW(MixerSoundEngine{MixerOptions{.audioDriver = "dummy"}}, Failure);
    EXPECT_TRUE(engine.isOpen());
}

TEST(MixerEngineWithoutDevice, LogsThatSoundIsOffAndDoesNothing) {
    // Declared before the engine, so that a message logged while the engine is being built is
    // caught too.
    LogCapture log;
    TempFolder folder{"zu_audio"};
    test::writeWav(folder.path("a.wav"), 0.1);
    const std::string a = folder.path("a.wav");
    MixerSoundEngine engine{MixerOptions{.audioDriver = "no-such-driver"}};
    EXPECT_FALSE(engine.isOpen());
    engine.preloadEffect(a);
    engine.playEffect(a);
    engine.playBackgroundMusic(a);
    engine.pauseBackgroundMusic();
    engine.resumeBackgroundMusic();
    EXPECT_EQ(engine.playingEffects(), 0);
    EXPECT_EQ(engine.backgroundMusicState(), MusicState::Stopped);
    // Five calls on the closed engine add nothing to the one message.
    ASSERT_EQ(log.lines.size(), 1u);
    // A search backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(log.lines[0].rfind("Sound is off: ", 0), 0u) << log.lines[0];
}

}  // namespace

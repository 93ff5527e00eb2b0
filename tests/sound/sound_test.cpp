// Sound effects: resources found by name, preloaded and played through the sound engine.

#include "tests/sound/sound_support.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/sound/sound.h"

namespace {

class SoundEffectTest : public SoundTest {};

TEST_F(SoundEffectTest, PreloadAndPlayReachTheEngineWithTheResourceFile) {
    pf::Ref<ZuSound> step = ZuSound::soundWithPath(pf::str("step.wav"));
    step->preload();
    step->play();
    // Sending "play" by name has to act like the direct call, so the engine hears of two plays in
    // all.
    pf::perform(step, "play");
    EXPECT_EQ(engine.calls(),
              (std::vector<pf::SoundCall>{preloadOf("step.wav"), playOf("step.wav"), playOf("step.wav")}));
    EXPECT_EQ(step->description(), "ZuSound(step.wav)");
}

TEST_F(SoundEffectTest, NamesOutsideTheResourcesStaySilentAndAreReportedOnce) {
    // Only a plain resource name is accepted. A path through a parent folder, an absolute path, a
    // subfolder and an empty name are all treated like a missing file: preload and play leave the
    // engine alone, and the two calls together log one line that quotes the name.
    for (const char* name : {"missing.wav", "../sound/step.wav", "/etc/passwd", "sub/step.wav", ""}) {
        SCOPED_TRACE(name);
        pf::Ref<ZuSound> sound = ZuSound::soundWithPath(pf::str(name));
        std::vector<std::string> log = logOf([&] {
            sound->preload();
            sound->play();
        });
        EXPECT_TRUE(engine.calls().empty());
        ASSERT_EQ(log.size(), 1u) << "one report for the name, not one per use";
        EXPECT_NE(log[0].find(std::string("\"") + name + "\""), std::string::npos) << log[0];
    }
}

TEST_F(SoundEffectTest, ASavedSoundKeepsItsName) {
    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(ZuSound::soundWithPath(pf::str("creak.wav"))));
    auto* sound = pf::as<ZuSound>(decoded.get());
    ASSERT_NE(sound, nullptr);
    // Playing the decoded sound shows that its name came through. It was never preloaded, and play
    // does not do that by itself: the engine gets one call.
    sound->play();
    EXPECT_EQ(engine.calls(), (std::vector<pf::SoundCall>{playOf("creak.wav")}));
}

}  // namespace

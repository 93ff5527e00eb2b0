// The game's sound table filled from a description file.

#include "platform/audio/recording_sound_engine.h"
#include "platform/foundation/bundle.h"
#include "platform/runtime/null.h"
#include "tests/sound/sound_support.h"
#include "tests/support/recorded_sound.h"
#include "tests/support/world_test.h"
#include "zuvalo/language/language.h"
#include "zuvalo/sound/register_sound.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/sound/sound_store.h"

namespace {

const std::string kFolder = std::string(ZU_FIXTURES) + "/sound";

class SoundDescriptionTest : public WorldTest, protected RecordedSound {
protected:
    // Registration comes before the store class is looked up by name, since an unregistered class
    // would not be found. The load directory is set last, ready for a test to load its description
    // file.
    void SetUp() override {
        WorldTest::SetUp();
        zuRegisterSoundClasses(pf::ClassRegistry::current());
        zuInstallDescriptionLanguage();
        startGame();
        // As the game makes its table when it starts: by class name, then "init".
        pf::Class* storeClass = pf::ClassRegistry::current().classNamed("ZuSoundStore");
        ASSERT_NE(storeClass, nullptr);
        // The game takes the store before init runs, so init is sent to the object the game holds.
        game->setSoundStore(storeClass->alloc());
        pf::perform(game->soundStore(), "init");
        store = pf::as<ZuSoundStore>(game->soundStore());
        ASSERT_NE(store, nullptr);
        game->setLoadDirPath(kFolder);
    }
    // Passes no walkable-area key, which the store looks up as "normal". A query without a match
    // gives an empty list, and so would an entry without frames.
    std::vector<std::string> framesFor(const char* room, const char* item, const char* state, const char* sprite) {
        pf::Array* sounds = store->getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(pf::str(room), nullptr,
                                                                                   pf::str(item), pf::str(state),
                                                                                   pf::str(sprite));
        std::vector<std::string> names;
        if (!sounds) return names;
        for (const auto& sound : *sounds)
            names.push_back(pf::isNull(sound) ? "-" : static_cast<ZuSound&>(*sound).path()->str());
        return names;
    }

    // The same object as the game's store, so a lookup here sees the rows that loading a file
    // through the game has added.
    pf::Ref<ZuSoundStore> store;
};

TEST_F(SoundDescriptionTest, ASoundStoreDeclarationFillsTheGamesTableAndPreloadsItsFiles) {
    game->loadZuFileWithPath(kFolder + "/house.zu");
    EXPECT_EQ(framesFor("hall", "door", "open", "swing"),
              (std::vector<std::string>{"creak.wav", "-", "-", "-", "knock.wav"}));
    EXPECT_EQ(framesFor("normal", "cat", "normal", "walk"),
              (std::vector<std::string>{"-", "step.wav", "-", "step.wav"}));
    EXPECT_TRUE(framesFor("cellar", "door", "open", "swing").empty()) << "the door row is for the hall only";
    EXPECT_TRUE(framesFor("hall", "cat", "asleep", "walk").empty()) << "the cat row is for the normal state";
    // Preloads follow the rows and, within a row, the frames. Silent frames make no call, while
    // step.wav appears twice because frames 1 and 3 of the cat's walk each hold it.
    EXPECT_EQ(engine.calls(), (std::vector<pf::SoundCall>{preloadOf("creak.wav"), preloadOf("knock.wav"),
                                                         preloadOf("step.wav"), preloadOf("step.wav")}));
}

}  // namespace

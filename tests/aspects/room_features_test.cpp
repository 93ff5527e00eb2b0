// What a room offers besides its contents: doors to other rooms, pairs of views, and songs.

#include "tests/aspects/aspects_support.h"
#include "zuvalo/aspects/music_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/view_shift_aspect.h"

namespace {

// One description text sets up every case: the hall has views, songs, an open and a closed portal;
// the cellar names a song but has none; the attic has songs but names one that is not among them.
// Changing an entry here can upset several tests.
class RoomFeaturesTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        loadText("hall.zu",
                 "Item hall {\n"
                 "  @ViewShift { viewPointNames = [ [ window desk ] [ door window ] ] }\n"
                 "  @Music { songs = Dict { default = \"hall.ogg\" storm = \"storm.ogg\" } }\n"
                 "  Item .trapdoor { @Portal { destinationName = \"cellar\" destinationPoint = (40, 200) } }\n"
                 "  Item .gate { @Portal { enabled = NO destinationName = \"garden\"\n"
                 "                         destinationViewOriginName = \"east\" } }\n"
                 "}\n"
                 "Item cellar { @Music { currentMusicName = \"drip\" } }\n"
                 "Item attic { @Music { songs = Dict { default = \"attic.ogg\" } currentMusicName = \"wind\" } }\n");
        hall = game->itemWithName("hall");
        ASSERT_NE(hall, nullptr);
    }
    // Asks by message name, as other code may, and gives null for an unknown item. musicOf() has
    // no such check, so its name must be one the text declares. Both hand out a plain pointer
    // after their temporary reference is gone, so the aspect must be kept alive by its item.
    ZuPortalAspect* portalOf(const char* name) {
        ZuItem* door = game->itemWithName(name);
        return door ? pf::as<ZuPortalAspect>(pf::perform(door, "portal").get()) : nullptr;
    }
    ZuMusicAspect* musicOf(const char* name) {
        return pf::as<ZuMusicAspect>(pf::perform(game->itemWithName(name), "music").get());
    }
    // Turns null into "none", so that a missing value fails a comparison instead of being
    // dereferenced.
    static std::string text(pf::Object* value) { return value ? value->description() : "none"; }

    ZuItem* hall = nullptr;
};

TEST_F(RoomFeaturesTest, APortalIsEnabledUnlessItsFileSaysOtherwise) {
    ZuPortalAspect* trapdoor = portalOf("hall.trapdoor");
    ASSERT_NE(trapdoor, nullptr);
    EXPECT_TRUE(trapdoor->enabled());
    EXPECT_EQ(text(trapdoor->destinationName()), "cellar");
    EXPECT_EQ(trapdoor->destinationPoint(), (pf::Point{40, 200}));
    // A key the file leaves out reads as null, not as an empty string.
    EXPECT_EQ(trapdoor->destinationViewOriginName(), nullptr);
    ZuPortalAspect* gate = portalOf("hall.gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->enabled());
    EXPECT_EQ(text(gate->destinationViewOriginName()), "east");
    // An item without a portal answers the message with null; it does not fail.
    EXPECT_EQ(pf::perform(hall, "portal"), nullptr);

    // Made without any file, this portal shows that being enabled is set by init() and not by the
    // parser.
    auto made = pf::make<ZuPortalAspect>();
    made->init();
    EXPECT_TRUE(made->enabled());
}

TEST_F(RoomFeaturesTest, TheFirstPairHoldingAViewNameIsItsPair) {
    auto* views = pf::as<ZuViewShiftAspect>(pf::perform(hall, "viewShift").get());
    ASSERT_NE(views, nullptr);
    auto pairOf = [&](const char* name) {
        pf::Ref<pf::Object> pair = pf::perform(views, "pairContaining:", {pf::str(name)});
        return pair ? pair->description() : "none";
    };
    // The expected text is built from an equal array, so the test does not depend on how arrays
    // are printed.
    EXPECT_EQ(pairOf("desk"), pf::Array::of({pf::str("window"), pf::str("desk")})->description());
    // "window" is second in one pair and first in the other. The order of the pairs decides, not
    // the place within a pair.
    EXPECT_EQ(pairOf("window"), pairOf("desk"));  // in both pairs: the first
    EXPECT_EQ(pairOf("door"), pf::Array::of({pf::str("door"), pf::str("window")})->description());
    EXPECT_EQ(pairOf("garden"), "none");
    // A null list is allowed and simply holds no pair.
    views->setViewPointNames(nullptr);
    EXPECT_EQ(pairOf("desk"), "none");
}

TEST_F(RoomFeaturesTest, TheCurrentSongIsTheOneFiledUnderTheCurrentName) {
    ZuMusicAspect* music = musicOf("hall");
    ASSERT_NE(music, nullptr);
    // The hall's text gives no current name, so "default" is what the aspect starts with.
    EXPECT_EQ(text(music->currentMusicName()), "default");
    EXPECT_EQ(text(music->currentMusic()), "hall.ogg");
    // Only the name is changed here. currentMusic() looks the song up under it, which is why the
    // new song appears without being set.
    pf::perform(music, "changeToMusicWithName:", {pf::str("storm")});
    EXPECT_EQ(text(music->currentMusicName()), "storm");
    EXPECT_EQ(text(pf::perform(music, "currentMusic")), "storm.ogg");
}

TEST_F(RoomFeaturesTest, ASongNameWithoutASongIsABrokenContract) {
    ZuMusicAspect* music = musicOf("hall");
    ASSERT_NE(music, nullptr);
    // The name is checked against the songs before it is taken over, so a refused change leaves
    // the old song current and puts the reason in the log.
    EXPECT_THROW(music->changeToMusicWithName(pf::str("jig")), pf::Failure);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("has no song named jig"), std::string::npos) << logged.back();
    EXPECT_EQ(text(music->currentMusicName()), "default");
    EXPECT_THROW(musicOf("cellar")->changeToMusicWithName(pf::str("default")), pf::Failure);  // no songs at all
}

// Reading is milder than changing: a missing song list, a name with no song under it and a null
// name all give null here, while changeToMusicWithName() throws for a name it cannot find.
TEST_F(RoomFeaturesTest, ARoomWithoutMusicOrWithoutTheCurrentSongHasNoDefaultMusic) {
    EXPECT_EQ(musicOf("cellar")->currentMusic(), nullptr);  // no songs
    EXPECT_EQ(musicOf("attic")->currentMusic(), nullptr);   // no song under "wind"
    EXPECT_EQ(pf::perform(game->itemWithName("hall.gate"), "music"), nullptr);
    musicOf("hall")->setCurrentMusicName(nullptr);
    EXPECT_EQ(musicOf("hall")->currentMusic(), nullptr);
}

}  // namespace

// The jukebox: a room's song, its expiry on the context's room change, pause and resume, saving.

#include "platform/audio/mixer_sound_engine.h"
#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "tests/sound/sound_support.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/sound/jukebox.h"
#include "zuvalo/world/event_names.h"

namespace {

// What the jukebox reaches by name: a room's music aspect, the room item and the context.
class FakeMusicAspect final : public ZuCodingReflective {
    PF_OBJECT(FakeMusicAspect, ZuCodingReflective)
public:
    FakeMusicAspect() = default;
    pf::Ref<pf::Object> song;

private:
    // The song has two names: "song" for the stored member, and "currentMusic" for the call that
    // asks the aspect what to play.
    static void describe(pf::ClassBuilder<FakeMusicAspect>& c) {
        c.field("song", &FakeMusicAspect::song).fn("currentMusic", [](const FakeMusicAspect& a) { return a.song; });
    }
};

class FakeRoom final : public ZuCodingReflective {
    PF_OBJECT(FakeRoom, ZuCodingReflective)
public:
    FakeRoom() = default;
    pf::Ref<FakeMusicAspect> musicAspect;

private:
    static void describe(pf::ClassBuilder<FakeRoom>& c) {
        c.field("musicAspect", &FakeRoom::musicAspect).fn("music", [](const FakeRoom& r) { return r.musicAspect; });
    }
};

// Switches room as the engine's context does: the room-changed notice, then the default music.
class FakeContext final : public ZuCodingReflective {
    PF_OBJECT(FakeContext, ZuCodingReflective)
public:
    FakeContext() = default;
    // The room is set before the notice goes out, because a piece that expires on it makes the
    // jukebox look up the current room's song at once. The last call matters when nothing was
    // playing, as in the first room, since no expiry was waiting then; if the notice has already
    // started a song, it changes nothing. The context must have a jukebox.
    void changeRoom(FakeRoom* next) {
        room = next;
        pf::NotificationCenter::defaultCenter().postNotification(kZuRoomChangedNotification, this);
        jukebox->startDefaultMusicForRoomIfNeeded();
    }
    pf::Ref<FakeRoom> room;
    pf::Ref<ZuJukebox> jukebox;

private:
    // Besides being reachable by name, the jukebox is a field so that encoding the context takes
    // it along; the saving test gets it back from the decoded copy.
    static void describe(pf::ClassBuilder<FakeContext>& c) {
        c.field("room", &FakeContext::room)
            .field("jukebox", &FakeContext::jukebox)
            .fn("roomItem", [](const FakeContext& x) { return x.room; });
    }
};

PF_DEFINE_CLASS(FakeMusicAspect)
PF_DEFINE_CLASS(FakeRoom)
PF_DEFINE_CLASS(FakeContext)

pf::Ref<ZuMusicFile> musicFile(const char* name) {
    auto music = pf::make<ZuMusicFile>();
    music->setPath(pf::str(name));
    return music;
}

// A room whose music aspect holds the song; no song: a music aspect without a current song;
// no aspect at all when `withAspect` is false.
pf::Ref<FakeRoom> roomWith(pf::Object* song, bool withAspect = true) {
    auto room = pf::make<FakeRoom>();
    if (withAspect) {
        room->musicAspect = pf::make<FakeMusicAspect>();
        room->musicAspect->song = song;
    }
    return room;
}

// The context has no room yet, so nothing plays until a test calls changeRoom or starts a piece
// itself.
pf::Ref<FakeContext> contextWithJukebox() {
    auto context = pf::make<FakeContext>();
    context->jukebox = pf::make<ZuJukebox>();
    context->jukebox->initWithContext(context);
    return context;
}

// Tells which piece the jukebox holds, not whether it is heard: a paused or freshly loaded jukebox
// still gives its path. The result is empty when there is no piece or it is not a music file.
std::string playing(const ZuJukebox& jukebox) {
    auto* file = pf::as<ZuMusicFile>(jukebox.currentMusic());
    return file ? file->path()->str() : "";
}

class JukeboxTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // The fakes join the registry because the saving test decodes objects of these classes.
        for (pf::Class* c : {&FakeMusicAspect::staticClass(), &FakeRoom::staticClass(), &FakeContext::staticClass()})
            soundTestRegistry().add(*c);
    }
    // The calls the engine received since the last look.
    std::vector<pf::SoundCall> takeCalls() {
        // The calls are copied before the engine forgets them, so each look starts from nothing.
        // Tests also call this without using the result, to discard the calls made by their
        // preparation.
        std::vector<pf::SoundCall> calls = engine.calls();
        engine.clearCalls();
        return calls;
    }
    pf::Ref<ZuMusicFile> hallTheme = musicFile("hall_theme.wav");
    pf::Ref<ZuMusicFile> cellarTheme = musicFile("cellar_theme.wav");
};

TEST_F(JukeboxTest, EachRoomChangeBringsTheNewRoomsSongOrSilence) {
    auto context = contextWithJukebox();
    ZuJukebox& jukebox = *context->jukebox;
    // These references keep the rooms alive for the raw pointers in the steps below.
    auto hall = roomWith(hallTheme), cellar = roomWith(cellarTheme), garden = roomWith(nullptr, false),
         attic = roomWith(nullptr);
    struct Step {
        const char* what;
        FakeRoom* room;
        std::vector<pf::SoundCall> calls;
        std::string song;
    };
    // Each step starts from the state the one before left, so the order matters. Leaving a playing
    // room gives a pause first; going from the silent garden to the attic gives no call at all,
    // and returning to the hall needs no pause.
    const std::vector<Step> steps = {
        {"the first room starts its song", hall, {musicOf("hall_theme.wav")}, "hall_theme.wav"},
        {"the next room switches to its own", cellar, {pauseCall(), musicOf("cellar_theme.wav")}, "cellar_theme.wav"},
        {"a room without music aspect stops the music", garden, {pauseCall()}, ""},
        {"a room without a current song stays silent", attic, {}, ""},
        {"the first room again starts its song from the beginning", hall, {musicOf("hall_theme.wav")},
         "hall_theme.wav"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        context->changeRoom(step.room);
        EXPECT_EQ(takeCalls(), step.calls);
        EXPECT_EQ(playing(jukebox), step.song);
        if (step.song.empty()) {
            // Without a piece there must be no expiry left over either; with one, the expiry is
            // tied to this very context and not just to the notice's name.
            EXPECT_EQ(jukebox.expirationName(), nullptr);
        } else {
            ASSERT_NE(jukebox.expirationName(), nullptr);
            EXPECT_EQ(jukebox.expirationName()->str(), kZuRoomChangedNotification);
            EXPECT_EQ(jukebox.expirationObject(), context.get());
        }
    }
}

TEST_F(JukeboxTest, MusicWithoutExpiryPlaysAcrossRoomChangesUntilStoppedOrReplaced) {
    auto context = contextWithJukebox();
    ZuJukebox& jukebox = *context->jukebox;
    context->changeRoom(roomWith(hallTheme));
    takeCalls();
    // A null name means that no notice ends the piece.
    jukebox.playMusicExpiresOnNotificationNameObject(cellarTheme, nullptr, nullptr);
    EXPECT_EQ(takeCalls(), (std::vector<pf::SoundCall>{pauseCall(), musicOf("cellar_theme.wav")}));
    // One room has a song and the other has none: neither may replace or stop the piece.
    context->changeRoom(roomWith(hallTheme));
    context->changeRoom(roomWith(nullptr, false));
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{}) << "room changes leave it playing";
    EXPECT_EQ(playing(jukebox), "cellar_theme.wav");

    jukebox.playMusicExpiresOnNotificationNameObject(hallTheme, nullptr, nullptr);
    EXPECT_EQ(takeCalls(), (std::vector<pf::SoundCall>{pauseCall(), musicOf("hall_theme.wav")}));
    jukebox.stopMusic();
    // Stopping reaches the engine as a pause; what differs from pauseMusic is that the jukebox
    // forgets the piece.
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{pauseCall()});
    EXPECT_EQ(jukebox.currentMusic(), nullptr);
}

TEST_F(JukeboxTest, MusicExpiringOnItsOwnNotificationGoesBackToTheRoomsSong) {
    auto context = contextWithJukebox();
    ZuJukebox& jukebox = *context->jukebox;
    context->changeRoom(roomWith(hallTheme));
    // The null object accepts the notice from any sender, so below it is posted by a room that has
    // nothing to do with the jukebox.
    jukebox.playMusicExpiresOnNotificationNameObject(cellarTheme, pf::str(kZuSkippedNotification), nullptr);
    context->changeRoom(roomWith(hallTheme));
    EXPECT_EQ(playing(jukebox), "cellar_theme.wav") << "a room change is not its expiry";
    takeCalls();
    auto anyone = pf::make<FakeRoom>();
    pf::NotificationCenter::defaultCenter().postNotification(kZuSkippedNotification, anyone);
    // The notice alone brings back the hall's song, without a call to
    // startDefaultMusicForRoomIfNeeded.
    EXPECT_EQ(takeCalls(), (std::vector<pf::SoundCall>{pauseCall(), musicOf("hall_theme.wav")}));
    ASSERT_NE(jukebox.expirationName(), nullptr);
    EXPECT_EQ(jukebox.expirationName()->str(), kZuRoomChangedNotification);
    // The piece now playing expires on a room change, so the same notice must find no one
    // listening.
    pf::NotificationCenter::defaultCenter().postNotification(kZuSkippedNotification, anyone);
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{}) << "the old expiry is no longer observed";
}

TEST_F(JukeboxTest, ARoomChangeOfAnotherContextLeavesTheMusicAlone) {
    auto context = contextWithJukebox();
    auto other = contextWithJukebox();
    context->changeRoom(roomWith(hallTheme));
    takeCalls();
    other->changeRoom(roomWith(nullptr, false));
    // A notice without a sender does not count as this context's room change either.
    pf::NotificationCenter::defaultCenter().postNotification(kZuRoomChangedNotification, nullptr);
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{});
    EXPECT_EQ(playing(*context->jukebox), "hall_theme.wav");
}

TEST_F(JukeboxTest, StartingTheDefaultMusicWhileMusicPlaysChangesNothing) {
    auto context = contextWithJukebox();
    context->changeRoom(roomWith(hallTheme));
    // Setting the member directly sends no notice, so the playing piece does not expire.
    context->room = roomWith(cellarTheme);  // the song name changed: it waits for the next revert
    takeCalls();
    context->jukebox->startDefaultMusicForRoomIfNeeded();
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{});
    EXPECT_EQ(context->jukebox->currentMusic(), hallTheme.get());
}

TEST_F(JukeboxTest, PauseAndResumeContinueTheSameFileOrStartItAgainWhenAnotherTookTheChannel) {
    auto context = contextWithJukebox();
    ZuJukebox& jukebox = *context->jukebox;
    context->changeRoom(roomWith(hallTheme));
    takeCalls();
    jukebox.pauseMusic();
    jukebox.resumeMusic();
    // The engine still holds the hall's file, so it can go on from where it was paused.
    EXPECT_EQ(takeCalls(), (std::vector<pf::SoundCall>{pauseCall(), resumeCall()}));

    jukebox.pauseMusic();
    // Plays another file behind the jukebox's back. A plain resume would now continue the cellar's
    // theme, so the jukebox has to notice the change and start its own file afresh.
    engine.playBackgroundMusic(soundFile("cellar_theme.wav"));
    takeCalls();
    jukebox.resumeMusic();
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{musicOf("hall_theme.wav")});
    EXPECT_EQ(playing(jukebox), "hall_theme.wav") << "pausing and resuming keep the piece";
}

// No room was entered, so there is no piece; even stopMusic must not send its usual pause.
TEST_F(JukeboxTest, PausingOrResumingSilenceDoesNothing) {
    auto context = contextWithJukebox();
    context->jukebox->pauseMusic();
    context->jukebox->resumeMusic();
    context->jukebox->stopMusic();
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{});
}

TEST_F(JukeboxTest, DestroyingTheJukeboxStopsItsMusicAndItsExpiry) {
    auto context = contextWithJukebox();
    context->changeRoom(roomWith(hallTheme));
    takeCalls();
    // Clearing the context's reference destroys the jukebox, which shows in the pause that
    // follows.
    context->jukebox = nullptr;
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{pauseCall()});
    // Posted by hand because changeRoom would call the jukebox that is no longer there. An
    // observer left behind would act on a destroyed object.
    pf::NotificationCenter::defaultCenter().postNotification(kZuRoomChangedNotification, context);
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{});
}

TEST_F(JukeboxTest, ASavedJukeboxComesBackSilentWithItsPieceAndExpiry) {
    auto context = contextWithJukebox();
    context->changeRoom(roomWith(hallTheme));
    // Decoding builds a second context with a jukebox of its own. Its links must lead to that new
    // context and not back to the one that was saved.
    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(context));
    auto* loaded = pf::as<FakeContext>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->jukebox, nullptr);
    EXPECT_EQ(loaded->jukebox->context(), loaded);
    EXPECT_EQ(loaded->jukebox->expirationObject(), loaded);
    EXPECT_EQ(playing(*loaded->jukebox), "hall_theme.wav");
    // Silences the original while the fixture's engine is still installed, so that it adds no
    // calls to the fresh one.
    context->jukebox->stopMusic();

    // A new program: its engine holds no music, so resuming starts the file from the beginning.
    pf::RecordingSoundEngine fresh;
    pf::SoundEngine::install(&fresh);
    EXPECT_TRUE(fresh.calls().empty()) << "nothing plays on loading";
    loaded->jukebox->resumeMusic();
    // The loaded expiry must be observed again, not merely stored: the room change pauses the
    // hall's theme and starts the cellar's.
    loaded->changeRoom(roomWith(cellarTheme));
    EXPECT_EQ(fresh.calls(), (std::vector<pf::SoundCall>{musicOf("hall_theme.wav"), pauseCall(),
                                                        musicOf("cellar_theme.wav")}));
    // `fresh` is destroyed before the loaded objects are, so the music is stopped and the
    // fixture's engine put back while it still exists.
    loaded->jukebox->stopMusic();
    pf::SoundEngine::install(&engine);
}

TEST_F(JukeboxTest, ARoomSongThatIsNoMusicIsReportedAndStaysSilent) {
    auto context = contextWithJukebox();
    // The song is a string holding a file name, not a piece of music. The jukebox must refuse it
    // with one log line instead of playing that file.
    std::vector<std::string> log = logOf([&] { context->changeRoom(roomWith(pf::str("hall_theme.wav"))); });
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{});
    EXPECT_EQ(context->jukebox->currentMusic(), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("no music"), std::string::npos);
}

TEST_F(JukeboxTest, AJukeboxWithoutContextOrRoomPlaysNothing) {
    // This one was never given a context, while the next has a context whose room is null; both
    // cases must end quietly.
    auto orphan = pf::make<ZuJukebox>();
    orphan->startDefaultMusicForRoomIfNeeded();
    auto roomless = contextWithJukebox();
    roomless->jukebox->startDefaultMusicForRoomIfNeeded();
    EXPECT_EQ(takeCalls(), std::vector<pf::SoundCall>{});
}

TEST_F(JukeboxTest, APieceOfMusicMustSayHowItPlays) {
    // The base class itself, not a music file: each operation raises a failure until a subclass
    // supplies it.
    auto music = pf::make<ZuMusic>();
    for (const char* op : {"startPlaying", "resumePlaying", "stopPlaying"})
        EXPECT_NE(failureOf([&] { pf::perform(music, op); }).find("Abstract Method"), std::string::npos) << op;
}

// The same jukebox over the real mixer on SDL's dummy audio driver.
TEST_F(JukeboxTest, OnTheMixerARoomSongLoopsPausesAndResumes) {
    // The dummy driver lets the mixer open without sound hardware.
    pf::MixerSoundEngine mixer(pf::MixerOptions{.audioDriver = "dummy"});
    ASSERT_TRUE(mixer.isOpen());
    pf::SoundEngine::install(&mixer);
    {
        // The inner block destroys the context and its jukebox while the mixer is still installed,
        // so the state they leave can be read afterwards. It is Paused because a jukebox stops its
        // music with a pause.
        auto context = contextWithJukebox();
        context->changeRoom(roomWith(hallTheme));
        EXPECT_EQ(mixer.backgroundMusicState(), pf::MusicState::Playing);
        EXPECT_EQ(mixer.backgroundMusicPath(), soundFile("hall_theme.wav"));
        context->jukebox->pauseMusic();
        EXPECT_EQ(mixer.backgroundMusicState(), pf::MusicState::Paused);
        context->jukebox->resumeMusic();
        EXPECT_EQ(mixer.backgroundMusicState(), pf::MusicState::Playing);
        context->changeRoom(roomWith(cellarTheme));
        EXPECT_EQ(mixer.backgroundMusicPath(), soundFile("cellar_theme.wav"));
        EXPECT_EQ(mixer.backgroundMusicState(), pf::MusicState::Playing);
    }
    EXPECT_EQ(mixer.backgroundMusicState(), pf::MusicState::Paused) << "the destroyed jukebox stopped its music";
    // The mixer is a local of this test and must not stay installed after its end.
    pf::SoundEngine::install(&engine);
}

}  // namespace

// Speaking a line: its time, its notifications, the talking sprite and the colour.

#include <filesystem>
#include <fstream>

#include "tests/movement/movement_support.h"
#include "tests/support/logs.h"
#include "platform/foundation/bundle.h"
#include "platform/foundation/notification_center.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/movement/say_behavior.h"
#include "zuvalo/movement/wait_behavior.h"
#include "zuvalo/world/event_names.h"

namespace {

class SayTest : public MovementTest {
protected:
    // A duration of zero means none is given, and the time is then taken from the words.
    pf::Ref<ZuSayBehavior> line(const char* text, double duration = 0) {
        auto say = pf::make<ZuSayBehavior>();
        say->init();
        say->setLocalizedText(pf::str(text));
        say->setTextColor(red);
        say->setDuration(duration);
        return say;
    }
    // Null if the behaviour started is not a spoken line; the owner keeps it alive, so the plain
    // pointer stays good while it is held there.
    ZuActiveSayBehavior* speak(ZuSayBehavior* say) { return pf::as<ZuActiveSayBehavior>(start(say)); }
    // Must match the format SpeechRecorder writes, as the tests compare whole lines.
    std::string started(const char* text, pf::Color* color) { return pf::format("start hero: %s %@", text, color); }
    std::string stopped() { return "stop hero"; }

    pf::Ref<pf::Color> red = pf::Color::rgba(1, 0, 0);
    SpeechRecorder speech;
};

// Without a given time a line lasts 0.3 s a word but at least 1 s: five words give 1.5, while two
// would give 0.6 and are raised to 1.0. Blanks count as no words. A given time is used as it is,
// even 0.2, which is below that minimum.
TEST_F(SayTest, TheLineLastsByItsWordsUnlessATimeIsGiven) {
    struct Case {
        const char* text;
        double duration;
        double lasts;
    };
    for (Case c : {Case{"one two three four five", 0, 1.5}, Case{"two words", 0, 1.0}, Case{"", 0, 1.0},
                   Case{"   ", 0, 1.0}, Case{"a b c d e f g h i j", 0, 3.0}, Case{"two words", 4.0, 4.0},
                   Case{"one two three four five", 0.2, 0.2}}) {
        owner->ends.clear();
        speech.lines.clear();
        double begin = game->currentTime();
        ZuActiveSayBehavior* say = speak(line(c.text, c.duration));
        EXPECT_DOUBLE_EQ(say->endTime() - begin, c.lasts) << '"' << c.text << "\" " << c.duration;
        // The end time itself still belongs to the line; only a tick past it finishes the line.
        say->tick(say->endTime());
        EXPECT_EQ(speech.lines, std::vector<std::string>{started(c.text, red)}) << "still shown at its end time";
        say->tick(say->endTime() + 0.001);
        EXPECT_EQ(speech.lines, (std::vector<std::string>{started(c.text, red), stopped()})) << c.text;
        EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"}) << c.text;
    }
}

TEST_F(SayTest, TheTextComesFromTheLocalisationTableUnlessGivenItself) {
    // The process number in the name keeps test processes running side by side out of each other's
    // folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zu_say_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Localizable.json") << R"({"kGreeting": "Good morning, captain"})";
    // The main bundle is shared by the whole process, so its path is put back at the end for the
    // tests that follow.
    std::string saved = pf::Bundle::main().resourcePath();
    pf::Bundle::main().setResourcePath(folder.string());

    struct Case {
        const char* key;
        const char* text;
        const char* spoken;
    };
    // In order: a key in the table, a key missing from it, which is spoken itself, a given text
    // that wins over the key, and neither, which gives an empty line.
    for (Case c : {Case{"kGreeting", nullptr, "Good morning, captain"}, Case{"kFarewell", nullptr, "kFarewell"},
                   Case{"kGreeting", "Ahoy", "Ahoy"}, Case{nullptr, nullptr, ""}}) {
        auto say = line("");
        say->setTextKey(c.key ? pf::str(c.key) : nullptr);
        say->setLocalizedText(c.text ? pf::str(c.text) : nullptr);
        speech.lines.clear();
        // The line before is still running here. start() puts it into done without ending it, so
        // no stop notification mixes with the start that is checked.
        ZuActiveSayBehavior* running = speak(say);
        EXPECT_EQ(running->localizedText()->str(), c.spoken);
        EXPECT_EQ(speech.lines, std::vector<std::string>{started(c.spoken, red)});
    }
    pf::Bundle::main().setResourcePath(saved);
    std::filesystem::remove_all(folder);
}

TEST_F(SayTest, WithoutItsOwnColourTheLineTakesTheItemsChattyColour) {
    auto say = line("Hello");
    // line() sets red, so the colour has to be taken away for the fallback to be reached.
    say->setTextColor(nullptr);
    {
        // The capture covers this block alone, in which the hero has no chatty aspect yet.
        LogCapture log;
        speak(say);
        EXPECT_EQ(speech.lines, std::vector<std::string>{started("Hello", pf::Color::rgba(1, 1, 1))}) << "shown all the same";
        EXPECT_NE(log.joined().find("[Item hero"), std::string::npos) << log.joined();
        EXPECT_NE(log.joined().find("needs a colour to talk, from the line or its chatty aspect; the line is shown in white"),
                  std::string::npos)
            << log.joined();
    }
    speech.lines.clear();

    auto chatty = pf::make<ZuChattyAspect>();
    chatty->init();
    pf::Ref<pf::Color> blue = pf::Color::rgba(0, 0, 1);
    chatty->setParserArgument(blue);
    hero->addAspect(chatty);
    EXPECT_EQ(pf::perform(hero, "chatty").get(), chatty.get());
    // The same description is spoken again, so the colour is looked up at each start and not kept
    // from the first one.
    speak(say);
    EXPECT_EQ(speech.lines, std::vector<std::string>{started("Hello", blue)});
    speech.lines.clear();
    speak(line("Hello"));
    EXPECT_EQ(speech.lines, std::vector<std::string>{started("Hello", red)}) << "its own colour wins";
}

TEST_F(SayTest, TheChattyAspectTakesOnlyAColourAndIsNeverMadeByLookingItUp) {
    // The check after it shows that the lookup by name returned null without adding an aspect on
    // the way.
    EXPECT_EQ(pf::perform(hero, "chatty"), nullptr);
    EXPECT_EQ(hero->aspect<ZuChattyAspect>(), nullptr);
    auto chatty = pf::make<ZuChattyAspect>();
    EXPECT_THROW(chatty->setParserArgument(pf::str("red")), pf::Failure);
}

TEST_F(SayTest, TheTalkingSpriteShowsForTheOrientationWhileSpeakingAndTheOldOneComesBack) {
    for (const char* name : {"stand", "talk-right", "talk-left"}) addSprite(*hero, name);
    enterState(*hero, "awake", {{"talking", degreesAndNames({{90, "talk-right"}, {270, "talk-left"}, {360, "talk-right"}})}});
    // Shown before speaking starts, because the sprite showing at that moment is the one saved.
    // The scale of 0.5 makes it visible that the return uses scale 1 and not the old one.
    ZuSpriteAspect::of(*hero)->changeToSpriteWithNameScaleFactor(pf::str("stand"), 0.5f);
    // 180 lies past 90 and below 270, so the entry at 270 is chosen.
    zuPosition(*hero)->setOrientation(180);
    ZuActiveSayBehavior* say = speak(line("Look here"));
    EXPECT_EQ(spriteShown(*hero), "talk-left");
    EXPECT_EQ(say->savedSprite()->name()->str(), "stand");
    say->tick(say->endTime() + 0.01);
    EXPECT_EQ(spriteShown(*hero), "stand");
    EXPECT_EQ(ZuSpriteAspect::of(*hero)->scaleFactor(), 1.0f) << "shown again at scale 1";
    // The saved sprite is let go once it is shown again.
    EXPECT_EQ(say->savedSprite(), nullptr);
}

TEST_F(SayTest, AnItemWithoutATalkingGroupSpeaksWithoutASpriteChange) {
    for (const char* name : {"stand", "wave"}) addSprite(*hero, name);
    enterState(*hero, "awake");
    ZuSpriteAspect::of(*hero)->changeToSpriteWithNameScaleFactor(pf::str("stand"), 1.0f);
    ZuActiveSayBehavior* say = speak(line("Hi"));
    EXPECT_EQ(spriteShown(*hero), "stand");
    // Changed in mid-speech on purpose: if the end restored a sprite here, it would bring back
    // "stand".
    ZuSpriteAspect::of(*hero)->changeToSpriteWithNameScaleFactor(pf::str("wave"), 1.0f);
    say->tick(say->endTime() + 0.01);
    EXPECT_EQ(spriteShown(*hero), "wave") << "nothing to restore";
}

// Uses real rounds instead of direct ticks. Two words last 1 s, about 30 rounds, and the limit of
// 100 keeps a line that never ends from hanging the test.
TEST_F(SayTest, ALineEndsInTheFirstRoundPastItsEnd) {
    showHero();
    hero->Behavior()->forceActiveBehaviorRepeat(line("Hello there"), false);
    double end = pf::as<ZuActiveSayBehavior>(hero->Behavior()->activeBehavior())->endTime();
    int rounds = 0;
    while (speech.lines.size() < 2 && rounds < 100) {
        runRound();
        ++rounds;
        if (speech.lines.size() < 2) {
            // As long as no stop has been heard, the clock must not be past the end.
            EXPECT_LE(game->currentTime(), end);
        }
    }
    EXPECT_GT(game->currentTime(), end);
    // One round earlier the clock was still at or before the end, so the line did not linger for
    // an extra round; the small tolerance absorbs rounding.
    EXPECT_LT(game->currentTime() - 1.0 / 30, end + 1e-9);
    EXPECT_EQ(speech.lines.back(), stopped());
    EXPECT_EQ(hero->Behavior()->activeBehavior(), nullptr);
}

TEST_F(SayTest, ATemporaryBehaviourReplacingThePoliteLineRemovesItBeforeItStarts) {
    ZuBehaviorAspect* behavior = hero->Behavior();
    behavior->forceActiveBehaviorRepeat(line("I was saying"), false);
    std::vector<std::string> seen;
    auto observer = pf::make<pf::Object>();
    // Looks at the active behaviour from inside the notification, as the order within the
    // replacement cannot be seen afterwards.
    pf::NotificationCenter::defaultCenter().addObserver(observer, kZuItemStoppedSpeakingNotification, hero,
                                                        [&](pf::Notification*) {
        ZuActiveBehavior* active = behavior->activeBehavior();
        seen.push_back(active ? active->objClass().name() : "nothing");
    });
    auto wait = pf::make<ZuWaitBehavior>();
    wait->init();
    behavior->enqueueTemporaryBehavior(wait);
    // Stops the test here if nothing was heard, since front() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "nothing") << "removed before the wait is made active";
    EXPECT_EQ(behavior->activeBehavior()->objClass().name(), "ZuActiveWaitBehavior");
    // The callback refers to locals of this test, so it must be removed before they go.
    pf::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(SayTest, AReleasedLineIsRemovedForAnItemThatLivesOn) {
    speak(line("Going"));
    speech.lines.clear();
    // This was the last reference, as the line never went into done, so the stop notification
    // comes from its destruction.
    owner->running = nullptr;  // released without being told
    EXPECT_EQ(speech.lines, std::vector<std::string>{stopped()});
}

TEST_F(SayTest, AnItemThatGoesAwayWhileSpeakingTakesItsLineWithoutANotification) {
    {
        auto ghost = pf::make<ZuItem>();
        ghost->initWithName("ghost");
        auto chatty = pf::make<ZuChattyAspect>();
        chatty->init();
        chatty->setTextColor(red);
        ghost->addAspect(chatty);
        ghost->Behavior()->forceActiveBehaviorRepeat(line("Boo"), false);
        // Cleared while the ghost still lives, so that only what its destruction sends would
        // remain.
        speech.lines.clear();
    }
    EXPECT_TRUE(speech.lines.empty());
}

TEST_F(SayTest, AnItemLetGoWhenItsReleasedLineEndsLastsUntilItsSpriteIsShownAgain) {
    auto ghost = pf::make<ZuItem>();
    ghost->initWithName("ghost");
    for (const char* name : {"float", "moan"}) addSprite(*ghost, name);
    enterState(*ghost, "haunting", {{"talking", degreesAndNames({{360, "moan"}})}});
    ZuSpriteAspect::of(*ghost)->changeToSpriteWithNameScaleFactor(pf::str("float"), 1.0f);
    auto other = pf::make<TestOwner>();
    other->item = ghost;
    // Attached by hand, because start() would hold the line in the fixture's own owner and done
    // list and keep it alive.
    other->running = line("Boo")->attachToRepeat(other, false);
    other->running->activate();
    // A weak reference shows when the ghost goes without keeping it alive itself.
    pf::Weak<ZuItem> watched = ghost.get();
    ghost = nullptr;  // the owner holds the ghost alone
    int stops = 0;
    auto observer = pf::make<pf::Object>();
    pf::NotificationCenter::defaultCenter().addObserver(observer, kZuItemStoppedSpeakingNotification, nullptr,
                                                        [&](pf::Notification*) {
        ++stops;
        // This drops the owner's hold on the ghost in the middle of the line's ending, so the line
        // needs a hold of its own until the sprite is back.
        other->item = nullptr;  // whoever hears the end lets the ghost go
    });
    other->running = nullptr;  // released without being told; its sprite is shown again after the post
    pf::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(watched.get(), nullptr) << "gone once the line is done with it";
}

TEST_F(SayTest, ALineThatNeverStartedGoesWithItsOwnerWithoutANotification) {
    auto other = pf::make<TestOwner>();
    other->item = hero;
    // Attached but never activated: no start was announced, so a stop would have nothing to
    // answer.
    other->running = line("Unsaid")->attachToRepeat(other, false);
    speech.lines.clear();
    other = nullptr;  // the owner, going away, releases the line while the hero lives on
    EXPECT_TRUE(speech.lines.empty());
}

}  // namespace

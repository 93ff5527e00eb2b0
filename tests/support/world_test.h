#pragma once
// A headless world for the tests: a fake game view and context, a script that runs a number of rounds,
// containment aspects, a tracing aspect and receivers, and a fixture that starts a game and runs rounds
// through a hand-driven display link. The benchmarks start the same game without the fixture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "tests/support/test_containment.h"
#include "zuvalo/world/game.h"

// What the test classes did, in order.
std::vector<std::string>& trace();

// The program's class registry with the world's classes and the test classes.
void installTestRegistry();

class TestJukebox final : public pf::Object, public ZuMusicPlayer {
    PF_OBJECT(TestJukebox, pf::Object)
public:
    TestJukebox() = default;
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void resumeMusic() override { calls.push_back("resumeMusic"); }
    void stopMusic() override { calls.push_back("stopMusic"); }
    std::vector<std::string> calls;

private:
    static void describe(pf::ClassBuilder<TestJukebox>& c);
};

// The player's view: the items it shows are the active ones, and its room decides which scripts go on.
class TestContext final : public ZuCodingReflective, public ZuRoundContext {
    PF_OBJECT(TestContext, ZuCodingReflective)
public:
    TestContext() = default;
    void addActiveItems(pf::Set* set) override;
    pf::Object* room() const override { return shownRoom.get(); }
    void tick(double time) override;
    TestJukebox* jukebox() const override { return music.get(); }
    pf::Ref<pf::Set> visible = pf::Set::make();
    pf::Ref<pf::Object> shownRoom;
    pf::Ref<TestJukebox> music = pf::make<TestJukebox>();
    int ticks = 0;
    bool tickedInsideTransaction = false;

private:
    static void describe(pf::ClassBuilder<TestContext>& c);
};

class TestView final : public ZuCodingReflective, public ZuPlayerView {
    PF_OBJECT(TestView, ZuCodingReflective)
public:
    TestView() = default;
    void awakeFromCoder() override;
    TestContext* context() const override { return shown.get(); }
    pf::Ref<TestContext> shown;
    std::vector<ZuGame*> gamesWhenWoken;  // the current game each time it was woken

private:
    static void describe(pf::ClassBuilder<TestView>& c);
};

// A script with the run states of the engine's scripts: template 0, copied 1, running 2, finished 3,
// aborted 4. A running copy finishes after `rounds` ticks and posts its end through the game's queue.
class TestScript final : public ZuCodingReflective, public ZuRunningScript {
    PF_OBJECT(TestScript, ZuCodingReflective)
public:
    TestScript() = default;
    static pf::Ref<TestScript> templateNamed(const std::string& name, int rounds);

    pf::Ref<pf::Object> copy() const override;
    void activateInContext(pf::Object* context) override;
    pf::Object* activatedInRoom() const override { return activatedInRoom_.get(); }
    void tick(double time) override;
    void abort() override { terminate(4); }
    void checkLoadedRun() override {}  // acts on nothing
    void finish() { terminate(3); }
    bool isAlive() const { return state_ == 2; }
    void awakeFromCoder() override { trace().push_back("wake " + label()); }
    std::string label() const { return name_ ? name_->str() : "?"; }

    pf::Ref<pf::String> name_;
    int state_ = 0;
    int rounds_ = 0;
    int ticks_ = 0;
    pf::Ref<pf::Object> activatedInRoom_;
    pf::Ref<pf::Object> context_;
    pf::Ref<TestScript> spawn_;  // started by the first tick

private:
    void terminate(int state);
    static void describe(pf::ClassBuilder<TestScript>& c);
};

// Records its item's activation, ticks and deactivation.
class TestTraceAspect final : public ZuAspect {
    PF_OBJECT(TestTraceAspect, ZuAspect)
public:
    TestTraceAspect() = default;
    void didBecomeActive() override;
    void didBecomeInactive() override;
    void tick(double time) override;

private:
    std::string itemName() const;
};

// Receives delayed sends, noting the round each one arrives in.
class TestReceiver final : public ZuCodingReflective {
    PF_OBJECT(TestReceiver, ZuCodingReflective)
public:
    TestReceiver() = default;
    static pf::Ref<TestReceiver> named(const std::string& label, bool alive = true);
    void fire(pf::Object* argument);
    // Requests a further send with delay 0 from inside a send.
    void fireAndChain(pf::Object* argument);
    // Notes whether it runs inside a layer transaction with implicit animations off.
    void noteTransaction(pf::Object* argument);
    bool isAlive() const { return alive_; }

    pf::Ref<pf::String> label_;
    bool alive_ = true;

private:
    static void describe(pf::ClassBuilder<TestReceiver>& c);
};

// A game started with a view that shows the context, its rounds driven through a hand-driven display
// link.
class TestGame {
public:
    // A started game with a view and an empty context.
    void startGame();
    void stopGame();
    // Two screen refreshes `step` seconds apart: one round.
    void refreshTwice(double step = 1.0 / 60);

    pf::Ref<ZuGame> game;
    pf::Ref<TestView> view;
    pf::Ref<TestContext> context;
    pf::ManualRefreshSource refresh{pf::RunLoop::main()};
    double timestamp = 100.0;
};

class WorldTest : public ::testing::Test, protected TestGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // One round: two screen refreshes 1/60 s apart.
    void runRound();
    // Screen refreshes after a pause in link time.
    void runRoundAfterGap(double seconds);
    // A named, registered item.
    ZuItem* makeItem(const std::string& name);
    // The item's aspect of the class, made through the game's aspect registry when it has none.
    template <class T>
    T* aspectOf(ZuItem* item) {
        return static_cast<T*>(item->addOrCreateAspectOfClass(T::staticClass()));
    }
    // The item nested in the container item (which gets a container aspect).
    void nest(ZuItem* item, ZuItem* container);

    int round = 0;  // the number of the round that ran last
};

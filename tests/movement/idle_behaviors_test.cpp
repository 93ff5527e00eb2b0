// The behaviours that keep items looking alive: show sprite, complex idle, pick random from list and
// start after random time.

#include "platform/runtime/builder.h"
#include "tests/movement/movement_support.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/movement/complex_idle_behavior.h"
#include "zuvalo/movement/random_behaviors.h"
#include "zuvalo/movement/show_sprite_behavior.h"
#include "zuvalo/movement/wait_behavior.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"
#include "zuvalo/world/state_aspect.h"

// A description without a running class.
class ZuUnrunnableBehavior final : public ZuBehavior {
    PF_OBJECT(ZuUnrunnableBehavior, ZuBehavior)
public:
    ZuUnrunnableBehavior() = default;
};
// Registers nothing by itself; PickTest adds the class to the registry.
PF_DEFINE_CLASS(ZuUnrunnableBehavior)

namespace {

// Leaves the sprite group unset, so the behaviour shows the sprite by its name alone; a test that
// wants a group sets it on the result.
pf::Ref<ZuShowSpriteBehavior> show(const char* name, float scale = 1.0f) {
    auto b = pf::make<ZuShowSpriteBehavior>();
    b->init();
    b->setSpriteName(pf::str(name));
    b->setScaleFactor(scale);
    return b;
}

pf::Ref<ZuWaitBehavior> waitFor(double seconds) {
    auto wait = pf::make<ZuWaitBehavior>();
    wait->init();
    wait->setDuration(seconds);
    return wait;
}

// Gives the hero four sprites and two ways to run a behaviour. start() hands back a running
// behaviour that the test ticks itself, with the outcome collected in owner->ends; idleWith()
// makes it the idle of the current state, driven by runRound().
class IdleTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        for (const char* name : {"default", "stand", "wave", "idle"}) addSprite(*hero, name);
    }
    // Makes the behaviour the idle behaviour of the hero's current state and shows the hero.
    void idleWith(ZuBehavior* idle) {
        // The state is entered and given its idle before the hero is shown, so the first round
        // already finds it. Null is accepted and leaves the state with no idle.
        ZuItemState* state = enterState(*hero, "awake");
        state->setIdleBehavior(idle);
        hero->Behavior();
        showHero();
    }
    // Null while nothing runs, so tests check the result before they use it.
    ZuActiveBehavior* active() { return hero->Behavior()->activeBehavior(); }
    ZuSpriteAspect* sprites() { return ZuSpriteAspect::of(*hero); }
};

TEST_F(IdleTest, ShowingASpriteShowsItAtItsScaleAndFinishes) {
    // Another sprite is shown first, so that the change made by the tick can be seen.
    sprites()->changeToSpriteWithNameScaleFactor(pf::str("stand"), 1.0f);
    ZuActiveBehavior* running = start(show("wave", 0.5f));
    EXPECT_EQ(spriteShown(*hero), "stand") << "nothing happens before the first tick";
    running->tick(game->currentTime());
    EXPECT_EQ(spriteShown(*hero), "wave");
    EXPECT_EQ(sprites()->scaleFactor(), 0.5f);
    EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"});
}

TEST_F(IdleTest, TheSameSpriteAtAnotherScaleIsShownAgainAtTheConfiguredScale) {
    // The name already matches and only the scale differs, 2 against 1. Comparing names alone
    // would leave the sprite at the wrong size.
    sprites()->changeToSpriteWithNameScaleFactor(pf::str("wave"), 2.0f);
    start(show("wave", 1.0f))->tick(game->currentTime());
    EXPECT_EQ(sprites()->scaleFactor(), 1.0f);
}

TEST_F(IdleTest, AsTheIdleBehaviourAShowSpriteStaysAndPutsItsSpriteBack) {
    idleWith(show("stand"));
    runRound();
    EXPECT_EQ(spriteShown(*hero), "stand");
    ZuActiveBehavior* idle = active();
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->repeat());
    // Something else changes the sprite behind the idle's back; the next round has to notice and
    // put "stand" back.
    sprites()->changeToSpriteWithNameScaleFactor(pf::str("wave"), 1.0f);
    runRound();
    EXPECT_EQ(spriteShown(*hero), "stand");
    EXPECT_EQ(active(), idle) << "the same behaviour, never restarted";
}

TEST_F(IdleTest, WithASpriteGroupTheIdleShowsTheSpriteForTheWayTheItemFaces) {
    for (const char* name : {"stand_n", "stand_w", "stand_e"}) addSprite(*hero, name);
    pf::Ref<ZuShowSpriteBehavior> idle = show("stand");
    idle->setSpriteGroupName(pf::str("standing"));
    idleWith(idle);
    auto group = pf::make<ZuSpriteGroupByDegree>();
    // Each pair holds the upper limit of a sector and its sprite, in rising order. A heading of 90
    // is past 45 but within 135 and gives stand_n; 180 falls within 225 and gives stand_w. East
    // needs two pairs because its sector runs across 0.
    group->initWithSprites(pf::Array::of({pf::Array::of({pf::Number::withInt(45), pf::str("stand_e")}),
                                          pf::Array::of({pf::Number::withInt(135), pf::str("stand_n")}),
                                          pf::Array::of({pf::Number::withInt(225), pf::str("stand_w")}),
                                          pf::Array::of({pf::Number::withInt(360), pf::str("stand_e")})}));
    auto groups = pf::MutableDictionary::make();
    groups->setObjectForKey(group, "standing");
    struct Case {
        int heading;
        const char* shown;
    };
    const Case cases[] = {{90, "stand_n"}, {180, "stand_w"}, {300, "stand_e"}};
    for (const Case& c : cases) {
        // Every heading is tried twice, first without the group and then with it, while the same
        // idle keeps running. This shows that the group is looked up anew in each round and not
        // fixed at the start.
        zuPosition(*hero)->setOrientation(c.heading);
        runRound();
        EXPECT_EQ(spriteShown(*hero), "stand") << "a state without the group shows the sprite name";
        hero->State()->current()->setSpriteGroups(groups);
        runRound();
        EXPECT_EQ(spriteShown(*hero), c.shown) << c.heading;
        // Takes the group away again, since the next heading begins by expecting the plain sprite.
        hero->State()->current()->setSpriteGroups(nullptr);
    }
}

TEST_F(IdleTest, AnIdleSpriteNameOfAStateBecomesAShowSpriteBehaviour) {
    // The default state is given no behaviour here, only what it brings along: a polite show
    // sprite for "default" at scale 1.
    pf::Ref<ZuItemState> state = ZuItemState::defaultItemState();
    auto* idle = pf::as<ZuShowSpriteBehavior>(state->idleBehavior());
    ASSERT_TRUE(idle);
    EXPECT_EQ(idle->spriteName()->str(), "default");
    EXPECT_EQ(idle->scaleFactor(), 1.0f);
    EXPECT_TRUE(idle->isPolite());
    hero->State()->addItemState(state);
    hero->Behavior();
    showHero();
    runRound();
    EXPECT_EQ(spriteShown(*hero), "default");
}

TEST_F(IdleTest, AnIdleSpriteGivenToTheCurrentStateOfAnItemThatHadNoneShowsInTheNextRound) {
    idleWith(nullptr);
    sprites()->changeToSpriteWithNameScaleFactor(pf::str("stand"), 1.0f);
    // Two rounds without an idle make sure the item has settled with nothing running before the
    // state is changed under it.
    runRound();
    runRound();
    EXPECT_EQ(active(), nullptr);
    hero->State()->current()->setIdleSpriteName(pf::str("wave"));
    runRound();
    EXPECT_EQ(spriteShown(*hero), "wave");
}

// The rounds go: sprite shown and wait started; wait still running; wait over and sprite shown
// again with no sub-behaviour; new wait started. The complex idle itself stays the same object
// throughout.
TEST_F(IdleTest, AComplexIdleShowsItsSpriteThenRunsItsBehaviourFromTheNextRoundAndStartsOver) {
    auto complex = pf::make<ZuComplexIdleBehavior>();
    complex->init();
    complex->setSpriteName(pf::str("idle"));
    complex->setBehavior(waitFor(0.05));  // ends in the second round after it starts
    idleWith(complex);
    runRound();
    auto* running = pf::as<ZuActiveComplexIdleBehavior>(active());
    ASSERT_TRUE(running);
    EXPECT_EQ(spriteShown(*hero), "idle");
    pf::Ref<ZuActiveBehavior> firstWait = running->activeBehavior();  // held, so no new run reuses its address
    ASSERT_TRUE(firstWait);
    EXPECT_EQ(firstWait->config(), complex->behavior());
    // A foreign sprite tells the two possibilities apart: if the idle sprite were shown in every
    // round, "wave" would be gone after the next one.
    sprites()->changeToSpriteWithNameScaleFactor(pf::str("wave"), 1.0f);
    runRound();
    EXPECT_EQ(running->activeBehavior(), firstWait);
    EXPECT_EQ(spriteShown(*hero), "wave") << "the idle sprite is shown only when the idle starts";
    runRound();  // the wait ends: the idle starts over
    EXPECT_EQ(active(), running);
    // Starting over and starting the sub-behaviour are separate rounds, so there is a round's end
    // at which no sub-behaviour is set.
    EXPECT_EQ(running->activeBehavior(), nullptr);
    EXPECT_EQ(spriteShown(*hero), "idle");
    runRound();
    ASSERT_TRUE(running->activeBehavior());
    EXPECT_NE(running->activeBehavior(), firstWait) << "a new run of the sub-behaviour";
}

TEST_F(IdleTest, AComplexIdleAndAStartAfterRandomTimeRefuseAReportFromAStranger) {
    auto complex = pf::make<ZuComplexIdleBehavior>();
    complex->init();
    complex->setBehavior(waitFor(10));
    auto later = pf::make<ZuStartAfterRandomTimeBehavior>();
    later->init();
    // With no wait, one tick is enough to start the sub-behaviour, so both composites can go
    // through the same steps below.
    later->setWaitTime(0);
    later->setBehavior(waitFor(10));
    // The casts give the list one element type; the two Refs are of different classes and would
    // not deduce.
    for (ZuBehavior* composite : {static_cast<ZuBehavior*>(complex.get()), static_cast<ZuBehavior*>(later.get())}) {
        auto* running = pf::as<ZuActiveCompositeBehavior>(start(composite));
        ASSERT_TRUE(running);
        // The stranger names the composite as its owner but was not started by it, so only a
        // comparison with the running sub-behaviour can tell it apart.
        pf::Ref<ZuActiveBehavior> stranger = waitFor(1)->attachToRepeat(running, false);
        running->behaviorDidFinishSuccessful(stranger, true);
        EXPECT_TRUE(owner->ends.empty()) << "a late report while nothing runs is ignored";
        running->tick(game->currentTime());
        ASSERT_TRUE(running->activeBehavior());
        // Now a sub-behaviour is running and the reporter is not it. Accepting the report would
        // end the wrong run, so it is refused with a failure.
        EXPECT_THROW(running->behaviorDidFinishSuccessful(stranger, true), pf::Failure)
            << composite->objClass().name() << ": should be the same";
    }
}

TEST_F(IdleTest, DetachingACompositeDetachesItsRunningSubBehaviour) {
    auto complex = pf::make<ZuComplexIdleBehavior>();
    complex->init();
    complex->setBehavior(waitFor(10));
    auto* running = pf::as<ZuActiveCompositeBehavior>(start(complex));
    running->tick(game->currentTime());
    // Held by a Ref, so the sub-behaviour survives being dropped by the composite and can still
    // report below.
    pf::Ref<ZuActiveBehavior> sub = running->activeBehavior();
    ASSERT_TRUE(sub);
    running->didDetachFrom(owner);
    EXPECT_EQ(running->activeBehavior(), nullptr);
    sub->didFinish(true);  // a detached sub-behaviour reporting late reaches nobody
    EXPECT_TRUE(owner->ends.empty());
}

// Adds a class that has no running counterpart and a shorthand for lists of percentages. Draws
// come from ScriptedRandom, which makes each pick predictable.
class PickTest : public IdleTest {
protected:
    void SetUp() override {
        IdleTest::SetUp();
        pf::ClassRegistry::current().add(ZuUnrunnableBehavior::staticClass());
    }
    // Builds the nested form that a description file would give: a list of pairs, each a
    // percentage followed by a behaviour. An empty list is allowed.
    pf::Ref<ZuPickRandomFromListBehavior> pickFrom(std::initializer_list<std::pair<double, ZuBehavior*>> pairs) {
        auto list = pf::MutableArray::make();
        for (auto [percent, behavior] : pairs) list->addObject(pf::Array::of({pf::Number::withDouble(percent), behavior}));
        auto pick = pf::make<ZuPickRandomFromListBehavior>();
        pick->init();
        pick->setBehaviorsByProbability(list);
        return pick;
    }
    // Both end at once and are alike in their settings; the tests tell them apart by address.
    pf::Ref<ZuBehavior> a = waitFor(0), b = waitFor(0);
};

// Draws wrap at 100, so 130 counts as 30 and 199 as 99. For 30/70 the running sums are 30 and 100:
// a draw of 30 is reached by the first pair, 31 only by the second. For 10/20 the sums stop at 30,
// and a draw of 50, which none reaches, takes the last pair. A pair of 0 percent can still win, on
// a draw of 0.
TEST_F(PickTest, PicksTheFirstPairWhoseRunningSumReachesTheDraw) {
    struct Case {
        double first, second;
        long draw;
        const char* picked;
    };
    for (Case c : {Case{0, 100, 0, "a"}, Case{0, 100, 1, "b"}, Case{0, 100, 199, "b"}, Case{30, 70, 30, "a"},
                   Case{30, 70, 31, "b"}, Case{30, 70, 130, "a"}, Case{10, 20, 50, "b"}, Case{10, 20, 99, "b"}}) {
        ScriptedRandom random{c.draw};
        ZuBehavior* picked = pickFrom({{c.first, a}, {c.second, b}})->pickBehavior();
        EXPECT_EQ(picked, std::string(c.picked) == "a" ? a.get() : b.get())
            << c.first << "/" << c.second << " with draw " << c.draw;
    }
}

TEST_F(PickTest, AnEmptyListPicksNothingAndAMalformedOneIsRefused) {
    ScriptedRandom random{0, 0, 0};
    EXPECT_EQ(pickFrom({})->pickBehavior(), nullptr);
    auto pick = pickFrom({});
    // The first malformed list holds a string where a pair belongs; the second has a proper pair
    // whose second element is not a behaviour.
    pick->setBehaviorsByProbability(pf::Array::of({pf::str("fifty-fifty")}));
    EXPECT_THROW(pick->pickBehavior(), pf::Failure);
    pick->setBehaviorsByProbability(pf::Array::of({pf::Array::of({pf::Number::withInt(100), pf::str("wave")})}));
    EXPECT_THROW(pick->pickBehavior(), pf::Failure);
}

TEST_F(PickTest, AsTheIdleBehaviourItRunsThePickAndPicksAnewWhenItEnds) {
    // With 50/50 the draw of 80 passes the first sum and takes b; the 10 takes a.
    ScriptedRandom random{80, 10};
    auto pick = pickFrom({{50, a}, {50, b}});
    idleWith(pick);
    runRound();
    auto* running = pf::as<ZuActivePickRandomFromListBehavior>(active());
    ASSERT_TRUE(running);
    ASSERT_TRUE(running->activeBehavior());
    EXPECT_EQ(running->activeBehavior()->config(), b.get());
    runRound();  // b ends; the pick starts over
    // Ending b and choosing anew fall in different rounds, so nothing runs in between.
    EXPECT_EQ(running->activeBehavior(), nullptr);
    runRound();
    ASSERT_TRUE(running->activeBehavior());
    EXPECT_EQ(running->activeBehavior()->config(), a.get());
    // Two picks, two draws: the round that only ended b used none.
    EXPECT_EQ(random.drawn(), 2);
}

TEST_F(PickTest, APickThatCannotRunPicksAgainInTheNextRound) {
    ScriptedRandom random{5, 5, 5};
    auto unrunnable = pf::make<ZuUnrunnableBehavior>();
    unrunnable->init();
    ZuActiveBehavior* running = start(pickFrom({{100, unrunnable}}));
    // Each tick picks the same behaviour, fails to start it and leaves the choice open, so three
    // ticks use three draws and no end is reported to the owner.
    for (int i = 0; i < 3; ++i) running->tick(game->currentTime());
    EXPECT_EQ(random.drawn(), 3);
    EXPECT_TRUE(owner->ends.empty());
}

TEST_F(IdleTest, StartAfterRandomTimeWaitsItsVariedTimeThenRunsItsBehaviour) {
    auto later = pf::make<ZuStartAfterRandomTimeBehavior>();
    later->init();
    EXPECT_EQ(later->waitTime(), 1.0);
    later->setWaitTimeRandomization(0.5);
    later->setBehavior(waitFor(0));
    // A spread of 0.5 goes from −50 to +49 percent, one step for each draw from 0 to 99. 75 − 50 =
    // +25, and 1.0 · 1.25 = 1.25 s.
    ScriptedRandom random{75};  // +25 %
    double begin = game->currentTime();
    auto* running = pf::as<ZuActiveStartAfterRandomTimeBehavior>(start(later));
    EXPECT_DOUBLE_EQ(running->randomizedWaitTime(), 1.25);
    // The two ticks stay a millisecond to either side of 1.25, so rounding in the clock's sum
    // cannot decide the result.
    running->tick(begin + 1.249);
    EXPECT_EQ(running->activeBehavior(), nullptr);
    running->tick(begin + 1.251);
    ASSERT_TRUE(running->activeBehavior());
    running->tick(begin + 1.3);  // the sub-behaviour ends, and with it the whole
    EXPECT_EQ(owner->ends, std::vector<std::string>{"ok"});
}

TEST_F(IdleTest, StartAfterRandomTimeDrawsANewWaitEachTimeItStartsOver) {
    auto later = pf::make<ZuStartAfterRandomTimeBehavior>();
    later->init();
    later->setWaitTime(0.1);
    later->setWaitTimeRandomization(0.1);
    later->setBehavior(show("wave"));
    // A spread of 0.1 has 20 steps: 0 gives −10 percent and 0.09 s, 19 gives +9 percent and 0.109
    // s. Different values are needed to show that the second wait was drawn anew.
    ScriptedRandom random{0, 19};  // -10 %, then +9 %
    idleWith(later);
    runRound();
    auto* running = pf::as<ZuActiveStartAfterRandomTimeBehavior>(active());
    ASSERT_TRUE(running);
    EXPECT_DOUBLE_EQ(running->randomizedWaitTime(), 0.09);
    while (spriteShown(*hero) != "wave") runRound();
    EXPECT_DOUBLE_EQ(running->randomizedWaitTime(), 0.109) << "started over once the sprite was shown";
    // The new wait is drawn once, at the restart, and not in every round spent waiting; otherwise
    // the count would be higher.
    EXPECT_EQ(random.drawn(), 2);
}

}  // namespace

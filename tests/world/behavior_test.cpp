// Behaviours and the behaviour aspect, with a behaviour pair that records what it is asked.

#include <functional>

#include "platform/runtime/builder.h"
#include "tests/support/world_test.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/world/state_aspect.h"

// A description: its label names it in the trace; it may finish after some ticks (successfully or not),
// and it may report its end from its own detach, as a script's behaviour does when giving way ends its
// script.
class ZuProbeBehavior final : public ZuBehavior {
    PF_OBJECT(ZuProbeBehavior, ZuBehavior)
public:
    ZuProbeBehavior() = default;
    // Returns a description that has been through init and is ready to attach. The flags fails and
    // finishesOnDetach keep their defaults here, so a test that wants them sets them before the
    // behaviour runs.
    static pf::Ref<ZuProbeBehavior> named(const std::string& label, bool polite, int finishAfter = 0) {
        auto b = pf::make<ZuProbeBehavior>();
        b->init();
        b->label = label;
        b->setIsPolite(polite);
        b->finishAfter = finishAfter;
        return b;
    }
    std::string label;
    int finishAfter = 0;  // 0: never finishes by itself
    // Read once finishAfter is reached: the behaviour then ends as unsuccessful, and its repeat
    // flag is not consulted.
    bool fails = false;
    // Makes the running behaviour call didFinish from within its own detach, so that an end
    // arrives while it is already being removed.
    bool finishesOnDetach = false;
};
PF_DEFINE_CLASS(ZuProbeBehavior)

class ZuActiveProbeBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveProbeBehavior, ZuActiveBehavior)
public:
    ZuActiveProbeBehavior() = default;
    // Dereferences the result of the cast without a check, so this class can serve only a config
    // that is a ZuProbeBehavior.
    ZuProbeBehavior& probe() const { return *pf::as<ZuProbeBehavior>(config()); }
    // Writes one line such as "tick walk". The tests compare whole lines, so the wording and the
    // single space are part of what they expect.
    void note(const std::string& what) const { trace().push_back(what + " " + probe().label); }

    // Restarting the count matters for repetition. With finishAfter 2, a second round that began
    // at 2 would end after one tick instead of two.
    void activate() override {
        ZuActiveBehavior::activate();
        ticks = 0;
        note("activate");
    }
    // The detach line is written first, so an end reported from here follows it in the trace. That
    // call enters didFinish again while the aspect is still busy removing this behaviour.
    void didDetachFrom(pf::Object* owner) override {
        note("detach");
        if (probe().finishesOnDetach) didFinish(true);
        (void)owner;
    }
    void tick(double) override {
        note("tick");
        // A finishAfter of 0 ends the condition before ticks is counted. With 2, the first tick
        // brings ticks to 1 and the behaviour goes on; the second brings it to 2 and ends it.
        if (probe().finishAfter && ++ticks >= probe().finishAfter) {
            // Failure goes straight to didFinish, while success first considers the repeat flag. A
            // repeating behaviour is activated again inside that call, which is why its new
            // "activate" line comes before "after finishing".
            if (probe().fails) didFinish(false);
            else didFinishUnlessRepeat(true);
            note("after finishing");  // the finished behaviour is still valid here
        }
    }
    // The outcome is noted before the base class acts on it, because the base call can detach this
    // behaviour and activate the next one, and their lines must come after.
    void didFinish(bool successful) override {
        note(successful ? "finish" : "give up");
        ZuActiveBehavior::didFinish(successful);
    }
    int ticks = 0;
};
PF_DEFINE_CLASS(ZuActiveProbeBehavior)

// A description without a running class.
class ZuOrphanBehavior final : public ZuBehavior {
    PF_OBJECT(ZuOrphanBehavior, ZuBehavior)
public:
    ZuOrphanBehavior() = default;
};
PF_DEFINE_CLASS(ZuOrphanBehavior)

namespace {

class BehaviorTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // A running class is looked up by name, ZuActiveProbeBehavior for ZuProbeBehavior, so both
        // must be in the registry. The orphan is registered as well, to show that a description
        // alone is not enough.
        for (pf::Class* cls : {&ZuProbeBehavior::staticClass(), &ZuActiveProbeBehavior::staticClass(),
                               &ZuOrphanBehavior::staticClass()})
            pf::ClassRegistry::current().add(*cls);
        startGame();
        walker = makeItem("walker");
        aspect = walker->Behavior();
    }

    // Gives the walker a state whose idle behaviour is the given one, and makes it current.
    void idleIn(const char* stateName, ZuBehavior* idle) {
        // The state is added before the change, because the change finds it by its name. A null
        // idle leaves the state without an idle behaviour.
        auto state = pf::make<ZuItemState>();
        state->init();
        state->setName(pf::str(stateName));
        state->setIdleBehavior(idle);
        walker->State()->addItemState(state);
        walker->State()->changeToItemStateWithName(pf::str(stateName));
    }

    std::string activeLabel() const {
        // With nothing active the cast gives null, and the answer is "none" rather than a crash
        // inside a test's comparison.
        auto* active = pf::as<ZuActiveProbeBehavior>(aspect->activeBehavior());
        return active ? active->probe().label : "none";
    }

    ZuItem* walker = nullptr;
    ZuBehaviorAspect* aspect = nullptr;
};

TEST_F(BehaviorTest, TheRunningClassIsFoundByName) {
    auto probe = ZuProbeBehavior::named("p", true);
    EXPECT_EQ(probe->activeClass(), &ZuActiveProbeBehavior::staticClass());
    pf::Ref<ZuActiveBehavior> attached = probe->attachToRepeat(aspect, true);
    // The checks that follow go through this reference, so the test stops here if no running
    // behaviour was made.
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->config(), probe.get());
    EXPECT_EQ(attached->owner(), aspect);
    EXPECT_TRUE(attached->repeat());
    // Just the aspect was handed over; the running behaviour finds the walker through its owner.
    EXPECT_EQ(attached->item(), walker);
    EXPECT_TRUE(trace().empty()) << "attaching does not activate";
    // No class bears the name ZuActiveOrphanBehavior, and the lookup answers null for that instead
    // of failing.
    EXPECT_EQ(pf::make<ZuOrphanBehavior>()->activeClass(), nullptr);
}

TEST_F(BehaviorTest, AnEmptyAspectRunsTheIdleBehaviourOfTheCurrentStateRepeatedly) {
    idleIn("standing", ZuProbeBehavior::named("stand", true, 1));
    aspect->tick(2.0);
    aspect->tick(2.1);
    // The first tick fills the empty aspect and ticks the new behaviour in the same call. With
    // finishAfter 1 it reaches its end at once and starts over. The second tick finds it running,
    // so it begins with "tick". No "finish" line appears, since a repetition does not pass through
    // didFinish.
    EXPECT_EQ(trace(), (std::vector<std::string>{"activate stand", "tick stand", "activate stand",
                                                 "after finishing stand", "tick stand", "activate stand",
                                                 "after finishing stand"}));
    EXPECT_TRUE(aspect->activeBehavior()->repeat());
}

TEST_F(BehaviorTest, ARunningIdleBehaviourStaysWhenTheStateChanges) {
    idleIn("standing", ZuProbeBehavior::named("stand", true));
    aspect->tick(2.0);
    // The idle behaviour of a state is looked for when the aspect is empty. The first one has no
    // end of its own, so the new state's behaviour gets no turn.
    idleIn("sitting", ZuProbeBehavior::named("sit", true));
    aspect->tick(2.1);
    EXPECT_EQ(activeLabel(), "stand");
}

TEST_F(BehaviorTest, AnEmptyAspectFindsTheIdleBehaviourHoweverTheCurrentStateGetsOne) {
    struct Case {
        const char* name;
        std::function<void(ZuItem&, ZuBehavior*)> give;
    };
    // Builds a state without adding it to an item, so that each case can choose the way in which
    // it gets there.
    auto stateWith = [](const char* name, ZuBehavior* idle) {
        auto state = pf::make<ZuItemState>();
        state->init();
        state->setName(pf::str(name));
        state->setIdleBehavior(idle);
        return state;
    };
    const Case cases[] = {
        {"a change to a state that has one",
         [&](ZuItem& item, ZuBehavior* idle) {
             item.State()->addItemState(stateWith("sitting", idle));
             item.State()->changeToItemStateWithName(pf::str("sitting"));
         }},
        {"the current state replaced by one of the same name",
         [&](ZuItem& item, ZuBehavior* idle) { item.State()->addItemState(stateWith("standing", idle)); }},
        {"the current state given one", [](ZuItem& item, ZuBehavior* idle) { item.State()->current()->setIdleBehavior(idle); }},
        {"the current state given one by key, as a description does",
         [](ZuItem& item, ZuBehavior* idle) { item.State()->current()->setValueForKey(idle, "idleBehavior"); }},
        {"the current name set by key",
         [&](ZuItem& item, ZuBehavior* idle) {
             item.State()->addItemState(stateWith("sitting", idle));
             item.State()->setValueForKey(pf::str("sitting"), "currentName");
         }},
        {"new states set by key",
         [&](ZuItem& item, ZuBehavior* idle) {
             auto states = pf::MutableDictionary::make();
             states->setObjectForKey(stateWith("standing", idle), pf::str("standing"));
             item.State()->setValueForKey(states, "itemStates");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets an item of its own, so that a state or behaviour left by one case cannot
        // satisfy the next.
        ZuItem* item = makeItem(std::string("idler ") + c.name);
        item->State()->addItemState(stateWith("standing", nullptr));
        ZuBehaviorAspect* behavior = item->Behavior();
        // Two ticks without an idle behaviour come first. An aspect that remembers having found
        // none would have done so by now, and each way of giving one must make it look again.
        behavior->tick(2.0);
        behavior->tick(2.1);
        EXPECT_EQ(behavior->activeBehavior(), nullptr);
        c.give(*item, ZuProbeBehavior::named("idle", true));
        // What happened before the gift is cleared away, so the trace below holds the one tick
        // that must both activate and tick the new behaviour.
        trace().clear();
        behavior->tick(2.2);
        EXPECT_EQ(trace(), (std::vector<std::string>{"activate idle", "tick idle"}));
    }
}

TEST_F(BehaviorTest, EnqueueingOnAPoliteBehaviourReplacesItAtOnce) {
    idleIn("standing", ZuProbeBehavior::named("stand", true));
    aspect->tick(2.0);
    trace().clear();
    // The polite behaviour gives way inside this call, without waiting for a tick: it ends as
    // unsuccessful, is detached, and its successor starts. The request therefore leaves nothing
    // pending, and it runs once, unlike an idle behaviour.
    aspect->enqueueTemporaryBehavior(ZuProbeBehavior::named("walk", true));
    EXPECT_EQ(trace(), (std::vector<std::string>{"give up stand", "detach stand", "activate walk"}));
    EXPECT_EQ(activeLabel(), "walk");
    EXPECT_FALSE(aspect->activeBehavior()->repeat());
    EXPECT_EQ(aspect->pendingBehavior(), nullptr);
}

TEST_F(BehaviorTest, ABehaviourThatIsNotPoliteKeepsRunningAndTheLastRequestWaits) {
    // Not being polite makes this one hold its place. There is a single pending slot, so the
    // second request overwrites the first, which is lost.
    aspect->forceActiveBehaviorRepeat(ZuProbeBehavior::named("script", false, 2), false);
    aspect->enqueueTemporaryBehavior(ZuProbeBehavior::named("walk-1", true));
    aspect->enqueueTemporaryBehavior(ZuProbeBehavior::named("walk-2", true));
    EXPECT_EQ(activeLabel(), "script");
    // With finishAfter 2 this tick changes nothing. The next one ends the script and starts the
    // waiting behaviour in the same call.
    aspect->tick(2.0);
    aspect->tick(2.1);  // the script finishes; the last request starts
    EXPECT_EQ(activeLabel(), "walk-2");
    // Searching the whole trace, not just the label now active, rules out that the first request
    // was started and then replaced.
    for (const std::string& line : trace()) EXPECT_EQ(line.find("walk-1"), std::string::npos) << line;
}

TEST_F(BehaviorTest, AFailedBehaviourStillLetsThePendingOneStart) {
    // It is not polite, so the next request must wait instead of replacing it, and a single tick
    // is enough to make it fail.
    auto failing = ZuProbeBehavior::named("walk", false, 1);
    failing->fails = true;
    aspect->forceActiveBehaviorRepeat(failing, false);
    aspect->enqueueTemporaryBehavior(ZuProbeBehavior::named("next", true));
    aspect->tick(2.0);
    EXPECT_EQ(activeLabel(), "next");
}

TEST_F(BehaviorTest, WhenTheLastBehaviourEndsTheNextTickStartsTheIdleOne) {
    idleIn("standing", ZuProbeBehavior::named("stand", true));
    // Runs without repetition and ends at the first tick with nothing pending. The aspect then
    // stays empty until the following tick; the idle behaviour does not start within the tick that
    // ended this one.
    aspect->forceActiveBehaviorRepeat(ZuProbeBehavior::named("walk", true, 1), false);
    aspect->tick(2.0);
    EXPECT_EQ(aspect->activeBehavior(), nullptr);
    aspect->tick(2.1);
    EXPECT_EQ(activeLabel(), "stand");
    EXPECT_TRUE(aspect->activeBehavior()->repeat());
}

TEST_F(BehaviorTest, LeavingTheViewDropsThePendingAndThePoliteBehaviour) {
    struct Case {
        bool polite;
        const char* after;
    };
    // The second round needs no fresh aspect: the first leaves it empty, and forcing puts a
    // behaviour in place whatever was there.
    for (Case c : {Case{true, "none"}, Case{false, "walk"}}) {
        aspect->forceActiveBehaviorRepeat(ZuProbeBehavior::named("walk", c.polite), false);
        // Fills the pending slot directly. Enqueueing would replace a polite behaviour at once and
        // leave nothing pending to be dropped.
        aspect->setPendingBehavior(ZuProbeBehavior::named("later", true));
        aspect->didBecomeInactive();
        EXPECT_EQ(activeLabel(), c.after) << (c.polite ? "polite" : "not polite");
        EXPECT_EQ(aspect->pendingBehavior(), nullptr);
    }
}

TEST_F(BehaviorTest, ConsideringFinishingEndsARepeatingPoliteBehaviour) {
    aspect->forceActiveBehaviorRepeat(ZuProbeBehavior::named("stand", true), true);
    // The repeat flag matters when a behaviour reaches its own end; asked to consider finishing, a
    // polite one goes even though it repeats.
    aspect->activeBehavior()->considerFinishing();
    EXPECT_EQ(aspect->activeBehavior(), nullptr);
}

TEST_F(BehaviorTest, ForcingADescriptionWithoutARunningClassLeavesTheAspectEmpty) {
    idleIn("standing", ZuProbeBehavior::named("stand", true));
    aspect->forceActiveBehaviorRepeat(ZuProbeBehavior::named("walk", true), false);
    // The running behaviour is removed although nothing can take its place. The aspect is left
    // empty but usable, and the next tick fills it from the current state.
    aspect->forceActiveBehaviorRepeat(pf::make<ZuOrphanBehavior>(), false);
    EXPECT_EQ(aspect->activeBehavior(), nullptr);
    aspect->tick(2.0);
    EXPECT_EQ(activeLabel(), "stand");
}

TEST_F(BehaviorTest, ABehaviourThatEndsFromItsOwnDetachIsDetachedOnceAndItsSuccessorStartsOnce) {
    auto scriptLike = ZuProbeBehavior::named("script", true);
    scriptLike->finishesOnDetach = true;
    aspect->forceActiveBehaviorRepeat(scriptLike, false);
    trace().clear();
    aspect->enqueueTemporaryBehavior(ZuProbeBehavior::named("walk", true));
    // The "finish" line comes from inside the detach, after the behaviour has already given up.
    // This second end must not detach it again, and it must not start the successor a second time.
    EXPECT_EQ(trace(), (std::vector<std::string>{"give up script", "detach script", "finish script", "activate walk"}));
    EXPECT_EQ(activeLabel(), "walk");
    EXPECT_EQ(aspect->pendingBehavior(), nullptr);

    // Forcing over it directly: the same single detach, the new one activated once.
    trace().clear();
    auto second = ZuProbeBehavior::named("script-2", true);
    second->finishesOnDetach = true;
    aspect->forceActiveBehaviorRepeat(second, false);
    aspect->forceActiveBehaviorRepeat(ZuProbeBehavior::named("talk", false), false);
    // Forcing does not ask the running behaviour to end, so no "give up" line comes before either
    // detach. The "finish" from within the second detach must again leave the new behaviour
    // activated once.
    EXPECT_EQ(trace(), (std::vector<std::string>{"detach walk", "activate script-2", "detach script-2",
                                                 "finish script-2", "activate talk"}));
    EXPECT_EQ(activeLabel(), "talk");
}

}  // namespace

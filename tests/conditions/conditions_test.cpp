// Flags, counters and the puzzle tree with its notifications.

#include <gtest/gtest.h>

#include "platform/foundation/foundation.h"
#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/world/event_names.h"

namespace {

// The registry is built on the first call and never freed. Installing it is repeated on each call,
// so a test does not depend on which one ran before it.
void installRegistry() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        pf::registerClasses(*r);
        zuRegisterCodingClasses(*r);
        zuRegisterDiffCodingClasses(*r);
        zuRegisterConditionClasses(*r);
        return r;
    }();
    pf::ClassRegistry::install(registry);
}

// Makes a condition the way a new one starts, with its name initialiser run. The decoding test
// further down uses a bare alloc instead, to get an object without that step.
template <class T>
pf::Ref<T> named(const std::string& name) {
    auto c = pf::make<T>();
    c->initWithName(name);
    return c;
}

// Records the puzzle notifications: "activated seq", "solved leaf-1", ...
class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        installRegistry();
        auto& centre = pf::NotificationCenter::defaultCenter();
        // Both registrations share one observer object, which is what lets TearDown drop them with
        // a single call. The callbacks capture this, so they must not outlive the fixture.
        for (const char* name : {kZuPuzzleWasActivated, kZuPuzzleWasSolved})
            centre.addObserver(observer, name, nullptr, [this, name](pf::Notification* n) {
                std::string kind = std::string(name) == kZuPuzzleWasActivated ? "activated " : "solved ";
                posted.push_back(kind + pf::as<ZuPuzzle>(n->object())->nameText());
                // Stays in step with posted, one entry for each notification. A null entry means
                // there was no user info or no context in it.
                contexts.push_back(n->userInfo() ? n->userInfo()->objectForKey(kZuContextKey) : nullptr);
            });
    }
    void TearDown() override { pf::NotificationCenter::defaultCenter().removeObserver(observer); }

    // Leaves are named from 1 but reached through child from 0, so child(seq, 0) is "leaf-1".
    template <class Composite>
    pf::Ref<Composite> withLeaves(const std::string& name, int leaves) {
        auto composite = named<Composite>(name);
        for (int i = 1; i <= leaves; ++i) composite->addSubcondition(named<ZuPuzzleLeaf>("leaf-" + std::to_string(i)));
        return composite;
    }
    ZuPuzzle* child(ZuPuzzleComposite* c, std::size_t i) { return pf::as<ZuPuzzle>(c->children()->objectAtIndex(i)); }

    pf::Ref<pf::Object> observer = pf::str("observer");
    pf::Ref<pf::Object> context = pf::str("context");
    std::vector<std::string> posted;
    std::vector<pf::Object*> contexts;
};

TEST(Counter, IsTrueAtZeroAndStopsThere) {
    installRegistry();
    auto counter = named<ZuCounter>("c");
    // A new counter starts at 1, so it takes one decrement to make it true. The second decrement
    // below must leave it at 0 rather than go to -1.
    EXPECT_EQ(counter->count(), 1);
    const struct {
        void (ZuCounter::*step)();
        int count;
        bool isTrue;
    } steps[] = {{&ZuCounter::decrement, 0, true},
                 {&ZuCounter::decrement, 0, true},
                 {&ZuCounter::increment, 1, false},
                 {&ZuCounter::increment, 2, false}};
    for (const auto& s : steps) {
        (counter.get()->*s.step)();
        EXPECT_EQ(counter->count(), s.count);
        EXPECT_EQ(counter->isTrue(), s.isTrue);
    }
    // The argument replaces the count and is not added to it: the steps above ended at 2, and the
    // result is 4, not 6.
    counter->setParserArgument(pf::Number::withDouble(4.0));
    EXPECT_EQ(counter->count(), 4);
}

TEST(Flag, StartsFalseAndTakesANumbersTruth) {
    installRegistry();
    auto flag = named<ZuFlag>("f");
    EXPECT_FALSE(flag->isTrue());
    EXPECT_TRUE(flag->isActive());
    flag->setFlagFromNSNumber(pf::Number::withBool(true));
    EXPECT_TRUE(flag->isTrue());
    flag->setParserArgument(pf::Number::withInt(0));
    EXPECT_FALSE(flag->isTrue());
    EXPECT_THROW(flag->addSubcondition(named<ZuFlag>("g")), pf::Failure);
}

TEST_F(PuzzleTest, ASequenceActivatesItsLeavesInTurnAndAnnouncesItsOwnSolutionFirst) {
    auto seq = withLeaves<ZuPuzzleSeq>("seq", 3);
    seq->activatePuzzle(context);
    EXPECT_EQ(posted, (std::vector<std::string>{"activated seq", "activated leaf-1"}));
    EXPECT_FALSE(child(seq, 1)->isActive());
    posted.clear();
    child(seq, 0)->solvePuzzle(context);
    // The leaf tells its parent before it posts its own notification, so the next leaf's
    // activation comes first. For the same reason the last leaf's news follows "solved seq" below.
    EXPECT_EQ(posted, (std::vector<std::string>{"activated leaf-2", "solved leaf-1"}));
    posted.clear();
    child(seq, 1)->solvePuzzle(context);
    child(seq, 2)->solvePuzzle(context);
    EXPECT_EQ(posted, (std::vector<std::string>{"activated leaf-3", "solved leaf-2", "solved seq", "solved leaf-3"}));
    EXPECT_TRUE(seq->isTrue());
    EXPECT_FALSE(seq->isActive());
    // contexts is not cleared along with posted, so this covers the whole run: 2 notifications
    // from activating, 2 from the first leaf and 4 from the other two, 8 in total.
    for (pf::Object* c : contexts) EXPECT_EQ(c, context.get());
}

TEST_F(PuzzleTest, AnAllPuzzleIsSolvedByWhicheverChildComesLast) {
    // Runs both orders: with last at 0 child 1 is solved first, with last at 1 child 0 is. The
    // puzzle must stay unsolved after the first of them.
    for (std::size_t last : {0u, 1u}) {
        auto all = withLeaves<ZuPuzzleAll>("all", 2);
        all->activatePuzzle(context);
        child(all, 1 - last)->solvePuzzle(context);
        EXPECT_FALSE(all->isTrue());
        child(all, last)->solvePuzzle(context);
        EXPECT_TRUE(all->isTrue()) << "last solved: " << last;
    }
}

TEST_F(PuzzleTest, AnAnyPuzzleIsSolvedByItsFirstSolvedChild) {
    auto any = withLeaves<ZuPuzzleAny>("any", 2);
    any->activatePuzzle(context);
    EXPECT_EQ(posted, (std::vector<std::string>{"activated any", "activated leaf-1", "activated leaf-2"}));
    posted.clear();
    child(any, 1)->solvePuzzle(context);
    EXPECT_TRUE(any->isTrue());
    // Solving the parent does not switch off the remaining child. It can still be solved later,
    // and then posts its own notification without a second "solved any".
    EXPECT_TRUE(child(any, 0)->isActive());
    posted.clear();
    child(any, 0)->solvePuzzle(context);
    EXPECT_EQ(posted, std::vector<std::string>{"solved leaf-1"});
}

TEST_F(PuzzleTest, MisusedPuzzleStatesFail) {
    auto leaf = named<ZuPuzzleLeaf>("leaf");
    // A leaf goes from inactive to active to solved, one way. Solving needs the active state, and
    // a solved leaf can be neither solved nor activated again.
    EXPECT_THROW(leaf->solvePuzzle(context), pf::Failure);
    leaf->activatePuzzle(context);
    EXPECT_THROW(leaf->activatePuzzle(context), pf::Failure);
    leaf->solvePuzzle(context);
    EXPECT_THROW(leaf->solvePuzzle(context), pf::Failure);
    EXPECT_THROW(leaf->activatePuzzle(context), pf::Failure);
}

TEST_F(PuzzleTest, AChildNestsOnceAndInOneParentOnly) {
    auto seq = named<ZuPuzzleSeq>("seq");
    auto leaf = named<ZuPuzzleLeaf>("leaf");
    seq->addSubcondition(leaf);
    // Adding a child again to the parent it already has is accepted and changes nothing. A
    // different parent is refused with a failure.
    seq->addSubcondition(leaf);
    EXPECT_EQ(seq->children()->count(), 1u);
    EXPECT_EQ(leaf->parent(), seq.get());
    EXPECT_THROW(named<ZuPuzzleAll>("other")->addSubcondition(leaf), pf::Failure);
}

TEST_F(PuzzleTest, WithoutAContextTheNotificationsCarryNoContextKey) {
    auto leaf = named<ZuPuzzleLeaf>("leaf");
    leaf->activatePuzzle(nullptr);
    leaf->solvePuzzle(nullptr);
    EXPECT_EQ(posted, (std::vector<std::string>{"activated leaf", "solved leaf"}));
    EXPECT_EQ(contexts, (std::vector<pf::Object*>{nullptr, nullptr}));
}

TEST_F(PuzzleTest, ADecodedCompositeMakesItsChildListOnFirstUse) {
    pf::Ref<pf::Object> decoded = ZuPuzzleSeq::staticClass().alloc();  // as decoding leaves it: no init
    auto* seq = pf::as<ZuPuzzleSeq>(decoded.get());
    EXPECT_EQ(seq->children(), nullptr);
    // Active is the state in which a real child's solution would count, so the call below has to
    // be ignored because the leaf is a stranger, and has to cope with the missing child list.
    seq->setIsActive(true);
    seq->childPuzzleSolvedContext(named<ZuPuzzleLeaf>("stranger"), context);  // not a child: nothing
    EXPECT_FALSE(seq->isTrue());
    seq->addSubcondition(named<ZuPuzzleLeaf>("leaf"));
    EXPECT_EQ(seq->children()->count(), 1u);
}

TEST_F(PuzzleTest, AParentThatIsGoneIsToldNothing) {
    // Held outside the block so that the leaf outlives its parent. Its link to the parent does not
    // keep the sequence alive, and reads as null once that is gone.
    auto leaf = named<ZuPuzzleLeaf>("leaf");
    {
        auto seq = named<ZuPuzzleSeq>("seq");
        seq->addSubcondition(leaf);
        seq->activatePuzzle(context);
    }
    EXPECT_EQ(leaf->parent(), nullptr);
    // Allowed because the sequence activated its first leaf before it went away; an inactive leaf
    // would throw here.
    leaf->solvePuzzle(context);
    EXPECT_TRUE(leaf->isTrue());
}

}  // namespace

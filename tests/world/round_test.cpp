// The round: the game clock, delayed sends, round counters and the pending-notification queue.

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "tests/support/world_test.h"
#include "zuvalo/world/event_names.h"

namespace {

// Tests start the game themselves, so each can choose what it sets up before the first round at
// game time 1.1.
class RoundTest : public WorldTest {};

TEST_F(RoundTest, ClockAdvancesByLinkTimeCappedAtOneTenth) {
    startGame();
    EXPECT_DOUBLE_EQ(game->currentTime(), 1.0);
    runRound();  // the first round after the link was made
    EXPECT_DOUBLE_EQ(game->currentTime(), 1.1);
    // Once the link has a previous timestamp, a round adds the time between two ticks, 1/30 s
    // here. The tolerance absorbs rounding in the subtraction.
    for (int i = 0; i < 3; ++i) {
        double before = game->currentTime();
        runRound();
        EXPECT_NEAR(game->currentTime() - before, 1.0 / 30, 1e-9);
    }
    double before = game->currentTime();
    // Five seconds without a tick still add just 0.1, so a stall cannot make timed sends jump far
    // ahead.
    runRoundAfterGap(5.0);
    EXPECT_NEAR(game->currentTime() - before, 0.1, 1e-9);
}

TEST_F(RoundTest, APausedGameHasNoRoundsAndResumesWithAtMostOneTenth) {
    startGame();
    runRound();
    game->pause();
    double paused = game->currentTime();
    // Drives the link by hand for twenty seconds. The clock must stay put, and the first round
    // after resuming adds the capped 0.1 and not the time spent paused.
    for (int i = 0; i < 20; ++i) refresh.tick(timestamp += 1.0);
    EXPECT_DOUBLE_EQ(game->currentTime(), paused);
    game->resume();
    runRound();
    EXPECT_NEAR(game->currentTime() - paused, 0.1, 1e-9);
    EXPECT_EQ(context->music->calls, (std::vector<std::string>{"pauseMusic", "resumeMusic"}));
}

// Every request is made before round 1, at game time 1.0; rounds then come 1/30 s apart after a first
// step of 0.1 (round 1 at 1.1, round 2 at 1.1333, round 3 at 1.1667, ...).
TEST_F(RoundTest, RequestsArriveInTheirRounds) {
    startGame();
    auto& centre = pf::NotificationCenter::defaultCenter();
    // These helpers only build a request; nothing is asked until make() runs. The closures copy
    // label, delay and the rest because they are called after the helper has returned.
    auto delayed = [&](const char* label, double delay, bool alive = true, const char* op = "fire:") {
        return [=, this] {
            game->sendToReceiverSelectorWithObjectAfterDelay(TestReceiver::named(label, alive), pf::sel(op), nullptr,
                                                             delay);
        };
    };
    // A count of n arrives in round n + 1: 0 goes with the first round, 3 with the fourth.
    auto afterRounds = [&](const char* label, int rounds) {
        return [=, this] {
            game->sendToReceiverSelectorWithObjectAfterRounds(TestReceiver::named(label), pf::sel("fire:"), nullptr,
                                                              rounds);
        };
    };
    // The observer posts the second notification while the first is being delivered. That one must
    // wait for the next round's delivery, so "queued" comes in round 1 and "queued-by-observer" in
    // round 2.
    auto queued = [&](const char* label, const char* reposted) {
        return [=, this, &centre] {
            centre.addObserver(view, label, nullptr, [=, this](pf::Notification*) {
                trace().push_back(std::string(label) + "@" + std::to_string(round));
                if (reposted) game->addPendingNotification(pf::Notification::create(reposted, nullptr));
            });
            if (reposted)
                centre.addObserver(view, reposted, nullptr, [=, this](pf::Notification*) {
                    trace().push_back(std::string(reposted) + "@" + std::to_string(round));
                });
            game->addPendingNotification(pf::Notification::create(label, nullptr));
        };
    };
    struct Request {
        const char* label;
        std::function<void()> make;
        int round;  // 0: never
    };
    // A delayed send goes out in the first round whose time has reached its due time. 0.15 is due
    // at 1.15, after round 2 at 1.1333, so it goes in round 3 at 1.1667; 0.12 is due at 1.12 and
    // makes round 2. Rows with an empty make expect an arrival that another row causes.
    std::vector<Request> requests = {
        {"equal-1", delayed("equal-1", 0.15), 3},
        {"equal-2", delayed("equal-2", 0.15), 3},  // the same time asked later: after equal-1
        {"earlier-asked-later", delayed("earlier-asked-later", 0.12), 2},
        {"rounds-0", afterRounds("rounds-0", 0), 1},
        {"rounds-1", afterRounds("rounds-1", 1), 2},
        {"rounds-3", afterRounds("rounds-3", 3), 4},
        {"dead", delayed("dead", 0, false), 0},
        {"chain", delayed("chain", 0.05, true, "fireAndChain:"), 1},
        {"chain+chained", [] {}, 1},  // asked with delay 0 by chain while it is performed
        {"queued", queued("queued", "queued-by-observer"), 1},
        {"queued-by-observer", [] {}, 2},
    };
    for (const Request& r : requests) r.make();
    // The last arrival is due in round 4; two more rounds give a late or repeated send the chance
    // to show up.
    for (int i = 0; i < 6; ++i) runRound();
    // The observers hold this fixture and the centre is shared, so they must be gone before the
    // test ends.
    centre.removeObserver(view);

    std::vector<std::string> got = trace();
    // A line that is missing gets the position got.size(), which is why an arrival is checked as
    // being less than that.
    auto position = [&](const std::string& line) { return std::find(got.begin(), got.end(), line) - got.begin(); };
    std::size_t arrivals = 0;
    for (const Request& r : requests) {
        if (!r.round) continue;
        ++arrivals;
        EXPECT_LT(position(std::string(r.label) + "@" + std::to_string(r.round)), static_cast<long>(got.size()))
            << r.label << " did not arrive in round " << r.round;
    }
    // Ten of the eleven rows expect an arrival. An equal count, with each expected line found
    // above, leaves no room for "dead" or for a repeat.
    EXPECT_EQ(got.size(), arrivals) << "something arrived twice or should not have arrived";
    EXPECT_LT(position("equal-1@3"), position("equal-2@3"));
    EXPECT_LT(position("chain@1"), position("chain+chained@1"));
}

TEST_F(RoundTest, TheWorldChangesInOneTransactionWithoutAnimationsAndTheContextTicksAfterIt) {
    startGame();
    // Delay 0 is due at once and goes out in the next round, where the receiver notes whether a
    // transaction is open around it.
    game->sendToReceiverSelectorWithObjectAfterDelay(TestReceiver::named("x"), pf::sel("noteTransaction:"), nullptr, 0);
    runRound();
    EXPECT_EQ(trace(), std::vector<std::string>{"inside"});
    EXPECT_EQ(context->ticks, 1);
    EXPECT_FALSE(context->tickedInsideTransaction);
}

TEST_F(RoundTest, ACounterWhoseReceiverDiesSendsNothing) {
    startGame();
    auto receiver = TestReceiver::named("late");
    // Counts to round 3. The receiver is marked dead after round 1, so it is still alive when
    // asked and dead when its turn comes.
    game->sendToReceiverSelectorWithObjectAfterRounds(receiver, pf::sel("fire:"), nullptr, 2);
    runRound();
    receiver->alive_ = false;
    // Rounds 2 to 5 pass the due round. The empty pending list shows that the send was dropped and
    // is not kept waiting for the receiver.
    for (int i = 0; i < 4; ++i) runRound();
    EXPECT_TRUE(trace().empty());
    EXPECT_TRUE(game->pendingSends().empty());
}

TEST_F(RoundTest, WarmUpNotificationArrivesInTheSecondRound) {
    startGame();
    std::vector<int> arrivals;
    // The observer writes to a local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    pf::NotificationCenter::defaultCenter().addObserver(view, kZuWarmedUpNotification, nullptr,
                                                        [&](pf::Notification*) { arrivals.push_back(round); });
    // Notifications count rounds as sends do: a count of 1 passes over the first round and arrives
    // in the second.
    game->postNotificationAfterRounds(pf::Notification::create(kZuWarmedUpNotification, nullptr), 1);
    for (int i = 0; i < 4; ++i) runRound();
    pf::NotificationCenter::defaultCenter().removeObserver(view);
    EXPECT_EQ(arrivals, std::vector<int>{2});
}

TEST_F(RoundTest, ManyPendingSendsRunInTimeOrderAndRequestOrder) {
    startGame();
    // Times repeat, so both the time order and the order of requests among equal times show.
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        // Seven and ten share no factor, so ten requests in a row get ten different delays from 0
        // to 0.09, and over forty requests each delay occurs four times. Requests 0, 10, 20 and 30
        // are due at once, then 3, 13, 23 and 33 at 0.01.
        double delay = 0.01 * ((i * 7) % 10);
        game->sendToReceiverSelectorWithObjectAfterDelay(TestReceiver::named(std::to_string(i)), pf::sel("fire:"),
                                                         nullptr, delay);
    }
    std::vector<std::pair<double, int>> order;
    for (int i = 0; i < 40; ++i) order.emplace_back(0.01 * ((i * 7) % 10), i);
    // The sort must be stable: equal delays keep their order of request, which is the rule under
    // test. The delays come from the same expression as above, so equal ones compare equal.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    runRound();  // 0.1 covers every delay
    std::vector<std::string> fired;
    // Cuts the "@round" ending off, leaving the request's number.
    for (const std::string& line : trace()) fired.push_back(line.substr(0, line.find('@')));
    for (auto& [delay, i] : order) expected.push_back(std::to_string(i));
    EXPECT_EQ(fired, expected);
}

TEST_F(RoundTest, ItemsEnterTickAndLeaveTheActiveSet) {
    startGame();
    ZuItem* hall = makeItem("hall");
    ZuItem* door = makeItem("door");
    for (ZuItem* item : {hall, door}) item->addOrCreateAspectOfClass(TestTraceAspect::staticClass());
    context->visible->addObject(hall);
    // An item that becomes active is told so and ticks in the same round, in that order.
    runRound();
    EXPECT_EQ(trace(), (std::vector<std::string>{"enter hall", "tick hall"}));
    trace().clear();
    context->visible->addObject(door);
    runRound();
    auto got = trace();
    // Within a step the items' order carries no meaning; the steps' order does.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "enter door");
    EXPECT_EQ(std::set<std::string>(got.begin() + 1, got.end()), (std::set<std::string>{"tick hall", "tick door"}));
    trace().clear();
    // A leaver is told before the ticks and gets no tick in the round it leaves.
    context->visible->removeObject(hall);
    runRound();
    EXPECT_EQ(trace(), (std::vector<std::string>{"exit hall", "tick door"}));
    trace().clear();
    view->shown = nullptr;  // no context: nothing is active, nothing ticks
    runRound();
    EXPECT_EQ(trace(), (std::vector<std::string>{"exit door"}));
    // Three of the four rounds had a context to tick; the last one, with nothing shown, did not
    // reach it.
    EXPECT_EQ(context->ticks, 3);
}

// Leavers are told in the order the context gave them the round before, joiners and ticks in the order
// it gives them now, round after round, whatever comes and goes and however the order changes.
TEST_F(RoundTest, LeaversJoinersAndTicksFollowTheContextsOrder) {
    startGame();
    std::map<std::string, ZuItem*> items;
    for (const char* name : {"hall", "door", "lamp", "key"}) {
        items[name] = makeItem(name);
        items[name]->addOrCreateAspectOfClass(TestTraceAspect::staticClass());
    }
    struct Round {
        std::vector<std::string> visible;
        std::vector<std::string> told;
    };
    // In the fourth row lamp comes before door among the leavers, since the row above showed lamp
    // first. In the fifth, door and lamp enter in the order that row gives them, though hall
    // stands between them and does not enter again.
    const Round rounds[] = {
        {{"hall", "door", "lamp"}, {"enter hall", "enter door", "enter lamp", "tick hall", "tick door", "tick lamp"}},
        {{"hall", "door", "lamp"}, {"tick hall", "tick door", "tick lamp"}},
        {{"lamp", "hall", "door", "key"}, {"enter key", "tick lamp", "tick hall", "tick door", "tick key"}},
        {{"hall", "key"}, {"exit lamp", "exit door", "tick hall", "tick key"}},
        {{"door", "hall", "key", "lamp"}, {"enter door", "enter lamp", "tick door", "tick hall", "tick key", "tick lamp"}},
        {{"hall", "key"}, {"exit door", "exit lamp", "tick hall", "tick key"}},
        {{"hall", "key"}, {"tick hall", "tick key"}},
        {{}, {"exit hall", "exit key"}},
        {{"key", "hall"}, {"enter key", "enter hall", "tick key", "tick hall"}},
    };
    int number = 0;
    for (const Round& r : rounds) {
        SCOPED_TRACE("round " + std::to_string(++number));
        // A new set per round makes the order that of the row, and leaves the set used in the
        // round before untouched.
        context->visible = pf::Set::make();
        for (const std::string& name : r.visible) context->visible->addObject(items[name]);
        trace().clear();
        runRound();
        EXPECT_EQ(trace(), r.told);
        // The game must keep the order as well as the members, because the next round tells its
        // leavers from this set.
        std::vector<std::string> kept;
        for (const pf::Ref<pf::Object>& o : *game->activeLastRound()) kept.push_back(pf::as<ZuItem>(o.get())->nameText());
        EXPECT_EQ(kept, r.visible);
    }
}

// Ticks an item and then changes what the context shows, as a tick that walks an item out of the room.
class TestViewChangingAspect final : public ZuAspect {
    PF_OBJECT(TestViewChangingAspect, ZuAspect)
public:
    TestViewChangingAspect() = default;
    void tick(double) override {
        // The callback is taken out before it is called, so it runs once, and later ticks find it
        // empty and do nothing.
        if (change) std::exchange(change, nullptr)();
    }
    std::function<void()> change;
};
PF_DEFINE_CLASS(TestViewChangingAspect)

TEST_F(RoundTest, WhatTheContextShowsAnewDuringTheTicksCountsFromTheNextRound) {
    startGame();
    ZuItem* hall = makeItem("hall");
    ZuItem* door = makeItem("door");
    ZuItem* key = makeItem("key");
    for (ZuItem* item : {hall, door, key}) item->addOrCreateAspectOfClass(TestTraceAspect::staticClass());
    auto changer = pf::make<TestViewChangingAspect>();
    changer->init();
    hall->addAspect(changer);  // the newest aspect: it acts before hall's trace aspect ticks
    context->visible->addObject(hall);
    context->visible->addObject(door);
    // Gets both "enter" notices out of the way, so the traces that follow show just what the
    // change brings about.
    runRound();
    // Runs in the middle of hall's tick. Door was active when the round began and still ticks; key
    // is not told or ticked until the next round, when door leaves. The round therefore cannot
    // tick straight from the live visible set.
    changer->change = [&] {
        context->visible->removeObject(door);
        context->visible->addObject(key);
    };
    trace().clear();
    runRound();
    EXPECT_EQ(trace(), (std::vector<std::string>{"tick hall", "tick door"}));
    trace().clear();
    runRound();
    EXPECT_EQ(trace(), (std::vector<std::string>{"exit door", "enter key", "tick hall", "tick key"}));
}

TEST_F(RoundTest, ALastActiveSetTheRoundDidNotMakeStillTellsWhoJoinedAndWhoLeft) {
    startGame();
    ZuItem* hall = makeItem("hall");
    ZuItem* door = makeItem("door");
    ZuItem* lamp = makeItem("lamp");
    for (ZuItem* item : {hall, door, lamp}) item->addOrCreateAspectOfClass(TestTraceAspect::staticClass());
    context->visible->addObject(hall);
    runRound();
    trace().clear();
    auto decoded = pf::Set::make();  // as a loaded game brings it back
    decoded->addObject(door);
    decoded->addObject(lamp);
    // Replaces what the last round recorded, which was hall. Against the visible hall and door,
    // lamp is now a leaver, hall a joiner although it was active before, and door neither.
    game->setValueForKey(decoded, "activeLastRound");
    context->visible->addObject(door);
    runRound();
    auto got = trace();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], "exit lamp");
    EXPECT_EQ(got[1], "enter hall");
    EXPECT_EQ(std::set<std::string>(got.begin() + 2, got.end()), (std::set<std::string>{"tick hall", "tick door"}));
}

TEST_F(RoundTest, AnEarlierRoundsActiveSetThatIsKeptStaysAsItWas) {
    startGame();
    ZuItem* hall = makeItem("hall");
    context->visible->addObject(hall);
    runRound();
    // Holding the reference must be enough to keep this set's contents. The rounds below have to
    // write their results elsewhere, even if they would otherwise use a set again after a round or
    // two.
    pf::Ref<pf::Set> kept = game->activeLastRound();
    context->visible->removeObject(hall);
    for (int i = 0; i < 3; ++i) runRound();
    EXPECT_TRUE(kept->containsObject(hall));
    EXPECT_EQ(kept->count(), 1u);
    EXPECT_EQ(game->activeLastRound()->count(), 0u);
}

TEST_F(RoundTest, ScriptsTickOrAbortWhenThePlayersRoomChanged) {
    startGame();
    auto hall = pf::str("hall-room");
    game->executeScriptContext(TestScript::templateNamed("anywhere", 2), context);  // started in no room
    // The room shown at the start is what ties a script to a place. "anywhere" began before this
    // line, so a later change of room does not stop it.
    context->shownRoom = hall;
    game->executeScriptContext(TestScript::templateNamed("here", 10), context);
    runRound();
    // The room changes after one tick of both scripts. "here" is aborted with most of its ten
    // ticks left, while "anywhere" gets its second tick and ends normally.
    context->shownRoom = pf::str("cellar-room");
    runRound();
    runRound();
    EXPECT_EQ(trace(), (std::vector<std::string>{"run anywhere", "run here", "tick anywhere", "tick here",
                                                 "tick anywhere", "end anywhere", "abort here"}));
    // An aborted script leaves the list just as a finished one does.
    EXPECT_EQ(game->executingScripts()->count(), 0u);
}

}  // namespace

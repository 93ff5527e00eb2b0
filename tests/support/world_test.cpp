/*
 * Drives a game round by round with fake surroundings and turns what happens into text lines a
 * test can compare. Scripts, aspects and receivers append to one process-wide trace, which SetUp
 * clears together with the round number that receivers print. SetUp installs the class registry
 * but starts no game: a test calls startGame itself before it makes items or runs rounds, since
 * both use the game. Each round then comes from two ticks of the hand-driven refresh source, and
 * TearDown stops the game.
 */
#include "tests/support/world_test.h"

#include "tests/support/classes_up_to_world.h"

#include "platform/layers/transaction.h"
#include "platform/runtime/builder.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/state_aspect.h"

PF_DEFINE_CLASS(TestJukebox)
PF_DEFINE_CLASS(TestContext)
PF_DEFINE_CLASS(TestView)
PF_DEFINE_CLASS(TestScript)
PF_DEFINE_CLASS(TestTraceAspect)
PF_DEFINE_CLASS(TestReceiver)

namespace {

int& roundNow() {
    static int round = 0;
    return round;
}

}  // namespace

std::vector<std::string>& trace() {
    static std::vector<std::string> lines;
    return lines;
}

void installTestRegistry() {
    // Built once per process and never deleted here; later calls only install the same registry
    // again, so the classes and allowed operations are not added twice.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        registerClassesUpToWorld(*r);
        for (pf::Class* cls : {&TestJukebox::staticClass(), &TestContext::staticClass(), &TestView::staticClass(),
                               &TestScript::staticClass(), &TestTraceAspect::staticClass()})
            r->add(*cls);
        addTestContainment(*r);
        r->add(TestReceiver::staticClass());
        // The test world queues "fire:" to its receivers, by time and by rounds.
        zuAllowQueuedOperation(ZuSendDelay::ByTime, "fire:", "TestReceiver");
        zuAllowQueuedOperation(ZuSendDelay::ByRounds, "fire:", "TestReceiver");
        return r;
    }();
    pf::ClassRegistry::install(registry);
}

void TestJukebox::describe(pf::ClassBuilder<TestJukebox>& c) {
    c.op("pauseMusic", &TestJukebox::pauseMusic)
        .op("resumeMusic", &TestJukebox::resumeMusic)
        .op("stopMusic", &TestJukebox::stopMusic);
}

void TestContext::addActiveItems(pf::Set* set) {
    for (const auto& item : *visible) set->addObject(item);
}

void TestContext::tick(double) {
    ++ticks;
    // Overwritten by each tick, so it tells only about the latest one.
    tickedInsideTransaction = pf::Transaction::disableActions();
}

void TestContext::describe(pf::ClassBuilder<TestContext>& c) {
    c.field("visible", &TestContext::visible)
        .field("room", &TestContext::shownRoom)
        .op("addActiveItems:", &TestContext::addActiveItems)
        .op("room", &TestContext::room)
        .op("jukebox", &TestContext::jukebox)
        .op("tick:", &TestContext::tick);
}

void TestView::awakeFromCoder() { gamesWhenWoken.push_back(ZuGame::game()); }

void TestView::describe(pf::ClassBuilder<TestView>& c) {
    c.field("context", &TestView::shown).op("context", &TestView::context);
}

pf::Ref<TestScript> TestScript::templateNamed(const std::string& name, int rounds) {
    auto s = pf::make<TestScript>();
    s->name_ = pf::str(name);
    s->rounds_ = rounds;
    return s;
}

pf::Ref<pf::Object> TestScript::copy() const {
    auto s = templateNamed(label(), rounds_);
    // The copy is ready to run, as activateInContext demands, and its tick count, room and context
    // start out empty. It shares the spawn_ script with the template.
    s->state_ = 1;
    s->spawn_ = spawn_;
    return s;
}

void TestScript::activateInContext(pf::Object* context) {
    ZU_ASSERT(state_ == 1, "please copy before activating the script");
    state_ = 2;
    ZuGame* game = ZuGame::game();
    ZuRoundContext* shown = game ? game->roundContext() : nullptr;
    activatedInRoom_ = shown ? shown->room() : nullptr;
    context_ = context;
    trace().push_back("run " + label());
    // With 0 rounds the script ends within its activation, tracing "run" and then "end" without a
    // tick.
    if (rounds_ == 0) finish();
}

void TestScript::tick(double) {
    trace().push_back("tick " + label());
    // Emptying spawn_ as it is handed over makes the first tick start that script and later ticks
    // start nothing.
    if (spawn_) ZuGame::game()->executeScriptContext(std::exchange(spawn_, nullptr), nullptr);
    // With rounds_ = 2, the first tick leaves 1 >= 2 false and the second finishes the script.
    if (++ticks_ >= rounds_) finish();
}

void TestScript::terminate(int state) {
    // Only a running script can end, so an abort after the finish changes no state and adds
    // neither a trace line nor a second notification.
    if (state_ != 2) return;
    state_ = state;
    trace().push_back((state == 4 ? "abort " : "end ") + label());
    if (ZuGame* game = ZuGame::game())
        game->addPendingNotification(pf::Notification::create(kZuScriptTerminated, this));
}

void TestScript::describe(pf::ClassBuilder<TestScript>& c) {
    c.field("name", &TestScript::name_)
        .field("state", &TestScript::state_)
        .field("rounds", &TestScript::rounds_)
        .field("ticks", &TestScript::ticks_)
        .field("activatedInRoom", &TestScript::activatedInRoom_)
        .field("context", &TestScript::context_)
        .op("activateInContext:", &TestScript::activateInContext)
        .op("tick:", &TestScript::tick)
        .op("abort", &TestScript::abort)
        .op("isAlive", &TestScript::isAlive)
        .op("activatedInRoom", &TestScript::activatedInRoom);
}

std::string TestTraceAspect::itemName() const { return item() ? item()->nameText() : "?"; }
void TestTraceAspect::didBecomeActive() { trace().push_back("enter " + itemName()); }
void TestTraceAspect::didBecomeInactive() {
    ZuAspect::didBecomeInactive();
    trace().push_back("exit " + itemName());
}
void TestTraceAspect::tick(double) { trace().push_back("tick " + itemName()); }

pf::Ref<TestReceiver> TestReceiver::named(const std::string& label, bool alive) {
    auto r = pf::make<TestReceiver>();
    r->label_ = pf::str(label);
    r->alive_ = alive;
    return r;
}

void TestReceiver::fire(pf::Object*) { trace().push_back(label_->str() + "@" + std::to_string(roundNow())); }

void TestReceiver::fireAndChain(pf::Object* argument) {
    fire(argument);
    // The round in the trace shows when the chained send arrives: after "a@3", the line
    // "a+chained@3" would mean the same round and "a+chained@4" the next.
    ZuGame::game()->sendToReceiverSelectorWithObjectAfterDelay(TestReceiver::named(label_->str() + "+chained"),
                                                               pf::sel("fire:"), nullptr, 0);
}

void TestReceiver::noteTransaction(pf::Object*) {
    trace().push_back(pf::Transaction::disableActions() ? "inside" : "outside");
}

void TestReceiver::describe(pf::ClassBuilder<TestReceiver>& c) {
    c.field("label", &TestReceiver::label_)
        .field("alive", &TestReceiver::alive_)
        .op("fire:", &TestReceiver::fire)
        .op("fireAndChain:", &TestReceiver::fireAndChain)
        .op("noteTransaction:", &TestReceiver::noteTransaction)
        .op("isAlive", &TestReceiver::isAlive);
}

void TestGame::startGame() {
    game = pf::make<ZuGame>();
    game->initWithUserData(nullptr);
    view = pf::make<TestView>();
    context = pf::make<TestContext>();
    view->shown = context;
    game->setView(view);
    game->start();
}

void TestGame::stopGame() {
    // The current game is asked for, not the member, so this also works when no game was started
    // or a test has already stopped it.
    if (ZuGame::game()) ZuGame::game()->stop();
    game = nullptr;
}

void TestGame::refreshTwice(double step) {
    // The time advances before each tick: from 100 with a step of 0.5, the ticks come at 100.5 and
    // 101.
    for (int i = 0; i < 2; ++i) refresh.tick(timestamp += step);
}

void WorldTest::SetUp() {
    installTestRegistry();
    trace().clear();
    roundNow() = 0;
}

void WorldTest::TearDown() { stopGame(); }

void WorldTest::runRound() {
    // Set before the refreshes, so that a receiver fired during them notes this round; the first
    // round is 1, and 0 means none has run.
    roundNow() = ++round;
    double before = game->currentTime();
    refreshTwice();
    ASSERT_NE(game->currentTime(), before) << "the display link did not run a round";
}

void WorldTest::runRoundAfterGap(double seconds) {
    // The gap comes on top of the usual step: after a 2 second gap the first refresh is 2 + 1/60 s
    // later than the last one.
    timestamp += seconds;
    runRound();
}

ZuItem* WorldTest::makeItem(const std::string& name) {
    auto item = pf::make<ZuItem>();
    item->initWithName(name);
    game->itemsByName()->setObjectForKey(item, name);
    return item;
}

void WorldTest::nest(ZuItem* item, ZuItem* container) {
    // An existing container aspect is reused, so several items can be nested in the same
    // container.
    container->addOrCreateAspectOfClass(TestContainerAspect::staticClass());
    item->setNestedIn(container);
}

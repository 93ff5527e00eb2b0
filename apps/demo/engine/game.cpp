/*
 * Runs a game in rounds and keeps its named objects. A new game is set up by init, a decoded one
 * by awakeFromCoder; both make the display link, which start attaches to the main run loop so that
 * it calls display. A round moves the clock, posts the queued notifications, ticks the running
 * behaviours and then the context. Items and puzzles sit in registries by name, filled by the
 * create operations while a description file is read; loading ends by waking the new items,
 * children before their containers.
 */
#include "apps/demo/engine/game.h"

#include <vector>

#include "apps/demo/engine/behavior.h"
#include "apps/demo/engine/context.h"
#include "apps/demo/engine/game_view.h"
#include "apps/demo/engine/inventory_item.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/refusal.h"
#include "apps/demo/engine/rule.h"
#include "platform/foundation/run_loop.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuGame)

namespace {

// Owns nothing: the game has to be kept alive elsewhere, and the destructor clears this pointer if
// it still names the dying game.
ZuGame* gCurrentGame = nullptr;

// Made on first use, so a parser can be installed from a static initialiser whatever the order of
// initialisation. Until one is, the function tests false, which getOrLoadItemWithName checks.
ZuFileParser& fileParser() {
    static ZuFileParser parser;
    return parser;
}

pf::Object* objectNamed(const pf::MutableDictionary* registry, const std::string& name) {
    return registry ? registry->objectForKey(name) : nullptr;
}

}  // namespace

ZuGame::~ZuGame() {
    if (gCurrentGame == this) gCurrentGame = nullptr;
    if (link_) link_->invalidate();
}

ZuGame* ZuGame::game() { return gCurrentGame; }
void ZuGame::setCurrentGame(ZuGame* game) { gCurrentGame = game; }
void ZuGame::setFileParser(ZuFileParser parser) { fileParser() = std::move(parser); }

void ZuGame::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    // These strings must match the field names in describe. After decoding, makeLink supplies the
    // link and an empty queue, but the load path has to be set again before files are found there.
    for (const char* key : {"link", "loadDirPath", "pendingNotifications"}) keys->removeObject(pf::str(key));
}

// The former link is invalidated first so that it cannot go on firing beside the new one.
// Notifications still waiting in the old queue are lost.
void ZuGame::makeLink() {
    if (link_) link_->invalidate();
    link_ = pf::DisplayLink::create(this, pf::sel("display:"));
    // Asks for every second screen refresh: at 60 refreshes a second that makes 30 rounds, each
    // about 0.033 s long and well under kMaxRoundStep.
    link_->setFrameInterval(2);
    pendingNotifications_ = pf::MutableArray::make();
}

// start, registerItem and the factories use these objects without a null check, so a new game
// needs this call before them.
void ZuGame::init() {
    executingScripts_ = pf::make<pf::Set>();
    ongoingActiveBehaviors_ = pf::make<pf::Set>();
    awokenFromZuItems_ = pf::make<pf::Set>();
    itemsByName_ = pf::MutableDictionary::make();
    puzzlesByName_ = pf::MutableDictionary::make();
    scriptsByName_ = pf::MutableDictionary::make();
    setsByName_ = pf::MutableDictionary::make();
    dialogsByName_ = pf::MutableDictionary::make();
    mutableInstalledRules_ = pf::MutableArray::make();
    auto view = pf::make<ZuGameUIView>();
    view->initWithFrame({});
    view_ = view;
    makeLink();
}

void ZuGame::initWithCoder(pf::Coder& coder) {
    // Has to be a named local: a temporary would end before the decoding call below.
    ZuDecodingScope decoding;
    ZuCodingReflective::initWithCoder(coder);
}

void ZuGame::awakeFromCoder() {
    makeLink();
    for (pf::Ref<pf::Set>* set : {&executingScripts_, &ongoingActiveBehaviors_, &awokenFromZuItems_})
        if (!*set) *set = pf::make<pf::Set>();
    for (pf::Ref<pf::MutableDictionary>* registry :
         {&itemsByName_, &puzzlesByName_, &scriptsByName_, &setsByName_, &dialogsByName_})
        if (!*registry) *registry = pf::MutableDictionary::make();
    if (!mutableInstalledRules_) mutableInstalledRules_ = pf::MutableArray::make();
    // Layers are never saved: every item builds its own again, children before their containers.
    auto woken = pf::make<pf::Set>();
    // A std::function, since the lambda calls itself. If a room and the lamp in it are both
    // registered, the lamp wakes before the room, and a second visit to either returns at the
    // check.
    std::function<void(ZuItem*)> wake = [&](ZuItem* item) {
        if (woken->containsObject(item)) return;
        for (const pf::Ref<ZuItem>& child : item->children()) wake(child);
        item->awakeFromCoder();
        woken->addObject(item);
    };
    for (const auto& entry : *itemsByName_)
        if (auto* item = pf::as<ZuItem>(entry.second.get())) wake(item);
    // Comes after the items, so their layers are rebuilt when the view wakes. setView accepts any
    // object, hence the test for the operation.
    if (view_ && pf::respondsToSelector(view_, pf::sel("awakeFromCoder"))) pf::perform(view_, "awakeFromCoder");
}

void ZuGame::start() {
    ZU_ASSERT(!game(), "Game is a singleton");
    // Set before the link can fire, so code run in the first round finds the game through game().
    setCurrentGame(this);
    link_->addToRunLoop(pf::RunLoop::main());
}

void ZuGame::stop() {
    ZU_ASSERT(game() == this, "Game is a singleton");
    setCurrentGame(nullptr);
    // The link is detached but not invalidated, so the same game can be started again.
    link_->removeFromRunLoop(pf::RunLoop::main());
}

void ZuGame::pause() { link_->setPaused(true); }
void ZuGame::resume() { link_->setPaused(false); }

// Registries.

ZuItem* ZuGame::itemWithName(const std::string& name) const { return pf::as<ZuItem>(objectNamed(itemsByName_, name)); }

ZuPuzzle* ZuGame::puzzleWithName(const std::string& name) const {
    return pf::as<ZuPuzzle>(objectNamed(puzzlesByName_, name));
}

void ZuGame::registerItem(ZuItem* item) {
    ZU_ASSERT(item && item->name(), "Only named items are registered");
    pf::Object* held = itemsByName_->objectForKey(item->name());
    ZU_ASSERT(!held || held == item, "Another item is named %@", item->name());
    itemsByName_->setObjectForKey(item, item->name());
}

void ZuGame::registerPuzzle(ZuPuzzle* puzzle) {
    ZU_ASSERT(puzzle && puzzle->name(), "Only named puzzles are registered");
    pf::Object* held = puzzlesByName_->objectForKey(puzzle->name());
    ZU_ASSERT(!held || held == puzzle, "Another puzzle is named %@", puzzle->name());
    puzzlesByName_->setObjectForKey(puzzle, puzzle->name());
}

ZuItem* ZuGame::getOrLoadItemWithName(const std::string& name) {
    if (ZuItem* item = itemWithName(name)) return item;
    std::string path = pf::path::append(loadDirPath_, name + ".zu");
    ZU_ASSERT(fileParser(), "No description-file reader for %@", pf::str(path).get());
    std::string error;
    bool parsed = fileParser()(path, error);
    // The message is passed as an argument, so a percent sign in a path is not read as a format
    // mark.
    ZU_ASSERT(parsed, "%@", pf::str(error.empty() ? "Could not read " + path : error).get());
    awakeNewItemsFromZu();
    ZuItem* item = itemWithName(name);
    ZU_ASSERT(item, "%@ declares no item named %@", pf::str(path).get(), pf::str(name).get());
    return item;
}

// The set of woken items is saved with the game, so a loaded game does not wake them from their
// descriptions again. The children of a woken item are not visited; one added later has to be
// reached through its own registry entry.
void ZuGame::awakeTreeFromZu(ZuItem* item) {
    if (awokenFromZuItems_->containsObject(item)) return;
    for (const pf::Ref<ZuItem>& child : item->children()) awakeTreeFromZu(child);
    item->awakeFromZu();
    awokenFromZuItems_->addObject(item);
}

void ZuGame::awakeNewItemsFromZu() {
    // A copy with references, so that an item registered during the waking cannot upset a loop
    // over the dictionary.
    std::vector<pf::Ref<ZuItem>> items;
    for (const auto& entry : *itemsByName_)
        if (auto* item = pf::as<ZuItem>(entry.second.get())) items.emplace_back(item);
    for (const pf::Ref<ZuItem>& item : items) awakeTreeFromZu(item);
}

// Factories.

template <class T>
pf::Ref<T> ZuGame::createNamed(pf::MutableDictionary* registry, pf::String* name, pf::MutableArray* stack) {
    ZU_ASSERT(name, "A %s needs a name", T::className());
    pf::Object* held = registry->objectForKey(name);
    if (held) {
        auto* same = pf::as<T>(held);
        // The class must match exactly: a name first made as an inventory item fails when declared
        // as a plain item, although both live in itemsByName_. Items and puzzles have separate
        // registries, so an item and a puzzle may share a name.
        ZU_ASSERT(same && &held->objClass() == &T::staticClass(), "%@ is declared as a %@ already", name,
                  pf::str(held->objClass().name()).get());
        return pf::Ref<T>(same);
    }
    auto made = pf::make<T>();
    made->initWithNameStack(name, stack);
    registry->setObjectForKey(made, name);
    return made;
}

pf::Ref<ZuItem> ZuGame::createItemWithNameStack(pf::String* name, pf::MutableArray* stack) {
    return createNamed<ZuItem>(itemsByName_, name, stack);
}

pf::Ref<ZuItem> ZuGame::createInventoryItemWithNameStack(pf::String* name, pf::MutableArray* stack) {
    return createNamed<ZuInventoryItem>(itemsByName_, name, stack);
}

pf::Ref<ZuPuzzle> ZuGame::createPuzzleWithNameStack(pf::String* name, pf::MutableArray* stack) {
    return createNamed<ZuPuzzle>(puzzlesByName_, name, stack);
}

pf::Ref<ZuPuzzle> ZuGame::createPuzzleCompositeWithNameStack(pf::String* name, pf::MutableArray* stack) {
    return createNamed<ZuPuzzleComposite>(puzzlesByName_, name, stack);
}

// Makes and loads nothing, so the item must be registered before it is mentioned here. A null name
// fails like an unknown one.
ZuItem* ZuGame::lookupItemWithNameStack(pf::String* name, pf::MutableArray*) {
    ZuItem* item = name ? itemWithName(name->str()) : nullptr;
    ZU_ASSERT(item, "No item named %@", name);
    return item;
}

ZuPuzzle* ZuGame::lookupPuzzleWithNameStack(pf::String* name, pf::MutableArray*) {
    ZuPuzzle* puzzle = name ? puzzleWithName(name->str()) : nullptr;
    ZU_ASSERT(puzzle, "No puzzle named %@", name);
    return puzzle;
}

pf::Ref<pf::Color> ZuGame::colorByName(pf::String* name) const {
    pf::Ref<pf::Color> color = name ? pf::Color::named(name->str()) : nullptr;
    ZU_ASSERT(color, "No color named %@", name);
    return color;
}

// Viewing.

pf::Ref<ZuContext> ZuGame::context() const {
    if (!view_ || !pf::respondsToSelector(view_, pf::sel("context"))) return nullptr;
    pf::Ref<pf::Object> context = pf::perform(view_, "context");
    return pf::Ref<ZuContext>(pf::as<ZuContext>(context.get()));
}

bool ZuGame::isBeingViewedInSomeContext(const ZuItem* item) const {
    pf::Ref<ZuContext> shown = context();
    return shown && shown->isViewingItem(item);
}

// Running behaviours.

void ZuGame::addOngoingActiveBehavior(ZuActiveBehavior* behavior) { ongoingActiveBehaviors_->addObject(behavior); }
void ZuGame::removeOngoingActiveBehavior(ZuActiveBehavior* behavior) {
    ongoingActiveBehaviors_->removeObject(behavior);
}
bool ZuGame::hasOngoingActiveBehavior(const ZuActiveBehavior* behavior) const {
    return ongoingActiveBehaviors_->containsObject(behavior);
}

// Rules.

void ZuGame::installRule(ZuRule* rule) { mutableInstalledRules_->addObject(rule); }
void ZuGame::uninstallRule(ZuRule* rule) { mutableInstalledRules_->removeObjectIdenticalTo(rule); }

// The round.

void ZuGame::addPendingNotification(pf::Notification* notification) {
    pendingNotifications_->addObject(notification);
}

void ZuGame::display(pf::Object*) {
    // Keeps the game alive to the end of the round, even if a handler or a tick releases the last
    // other reference.
    pf::Ref<ZuGame> keep(this);
    double timestamp = link_->timestamp();
    // The cap keeps a long gap from becoming one big step: from 10.0 to 12.0 the clock gains 0.1,
    // from 10.0 to 10.033 it gains 0.033.
    currentTime_ += std::min(timestamp - previousTimestamp_, kMaxRoundStep);
    previousTimestamp_ = timestamp;

    // The fresh queue is in place before posting, so handlers can add notifications without
    // disturbing the loop. Those wait for the next round, and a handler that queues again each
    // time cannot keep this one from ending.
    pf::Ref<pf::MutableArray> pending = std::exchange(pendingNotifications_, pf::MutableArray::make());
    for (const pf::Ref<pf::Object>& o : pending->items())
        if (auto* n = pf::as<pf::Notification>(o.get())) pf::NotificationCenter::defaultCenter().post(n);

    // Behaviours that start or finish while others tick wait for the next round or stop at once.
    std::vector<pf::Ref<pf::Object>> running(ongoingActiveBehaviors_->begin(), ongoingActiveBehaviors_->end());
    // The copy holds references, so a behaviour removed during the loop lives until the loop is
    // over.
    for (const pf::Ref<pf::Object>& o : running) {
        auto* behavior = pf::as<ZuActiveBehavior>(o.get());
        if (behavior && hasOngoingActiveBehavior(behavior)) behavior->ongoingTick(currentTime_);
    }
    // The context is fetched after the ticks, so if a behaviour has changed the view, the new
    // view's context ticks.
    if (pf::Ref<ZuContext> shown = context()) shown->tick(currentTime_);
}

// Names here are used as strings elsewhere: adjustEncodeKeyList strikes out three of the fields,
// and makeLink gives the link the selector "display:". A renaming has to be made in both places.
void ZuGame::describe(pf::ClassBuilder<ZuGame>& c) {
    c.field("link", &ZuGame::link_)
        .field("pendingNotifications", &ZuGame::pendingNotifications_)
        .field("executingScripts", &ZuGame::executingScripts_)
        .field("ongoingActiveBehaviors", &ZuGame::ongoingActiveBehaviors_)
        .field("debugMode", &ZuGame::debugMode_)
        .field("previousTimestamp", &ZuGame::previousTimestamp_)
        .field("currentTime", &ZuGame::currentTime_)
        .field("loadDirPath", &ZuGame::loadDirPath_)
        .field("view", &ZuGame::view_)
        .field("awokenFromZuItems", &ZuGame::awokenFromZuItems_)
        .field("itemsByName", &ZuGame::itemsByName_)
        .field("puzzlesByName", &ZuGame::puzzlesByName_)
        .field("scriptsByName", &ZuGame::scriptsByName_)
        .field("setsByName", &ZuGame::setsByName_)
        .field("dialogsByName", &ZuGame::dialogsByName_)
        .field("mutableInstalledRules", &ZuGame::mutableInstalledRules_)
        .classOp("adjustEncodeKeyList:", &ZuGame::adjustEncodeKeyList)
        .classOp("game", [](const pf::Class&) { return ZuGame::game(); })
        .op("init", &ZuGame::init)
        .op("start", &ZuGame::start)
        .op("stop", &ZuGame::stop)
        .op("pause", &ZuGame::pause)
        .op("resume", &ZuGame::resume)
        .op("view", &ZuGame::view)
        .op("setView:", &ZuGame::setView)
        .op("setLoadDirPath:", &ZuGame::setLoadDirPath)
        .op("getOrLoadItemWithName:", &ZuGame::getOrLoadItemWithName)
        .op("puzzleWithName:", &ZuGame::puzzleWithName)
        .op("awakeFromCoder", &ZuGame::awakeFromCoder)
        .fn("isBeingViewedInSomeContext:",
            [](const ZuGame& g, ZuItem* item) { return g.isBeingViewedInSomeContext(item); })
        .op("addOngoingActiveBehavior:", &ZuGame::addOngoingActiveBehavior)
        .op("installRule:", &ZuGame::installRule)
        .op("uninstallRule:", &ZuGame::uninstallRule)
        .op("display:", &ZuGame::display)
        .op("createItemWithName:stack:", &ZuGame::createItemWithNameStack)
        .op("createInventoryItemWithName:stack:", &ZuGame::createInventoryItemWithNameStack)
        .op("createPuzzleWithName:stack:", &ZuGame::createPuzzleWithNameStack)
        .op("createPuzzleCompositeWithName:stack:", &ZuGame::createPuzzleCompositeWithNameStack)
        .op("lookupItemWithName:stack:", &ZuGame::lookupItemWithNameStack)
        .op("lookupPuzzleWithName:stack:", &ZuGame::lookupPuzzleWithNameStack)
        .op("colorByName:", &ZuGame::colorByName);
}

}  // namespace demo

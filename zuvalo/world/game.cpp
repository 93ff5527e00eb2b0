/*
 * Holds one game's world: registries of named objects, the running scripts, the view and the
 * display link. A new game is filled by initWithUserData. A saved one is decoded and checked by
 * initWithCoder, then woken by awakeFromCoder, which rereads the description files before the
 * saved objects wake and leaves no game current at its end. Either way start must follow: it makes
 * the game current and sets the link going, until stop. Scripts run as copies, kept in
 * executingScripts_ until their termination is announced. Saved data of the wrong kind or with
 * broken links ends in pf::fail.
 */
#include "zuvalo/world/game.h"

#include <set>
#include <string_view>
#include <unordered_set>

#include "gellwin/objects.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuGame)

namespace {

ZuGame*& currentGame() {
    static ZuGame* game = nullptr;  // holds a reference while set
    return game;
}

// A function-local static is built at the first call, so code elsewhere can add operations even
// during static initialisation.
std::set<std::string>& requiredContextOperations() {
    static std::set<std::string> operations;
    return operations;
}

ZuFileParser& fileParser() {
    static ZuFileParser parser;
    return parser;
}

pf::Object* objectNamed(const pf::MutableDictionary* registry, const std::string& name) {
    return registry ? registry->objectForKey(name) : nullptr;
}

// Returns a snapshot with its own references, so a caller can change the registry, or run code
// that does, while it walks the values. A missing registry reads as empty.
std::vector<pf::Ref<pf::Object>> valuesOf(const pf::Dictionary* registry) {
    std::vector<pf::Ref<pf::Object>> values;
    if (registry)
        for (const auto& [key, value] : *registry) values.push_back(value);
    return values;
}

// The same kind of snapshot for sets; dropEndedScripts relies on it to remove members as it goes.
std::vector<pf::Ref<pf::Object>> membersOf(const pf::Set* set) {
    std::vector<pf::Ref<pf::Object>> members;
    if (set)
        for (const auto& member : *set) members.push_back(member);
    return members;
}

// Gives null both when nothing answers the selector and when the answer itself is null, so callers
// cannot tell the two apart.
pf::Ref<pf::Object> performIfAnswered(pf::Object* receiver, const char* selector,
                                      std::initializer_list<pf::Object*> args = {}) {
    pf::Sel s = pf::sel(selector);
    if (!receiver || !pf::respondsToSelector(receiver, s)) return nullptr;
    return pf::perform(receiver, s, args);
}

// The view of the class the program registers as the game view, or none in a program without one.
// A class of that name must answer what the game sends its view.
pf::Ref<pf::Object> newGameView() {
    constexpr const char* kViewClass = "ZuGameUIView";
    pf::Class* cls = pf::ClassRegistry::current().classNamed(kViewClass);
    if (!cls) return nullptr;
    // Both operations are looked up before anything is made, so an unsuitable class is reported by
    // the operation it lacks. One that cannot be made is reported under the first.
    for (const char* operation : {"initWithFrame:", "context"})
        if (!cls->canAlloc() || !cls->findMethod(pf::sel(operation)))
            pf::fail(pf::format("the class %s registered in this program is no game view: it cannot be made or "
                                "does not answer %s",
                                kViewClass, operation));
    return pf::newObjectOfClassNamed(kViewClass, "initWithFrame:", {pf::Value::withRect({})});
}

// A name that would leave the load folder, or name no file of its own, never becomes a path.
bool isPlainFileName(const std::string& name) {
    // With no slash the name stays a single path component, and a null character would end the
    // path early in a C file call. "hall" passes; "rooms/hall" and ".." do not.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Every entry of a saved registry must be of the kind its registry hands out: its users cast it.
void checkRegistry(const pf::Dictionary* registry, const char* key, const char* kind) {
    // A registry the save lacks is accepted here, because fillMissingCollections makes an empty
    // one during the wake.
    if (!registry) return;
    for (const auto& [name, value] : *registry) {
        if (!pf::as<pf::String>(name.get()) || !value || !value->objClass().isSubclassOfClassNamed(kind))
            pf::fail(pf::format("the saved %s holds %@ under %@; it holds only %s objects under names", key,
                                value.get(), name.get(), kind));
        // The description files find their objects again by name.
        auto* named = pf::as<ZuDiffCoding>(value.get());
        if (named && named->nameText() != pf::as<pf::String>(name.get())->str())
            pf::fail(pf::format("the saved %s holds %@ under the name %@", key, value.get(), name.get()));
    }
}

// The name of an aspect registry key [class name, name]; none for another key.
pf::String* registeredName(const pf::Object* key) {
    auto* pair = pf::as<pf::Array>(key);
    return pair && pair->count() == 2 ? pf::as<pf::String>(pair->objectAtIndex(1)) : nullptr;
}

// An aspect is registered under [its class name] or [its class name, its name], as
// createAspectWithClassName looks it up.
void checkAspectRegistry(const pf::Dictionary* registry) {
    if (!registry) return;
    for (const auto& [key, value] : *registry) {
        auto* pair = pf::as<pf::Array>(key.get());
        auto* className = pair && (pair->count() == 1 || pair->count() == 2) ? pf::as<pf::String>(pair->objectAtIndex(0)) : nullptr;
        auto* aspect = pf::as<ZuAspect>(value.get());
        // None for a one-part key. A two-part key therefore needs a string equal to the aspect's
        // own name, while a one-part key needs an aspect that has no name at all.
        pf::String* name = registeredName(pair);
        if (!className || !aspect || aspect->objClass().name() != className->str() ||
            (pair->count() == 2 && (!name || aspect->nameText() != name->str())) ||
            (pair->count() == 1 && aspect->name()))
            pf::fail(pf::format("the saved aspectsByNameAndClass holds %@ under %@; it holds each aspect under "
                                "[its class name, its name]",
                                value.get(), key.get()));
    }
}

// Items and aspects must be linked as the engine links them: every aspect of an item's chain belongs
// to that item and is the only one of its class, and an aspect that names its item is in its chain.
void checkAspectChain(const ZuItem* item, std::unordered_set<const ZuItem*>& checked) {
    // The caller shares the checked set between calls, so an item reached from the registry and
    // again through its aspects is walked once. An aspect without an owner passes null, which is
    // accepted.
    if (!item || !checked.insert(item).second) return;
    std::unordered_set<const ZuAspect*> seen;
    std::unordered_set<const pf::Class*> classes;
    for (ZuAspect* a = item->firstAspect(); a; a = a->next()) {
        // A circle would also repeat a class, so this test comes first in order to report the
        // actual cause.
        if (!seen.insert(a).second) pf::fail(pf::format("the saved item %@ has an aspect chain that runs in a circle", item));
        if (a->item() != item || !classes.insert(&a->objClass()).second)
            pf::fail(pf::format("the saved item %@ holds the aspect %@, which belongs to another item or repeats its "
                                "class",
                                item, a));
    }
}

// An aspect registered under [class name, name] is the one of the item of that name: the next
// item of that name to want one of the class is handed it.
void checkAspectChains(const pf::Dictionary* items, const pf::Dictionary* aspects) {
    // Two passes: the registered items first, then the owners named by registered aspects, since
    // such an owner need not be in the item registry.
    std::unordered_set<const ZuItem*> checked;
    for (const auto& value : valuesOf(items)) checkAspectChain(pf::as<ZuItem>(value.get()), checked);
    if (!aspects) return;
    for (const auto& [key, value] : *aspects) {
        auto* aspect = pf::as<ZuAspect>(value.get());
        ZuItem* owner = aspect ? aspect->item() : nullptr;
        checkAspectChain(owner, checked);
        // The owner's chain has just been shown to end and to hold one aspect per class, so
        // looking up the class finds this very aspect or proves that it is not linked.
        if (owner && owner->aspectForClass(aspect->objClass()) != aspect)
            pf::fail(pf::format("the saved aspect %@ names an item whose chain does not hold it", aspect));
        pf::String* name = registeredName(key.get());
        if (owner && name && owner->nameText() != name->str())
            pf::fail(pf::format("the saved aspect %@ is registered under %@ but belongs to another item", aspect,
                                key.get()));
    }
}

}  // namespace

// The word as written wins over the prefixed form: "ZuAspect" is found at once, "Aspect" by the
// second lookup if no class has that bare name. Null when neither exists.
pf::Class* zuClassForWord(const std::string& word) {
    pf::ClassRegistry& classes = pf::ClassRegistry::current();
    if (pf::Class* cls = classes.classNamed(word)) return cls;
    return classes.classNamed("Zu" + word);
}

// Collects what a script's context must answer; checkExecutingScripts tests restored scripts
// against it. Names are copied into a set, so repeats do no harm and the caller's strings need not
// outlive the call.
void zuRequireScriptContextOperations(std::initializer_list<const char*> operations) {
    for (const char* operation : operations) requiredContextOperations().insert(operation);
}

ZuGame::~ZuGame() {
    // The link goes first, so that no frame reaches a game being torn down. It is unset when
    // decoding failed before reinit.
    if (link_) link_->invalidate();
    performIfAnswered(view_, "removeFromSuperview");
    letGoOfHoldings();
}

std::vector<pf::Ref<pf::Object>> ZuGame::heldObjects() const {
    // A worklist in place of recursion, so deep object graphs do not use up the call stack. The
    // seen set, keyed by address, ends circles and keeps an object from being listed twice.
    std::vector<pf::Ref<pf::Object>> pending, held;
    std::unordered_set<const pf::Object*> seen;
    auto holdings = [&](const pf::Object& holder) {
        // A class lists its own fields, so the superclasses are climbed to reach the inherited
        // ones. Weak fields are passed over, as they hold nothing.
        for (const pf::Class* c = &holder.objClass(); c; c = c->superclass())
            for (const pf::Field& field : c->fields())
                if (field.ownership == pf::Ownership::Strong) pending.push_back(field.get(holder));
    };
    holdings(*this);
    while (!pending.empty()) {
        pf::Ref<pf::Object> object = std::move(pending.back());
        pending.pop_back();
        if (!object || !seen.insert(object.get()).second) continue;
        held.push_back(object);
        // Unapplied differences are followed too, because their values may be objects found
        // nowhere else. Both here and in dictionaries the values are visited, not the keys.
        if (auto* named = pf::as<ZuDiffCoding>(object.get()))
            for (auto& value : valuesOf(named->delta())) pending.push_back(value);
        if (auto* list = pf::as<pf::Array>(object.get())) {
            for (const auto& entry : *list) pending.push_back(entry);
        } else if (auto* dictionary = pf::as<pf::Dictionary>(object.get())) {
            for (auto& value : valuesOf(dictionary)) pending.push_back(value);
        } else if (auto* set = pf::as<pf::Set>(object.get())) {
            for (auto& member : membersOf(set)) pending.push_back(member);
        } else if (pf::as<ZuCodingReflective>(object.get())) {
            // Objects of other kinds are listed themselves, but their fields are not searched.
            holdings(*object);
        }
    }
    return held;
}

void ZuGame::letGoOfHoldings() {
    // Differences that were decoded but never applied can link objects both ways (a puzzle and its
    // parent), wherever in the game the objects are held, or in objects a failed wake let go of.
    std::vector<pf::Ref<pf::Object>> held = heldObjects();
    // These are weak references: objects that have died since the wake began are skipped, the
    // others join the list and stay alive through both loops below.
    for (const pf::Weak<ZuDiffCoding>& waking : wokenWithDifferences_)
        if (waking) held.emplace_back(waking.get());
    wokenWithDifferences_.clear();
    // Differences are cleared from the whole list before any object is discarded, which breaks the
    // circles that would otherwise keep objects alive.
    for (const pf::Ref<pf::Object>& object : held)
        if (auto* named = pf::as<ZuDiffCoding>(object.get())) named->setDelta(nullptr);
    // Every item and choice it holds goes, the registries' and any a save left outside them.
    for (const pf::Ref<pf::Object>& object : held)
        if (pf::respondsToSelector(object, pf::sel("discardWithGame"))) discardWithGame(object);
}

void ZuGame::discardWithGame(pf::Object* itemOrChoice) { performIfAnswered(itemOrChoice, "discardWithGame"); }

ZuGame* ZuGame::game() { return currentGame(); }

// The new game is retained before the old one is released, so setting the same game twice cannot
// destroy it in between. The pointer is exchanged before the release, so a destructor run by that
// release already sees the new current game.
void ZuGame::setCurrentGame(ZuGame* game) {
    if (game) game->retain();
    ZuGame* previous = std::exchange(currentGame(), game);
    if (previous) previous->release();
}

void ZuGame::setFileParser(ZuFileParser parser) { fileParser() = std::move(parser); }

// Names the fields left out of a save. Five of them are made anew by reinit; loadDirPath is not,
// and has to be set before awakeFromCoder, because rereadParsedFiles builds its paths from it.
void ZuGame::adjustEncodeKeyList(const pf::Class&, pf::MutableArray* keys) {
    for (const char* key : {"link", "pendingNotifications", "previousTimestamp", "loadDirPath", "mutableInstalledRules",
                            "scriptsByName"})
        keys->removeObject(pf::str(key));
}

void ZuGame::initWithUserData(pf::Dictionary* userData) {
    reinit();
    // The game works on its own mutable copy, so later changes do not reach the caller's
    // dictionary.
    userData_ = userData ? userData->mutableCopy() : pf::MutableDictionary::make();
    // Time starts above 0, the stamp an aspect gets when no game is current. For a follower whose
    // seen value is 0, a stamp of 1.0 therefore already counts as a change in ifChangedFunc.
    currentTime_ = 1.0;
    executingScripts_ = pf::Set::make();
    itemsByName_ = pf::MutableDictionary::make();
    conditionsByName_ = pf::MutableDictionary::make();
    camerasByName_ = pf::MutableDictionary::make();
    setsByName_ = pf::MutableDictionary::make();
    dialogsByName_ = pf::MutableDictionary::make();
    choicesByName_ = pf::MutableDictionary::make();
    aspectsByNameAndClass_ = pf::MutableDictionary::make();
    parsedZuFiles_ = pf::MutableArray::make();
    pendingSends_ = ZuSendQueue();
    // The game view and the sound table live in libraries built on this one: made by class name
    // when the program links them.
    if (pf::Ref<pf::Object> view = newGameView()) view_ = view;
    if (pf::Ref<pf::Object> store = pf::newObjectOfClassNamed("ZuSoundStore", "init")) soundStore_ = store;
}

// Shared by new and decoded games: it makes the parts that are not saved. The link is created here
// but joins the run loop in start, so no frame arrives before then.
void ZuGame::reinit() {
    link_ = pf::DisplayLink::create(this, pf::sel("display:"));
    // Asks for every second screen refresh, which is 30 calls a second on a 60 Hz display.
    link_->setFrameInterval(2);
    pendingNotifications_ = pf::MutableArray::make();
    previousTimestamp_ = link_->timestamp();
    mutableInstalledRules_ = pf::MutableArray::make();
    scriptsByName_ = pf::MutableDictionary::make();
}

void ZuGame::initWithCoder(pf::Coder& coder) {
    ZuCodingReflective::initWithCoder(coder);
    // Decoding can put an object of any class under any key, so the kinds are checked before other
    // code casts them. Links between items and aspects wait for awakeFromCoder. scriptsByName
    // needs no check, as it is not saved.
    checkRegistry(itemsByName_, "itemsByName", "ZuItem");
    checkRegistry(conditionsByName_, "conditionsByName", "ZuCondition");
    checkRegistry(camerasByName_, "camerasByName", "ZuCamera");
    checkRegistry(setsByName_, "setsByName", "ZuItemSet");
    checkRegistry(dialogsByName_, "dialogsByName", "ZuDialog");
    checkRegistry(choicesByName_, "choicesByName", "ZuChoice");
    checkAspectRegistry(aspectsByNameAndClass_);
    ZuCheckDecodedPropertyList(userData_, "userData");
    // Checked by class name because these classes belong to libraries built on this one and cannot
    // be named as types here.
    ZuCheckDecodedClassNamed(view_, "view", "ZuGameUIView");
    ZuCheckDecodedClassNamed(soundStore_, "soundStore", "ZuSoundStore");
    // Runs after the decode and its checks, so refused data leaves no display link behind.
    reinit();
}

void ZuGame::awakeFromCoder() {
    ZU_ASSERT(!game(), "Cannot awake while another game is active");
    // Clearing the current game at the end releases the reference setCurrentGame took. This one is
    // declared before clearAtEnd, so it is destroyed after it and the game outlives that release.
    pf::Ref<ZuGame> keep(this);
    // The game must be current during the wake, since an aspect that stamps itself asks
    // ZuGame::game() for the time and would get 0 without one.
    setCurrentGame(this);
    struct ClearCurrent {  // also when a step fails
        ~ClearCurrent() { setCurrentGame(nullptr); }
    } clearAtEnd;
    // A wake that fails can leave objects it took out of the game with their differences unapplied.
    for (const pf::Ref<pf::Object>& object : heldObjects())
        if (auto* named = pf::as<ZuDiffCoding>(object.get()); named && named->delta())
            wokenWithDifferences_.emplace_back(named);
    // From here the order matters: collections are completed before they are used, links and
    // scripts are checked before anything acts on them, and the files are reread before
    // wakeRegistries, because saved differences need the declarations they were taken from.
    ZuCodingReflective::awakeFromCoder();
    fillMissingCollections();
    checkAspectChains(itemsByName_, aspectsByNameAndClass_);
    checkExecutingScripts();
    rereadParsedFiles();
    dropEndedScripts();
    wakeRegistries();
    // The items' aspects are theirs once the differences are applied: their links again, and what
    // they hold.
    checkAspectChains(itemsByName_, aspectsByNameAndClass_);
    checkActiveStates();
    checkScriptsHoldTheirItems();
    // Reached only when the whole wake succeeded. After a failure the list stays, so
    // letGoOfHoldings can still find objects the game no longer holds.
    wokenWithDifferences_.clear();
}

void ZuGame::checkExecutingScripts() const {
    for (const pf::Ref<pf::Object>& item : membersOf(activeLastRound_))
        if (!pf::as<ZuItem>(item.get()))
            pf::fail(pf::format("the saved items active in the last round hold %@, which is no item", item.get()));
    for (const pf::Ref<pf::Object>& script : membersOf(executingScripts_)) {
        // ZuRunningScript is tested with a C++ cast, the same one asRunningScript relies on later.
        if (!dynamic_cast<ZuRunningScript*>(script.get()))
            pf::fail(pf::format("the saved running scripts hold %@, which is no script", script.get()));
        // A script without a context passes; one that has a context is refused at the first
        // required operation the context does not answer.
        pf::Ref<pf::Object> runsIn = performIfAnswered(script, "context");
        for (const std::string& operation : requiredContextOperations())
            if (runsIn && !pf::respondsToSelector(runsIn, pf::sel(operation)))
                pf::fail(pf::format("the saved script %@ runs in %@, which is no context (it does not answer %s)",
                                    script.get(), runsIn.get(), operation));
    }
}

// An item that was not active would become active in the next round, making anew what its aspects
// already hold.
void ZuGame::checkActiveStates() const {
    for (const pf::Ref<pf::Object>& value : valuesOf(itemsByName_)) {
        auto* item = pf::as<ZuItem>(value.get());
        // Without a saved set of active items every item counts as inactive, so any aspect holding
        // active state is then refused.
        if (!item || (activeLastRound_ && activeLastRound_->containsObject(item))) continue;
        for (ZuAspect* aspect = item->firstAspect(); aspect; aspect = aspect->next())
            if (aspect->holdsActiveState())
                pf::fail(pf::format("the saved aspect %@ holds what its item makes on becoming active, but the item "
                                    "was not active in the last round",
                                    aspect));
    }
}

// A step on an item that does not run its script's behaviour would stop the round.
void ZuGame::checkScriptsHoldTheirItems() const {
    // Comes at the end of the wake, when ended scripts have been dropped and the items have their
    // aspects back.
    for (const pf::Ref<pf::Object>& script : membersOf(executingScripts_)) asRunningScript(script).checkLoadedRun();
}

void ZuGame::fillMissingCollections() {
    // The loop goes over the addresses of the members so that it can replace the empty ones.
    // scriptsByName_ is not among them because reinit has already made it.
    for (pf::Ref<pf::MutableDictionary>* registry :
         {&userData_, &itemsByName_, &conditionsByName_, &camerasByName_, &setsByName_, &dialogsByName_,
          &choicesByName_, &aspectsByNameAndClass_})
        if (!*registry) *registry = pf::MutableDictionary::make();
    if (!executingScripts_) executingScripts_ = pf::Set::make();
    if (!parsedZuFiles_) parsedZuFiles_ = pf::MutableArray::make();
}

void ZuGame::rereadParsedFiles() {
    // Reading a declaration sets the declared object's file path: a saved item whose path is still
    // unset afterwards is one the description files no longer declare.
    std::vector<std::pair<pf::Ref<ZuItem>, pf::Ref<pf::String>>> savedPaths;
    for (const pf::Ref<pf::Object>& value : valuesOf(itemsByName_))
        if (auto* item = pf::as<ZuItem>(value.get()); item && item->zuFilePath()) {
            // Clearing the path marks the item as not yet seen. If "lamp" and "rope" were saved
            // and the files now declare just "lamp", reading gives "lamp" a path again, while
            // "rope" stays unset and is caught by the last loop.
            savedPaths.emplace_back(item, item->zuFilePath());
            item->setZuFilePath(nullptr);
        }
    // Walks a copy, because a file that loads another through loadZuFileWithPath would append to
    // parsedZuFiles_ during the loop.
    pf::Ref<pf::MutableArray> paths = parsedZuFiles_->mutableCopy();
    for (const pf::Ref<pf::Object>& entry : paths->items()) {
        auto* path = pf::as<pf::String>(entry.get());
        // The list comes from the save, so its paths are checked before use: "rooms/hall.zu" is
        // read, "../hall.zu" is refused, and the loop goes on with the next entry.
        if (!path || !pf::path::isConfinedRelative(path->str())) {
            pf::log("Game: refusing the saved description file path %@: it must be relative to the load folder "
                    "and stay inside it",
                    entry.get());
            continue;
        }
        // Calls the parser step directly, since loadRecordedZuFile would add the path to the list
        // a second time. A file that fails to parse is logged and does not end the wake.
        parseZuFileWithPathInternal(pf::path::append(loadDirPath_, path->str()));
    }
    // Its saved differences were taken from a declaration that is gone: applied to nothing, they
    // would put a bare item where the player last saw it.
    for (auto& [item, path] : savedPaths) {
        // A path set by the reading proves that the declaration still exists, so the item keeps
        // its differences. Otherwise the old path is put back and the item stays registered
        // without them.
        if (item->zuFilePath()) continue;
        item->setZuFilePath(path);
        item->setDelta(nullptr);
        pf::log("Game: the description files no longer declare the saved item %s; its saved state is dropped",
                item->nameText());
    }
}

void ZuGame::dropEndedScripts() {
    // A script that does not answer isAlive is kept, because nothing shows that it has ended.
    for (const pf::Ref<pf::Object>& script : membersOf(executingScripts_))
        if (pf::respondsToSelector(script, pf::sel("isAlive")) && !zuReceiverIsAlive(script))
            executingScripts_->removeObject(script);
}

void ZuGame::wakeRegistries() {
    // The list is completed before the first object wakes, so changes to the registries during
    // waking do not disturb it; objects added by then are not woken here. The view and the running
    // scripts come first, and items come before aspects.
    std::vector<pf::Ref<pf::Object>> order;
    order.push_back(view_);
    for (auto& script : membersOf(executingScripts_)) order.push_back(script);
    for (const pf::Dictionary* registry :
         {scriptsByName_.get(), camerasByName_.get(), itemsByName_.get(), choicesByName_.get(),
          aspectsByNameAndClass_.get(), conditionsByName_.get()})
        for (auto& value : valuesOf(registry)) order.push_back(value);
    for (auto& object : order) {
        // Coded objects go through wakeOnce, others get the plain message if they answer it. A
        // program without a view puts null at the head of the list, which performIfAnswered
        // ignores.
        if (auto* coded = pf::as<ZuCodingReflective>(object.get())) coded->wakeOnce();
        else performIfAnswered(object, "awakeFromCoder");
    }
}

void ZuGame::start() {
    ZU_ASSERT(!game(), "Game is a singleton");
    // Takes a reference that keeps the game alive until stop gives it back.
    setCurrentGame(this);
    // With a null sender the game hears of the end of any script, including those restored from a
    // save, which got no registration of their own in executeScriptContext.
    pf::NotificationCenter::defaultCenter().addObserver(this, pf::sel("scriptTerminated:"), kZuScriptTerminated,
                                                        nullptr);
    // Last, so that the first frame finds the game current and already observing.
    link_->addToRunLoop(pf::RunLoop::main());
}

void ZuGame::pause() {
    // A paused link stays in the run loop, unlike in stop, so resume only has to clear the flag.
    link_->setPaused(true);
    if (ZuMusicPlayer* jukebox = music()) jukebox->pauseMusic();
}

void ZuGame::resume() {
    link_->setPaused(false);
    if (ZuMusicPlayer* jukebox = music()) jukebox->resumeMusic();
}

void ZuGame::stop() {
    // Clearing the current game may release the last reference, while the observer and the link
    // are still to be removed below.
    pf::Ref<ZuGame> keep(this);
    if (ZuMusicPlayer* jukebox = music()) jukebox->stopMusic();
    // Stopping a game that is not the current one would clear another game's place.
    ZU_ASSERT(game() == this, "Game is a singleton");
    setCurrentGame(nullptr);
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    // Takes the link out of the run loop without invalidating it; the destructor does that.
    link_->removeFromRunLoop(pf::RunLoop::main());
}

// Uses a plain cast and not asRoundContext, which asserts: a missing context or one of another
// type simply means there is no music to control.
ZuMusicPlayer* ZuGame::music() const {
    auto* shown = dynamic_cast<ZuRoundContext*>(currentContext().get());
    return shown ? shown->jukebox() : nullptr;
}

// An unknown name and a name held by an object of another class both give null, here and in the
// two lookups below.
ZuItem* ZuGame::itemWithName(const std::string& name) const {
    return pf::as<ZuItem>(objectNamed(itemsByName_, name));
}
ZuCondition* ZuGame::conditionWithName(const std::string& name) const {
    return pf::as<ZuCondition>(objectNamed(conditionsByName_, name));
}
ZuItemSet* ZuGame::setWithName(const std::string& name) const {
    return pf::as<ZuItemSet>(objectNamed(setsByName_, name));
}

void ZuGame::removeItemWithName(const std::string& name) {
    // Drops the registry's entry alone; an item held elsewhere lives on but is no longer found by
    // name.
    if (itemsByName_) itemsByName_->removeObjectForKey(name);
}

// Finds or makes: a second call with the same class and name returns the same aspect. The key uses
// the class's registered name and not the word passed in, so a word with and without the "Zu"
// prefix leads to one aspect.
ZuAspect* ZuGame::createAspectWithClassName(const std::string& className, pf::String* name) {
    pf::Class* cls = zuClassForWord(className);
    if (!cls) ZU_FAIL("No class found %s", className);
    ZuAspect* aspect = nullptr;
    // A class that is no aspect or cannot be made leaves the aspect null, and the assertion at the
    // end reports it.
    if (cls && cls->isSubclassOf(ZuAspect::staticClass()) && cls->canAlloc() && aspectsByNameAndClass_) {
        // [class name, object name]; aspects of one class without a name share [class name].
        pf::Ref<pf::String> className = pf::str(cls->name());
        pf::Ref<pf::Array> key = name ? gw::pairedWith(className, name) : pf::Array::of({className});
        aspect = pf::as<ZuAspect>(aspectsByNameAndClass_->objectForKey(key));
        if (!aspect) {
            // This reference is the sole owner until the registry takes the aspect, so the
            // returned pointer is valid because the registry holds it. The name is set before
            // registering, to agree with the key as checkAspectRegistry demands after a load.
            pf::Ref<pf::Object> made = cls->alloc();
            aspect = pf::as<ZuAspect>(made.get());
            aspect->init();
            aspect->setName(name);
            aspectsByNameAndClass_->setObjectForKey(aspect, key);
        }
    }
    ZU_ASSERT(aspect, "Failed to create aspect of type %@ with name %@", className, name);
    return aspect;
}

// Null when there is no view or when the view is no ZuPlayerView.
pf::Ref<pf::Object> ZuGame::currentContext() const {
    auto* shows = dynamic_cast<ZuPlayerView*>(view_.get());
    return pf::Ref<pf::Object>(shows ? shows->context() : nullptr);
}

// No context is a normal case and gives null, but a context of the wrong type is an error and
// asserts.
ZuRoundContext* ZuGame::asRoundContext(pf::Object* context) {
    if (!context) return nullptr;
    auto* round = dynamic_cast<ZuRoundContext*>(context);
    ZU_ASSERT(round, "the game view's context %@ is no round context", context);
    return round;
}

ZuRoundContext* ZuGame::roundContext() const { return asRoundContext(currentContext()); }

// Returns a reference, so callers need no null test; a null script trips the assertion as well.
ZuRunningScript& ZuGame::asRunningScript(pf::Object* script) {
    auto* running = dynamic_cast<ZuRunningScript*>(script);
    ZU_ASSERT(running, "%@ is no script the game can run", script);
    return *running;
}

// Holds one context or none. The empty array spares callers a null test.
pf::Ref<pf::Array> ZuGame::contexts() const {
    pf::Ref<pf::Object> context = currentContext();
    return context ? pf::Array::of({context}) : pf::make<pf::Array>();
}

// Looks in the registry first and then reads one file named after the item: "lamp" leads to
// "lamp.zu" directly in the load folder.
ZuItem* ZuGame::getOrLoadItemWithName(const std::string& name) {
    if (ZuItem* item = itemWithName(name)) return item;
    if (!isPlainFileName(name)) {
        pf::log("Game: no item file is read for the name \"%s\": an item name is not a path", name);
        return nullptr;
    }
    const std::string path = pf::path::append(loadDirPath_, name + ".zu");
    // The path is noted before the file is read, so a failed file is not tried again, and a file
    // that asks for its own item while being parsed does not start a second reading.
    if (!itemFilesTried_.insert(path).second) return nullptr;  // told the first time
    if (!loadRecordedZuFile(path)) return nullptr;
    // A file may parse well and still declare other names, so the registry is asked again.
    ZuItem* item = itemWithName(name);
    if (!item) pf::log("Game: the item file %s does not declare the item %s", path, name);
    return item;
}

void ZuGame::loadZuFileWithPath(const std::string& path) { loadRecordedZuFile(path); }

bool ZuGame::loadRecordedZuFile(const std::string& path) {
    // A file that failed is not recorded, so waking a saved game does not read it again.
    if (!parseZuFileWithPathInternal(path)) return false;
    // With the load folder "/game", "/game/rooms/hall.zu" is recorded as "rooms/hall.zu", which
    // lets a save move to another folder. A path with no relative form is recorded as given, and
    // rereadParsedFiles refuses it if it is absolute.
    parsedZuFiles_->addObject(pf::str(pf::path::relativeTo(loadDirPath_, path).value_or(path)));
    return true;
}

bool ZuGame::parseZuFileWithPathInternal(const std::string& path) {
    // This text stands when no parser is set: the test below then stops before the call that could
    // replace it.
    std::string error = "no description-language parser in this program";
    // The parser gets the game itself and may run code that lets go of it, yet members are still
    // used afterwards.
    pf::Ref<ZuGame> keep(this);
    bool parsed = fileParser() && fileParser()(*this, path, error);
    if (!parsed) {
        pf::log("Parse Error: %@", pf::str(error));
        failedZuFiles_.push_back(path);
    }
    return parsed;
}

void ZuGame::executeScriptContext(pf::Object* script, pf::Object* context) {
    if (!script) {
        pf::log("Game: executeScript:context: was given no script; nothing runs");
        // An unknown name in executeScriptWithNameContext arrives here as null, so it is logged
        // and does not fail.
        return;
    }
    // The copy is what runs, so the registered script keeps its initial state and can be started
    // again while an earlier run goes on.
    pf::Ref<pf::Object> copy = script->copy();
    ZuRunningScript& running = asRunningScript(copy);
    pf::NotificationCenter::defaultCenter().addObserver(this, pf::sel("scriptTerminated:"), kZuScriptTerminated,
                                                        copy);
    // The copy is observed and held before it is activated: a script that ends during activation
    // announces it at once, and scriptTerminated must find it in the set.
    executingScripts_->addObject(copy);
    running.activateInContext(context);
}

void ZuGame::executeScriptWithNameContext(const std::string& name, pf::Object* context) {
    executeScriptContext(objectNamed(scriptsByName_, name), context);
}

void ZuGame::scriptTerminated(pf::Notification* notification) {
    pf::Object* script = notification ? notification->object() : nullptr;
    if (!script) return;  // removing for no sender would drop the registration for every sender
    // The set may hold the last reference to the script, so it is kept alive until the method
    // returns.
    pf::Ref<pf::Object> keep(script);
    pf::NotificationCenter::defaultCenter().removeObserver(this, kZuScriptTerminated, script);
    // Does nothing if the script was already taken out, so hearing of the same end twice does no
    // harm.
    executingScripts_->removeObject(script);
}

void ZuGame::executingScriptHasEnded(pf::Notification* notification) {
    // Takes the script out of the running set but, unlike scriptTerminated, leaves the
    // notification registration in place.
    if (notification && notification->object()) executingScripts_->removeObject(notification->object());
}

void ZuGame::describe(pf::ClassBuilder<ZuGame>& c) {
    // The field list does more than publish names: heldObjects follows the strong fields listed
    // here, and adjustEncodeKeyList removes keys by these names, so a renamed field must be
    // changed in both places. Members missing from the list, such as itemFilesTried_ and
    // failedZuFiles_, stay unknown to the runtime.
    c.field("userData", &ZuGame::userData_)
        .field("link", &ZuGame::link_)
        .field("pendingNotifications", &ZuGame::pendingNotifications_)
        .field("pendingSends", &ZuGame::pendingSends_)
        .field("executingScripts", &ZuGame::executingScripts_)
        .field("activeLastRound", &ZuGame::activeLastRound_)
        .field("previousTimestamp", &ZuGame::previousTimestamp_)
        .field("currentTime", &ZuGame::currentTime_)
        .field("loadDirPath", &ZuGame::loadDirPath_)
        .field("soundStore", &ZuGame::soundStore_)
        .field("view", &ZuGame::view_)
        .field("itemsByName", &ZuGame::itemsByName_)
        .field("conditionsByName", &ZuGame::conditionsByName_)
        .field("scriptsByName", &ZuGame::scriptsByName_)
        .field("camerasByName", &ZuGame::camerasByName_)
        .field("setsByName", &ZuGame::setsByName_)
        .field("dialogsByName", &ZuGame::dialogsByName_)
        .field("choicesByName", &ZuGame::choicesByName_)
        .field("aspectsByNameAndClass", &ZuGame::aspectsByNameAndClass_)
        .field("parsedZuFiles", &ZuGame::parsedZuFiles_)
        .field("mutableInstalledRules", &ZuGame::mutableInstalledRules_)
        .classOp("game", [](const pf::Class&) { return ZuGame::game(); })
        .classOp("adjustEncodeKeyList:", &ZuGame::adjustEncodeKeyList)
        .op("initWithUserData:", &ZuGame::initWithUserData)
        .op("reinit", &ZuGame::reinit)
        .op("awakeFromCoder", &ZuGame::awakeFromCoder)
        .op("start", &ZuGame::start)
        .op("pause", &ZuGame::pause)
        .op("resume", &ZuGame::resume)
        .op("stop", &ZuGame::stop)
        .op("itemWithName:", &ZuGame::itemWithName)
        .op("conditionWithName:", &ZuGame::conditionWithName)
        .op("setWithName:", &ZuGame::setWithName)
        // What the registries hold under the name, whatever its class; the typed lookups are C++ only.
        .fn("scriptWithName:", [](const ZuGame& g, std::string name) { return objectNamed(g.scriptsByName(), name); })
        .fn("cameraWithName:", [](const ZuGame& g, std::string name) { return objectNamed(g.camerasByName(), name); })
        .fn("dialogWithName:", [](const ZuGame& g, std::string name) { return objectNamed(g.dialogsByName(), name); })
        .fn("choiceWithName:", [](const ZuGame& g, std::string name) { return objectNamed(g.choicesByName(), name); })
        .op("removeItemWithName:", &ZuGame::removeItemWithName)
        .op("createAspectWithClass:name:", &ZuGame::createAspectWithClassName)
        .op("contexts", &ZuGame::contexts)
        .op("getOrLoadItemWithName:", &ZuGame::getOrLoadItemWithName)
        .op("loadZuFileWithPath:", &ZuGame::loadZuFileWithPath)
        .op("parseZuFileWithPathInternal:", &ZuGame::parseZuFileWithPathInternal)
        .op("executeScript:context:", &ZuGame::executeScriptContext)
        .op("executeScriptWithName:context:", &ZuGame::executeScriptWithNameContext)
        .op("scriptTerminated:", &ZuGame::scriptTerminated)
        .op("executingScriptHasEnded:", &ZuGame::executingScriptHasEnded)
        .op("installedRules", &ZuGame::installedRules)
        .op("display:", &ZuGame::display)
        .op("sendToReceiver:selector:withObject:afterDelay:", &ZuGame::sendToReceiverSelectorWithObjectAfterDelay)
        .op("sendToReceiver:selector:withObject:afterRounds:", &ZuGame::sendToReceiverSelectorWithObjectAfterRounds)
        .op("postNotification:afterRounds:", &ZuGame::postNotificationAfterRounds)
        .op("internalPostNotification:", &ZuGame::internalPostNotification)
        .op("addPendingNotification:", &ZuGame::addPendingNotification)
        .op("swapPendingNotifications", &ZuGame::swapPendingNotifications)
        .op("userData", &ZuGame::userData)
        .op("link", &ZuGame::link)
        .fn("pendingSends", [](const ZuGame& g) { return g.pendingSends().latestFirst(); })
        .op("executingScripts", &ZuGame::executingScripts)
        .op("activeLastRound", &ZuGame::activeLastRound)
        .op("previousTimestamp", &ZuGame::previousTimestamp)
        .op("currentTime", &ZuGame::currentTime)
        .op("loadDirPath", &ZuGame::loadDirPath)
        .op("setLoadDirPath:", &ZuGame::setLoadDirPath)
        .op("soundStore", &ZuGame::soundStore)
        .op("setSoundStore:", &ZuGame::setSoundStore)
        .op("view", &ZuGame::view)
        .op("setView:", &ZuGame::setView)
        .op("itemsByName", &ZuGame::itemsByName)
        .op("conditionsByName", &ZuGame::conditionsByName)
        .op("scriptsByName", &ZuGame::scriptsByName)
        .op("camerasByName", &ZuGame::camerasByName)
        .op("setsByName", &ZuGame::setsByName)
        .op("dialogsByName", &ZuGame::dialogsByName)
        .op("choicesByName", &ZuGame::choicesByName)
        .op("aspectsByNameAndClass", &ZuGame::aspectsByNameAndClass)
        .op("parsedZuFiles", &ZuGame::parsedZuFiles);
}

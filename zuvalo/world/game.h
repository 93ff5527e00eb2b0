#pragma once
// The one running game world: the game clock and the display link that drives the rounds, delayed
// sends and the pending-notification queue, the registries through which every named world object is
// found, on-demand loading of item files, the executing scripts and the rules installed on the game.
//
// Scripts, the game view (with its context) and the sound table are classes of other libraries. The
// game runs its scripts as ZuRunningScripts, asks its view for the context as a ZuPlayerView and
// rounds the context as a ZuRoundContext; the rest it reaches through their operations by name:
//   script:  copy, "isAlive", "awakeFromCoder"
//   view:    "awakeFromCoder", "removeFromSuperview"

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/display_link.h"
#include "platform/foundation/notification_center.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/world/rule_owner.h"
#include "zuvalo/world/item.h"
#include "zuvalo/world/item_set.h"
#include "zuvalo/world/player_view.h"
#include "zuvalo/world/round_context.h"
#include "zuvalo/world/running_script.h"
#include "zuvalo/world/send_queue.h"

class ZuCamera;
class ZuChoice;
class ZuDialog;
class ZuGame;
class ZuScript;

// Parses a description file and interprets each of its top-level declarations with the game as the
// interpreter's delegate. Answers false, with the parser's error, when the file cannot be read or parsed.
// The description language installs it; without one no file is read.
using ZuFileParser = std::function<bool(ZuGame& game, const std::string& path, std::string& error)>;

class ZuGame final : public ZuCodingReflective, public ZuRuleOwner {
    PF_OBJECT(ZuGame, ZuCodingReflective)
public:
    ZuGame() = default;
    ~ZuGame() override;

    // The current game: between start and stop, and while a decoded game is being woken.
    static ZuGame* game();
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    static void setFileParser(ZuFileParser parser);
    // Scripts act on the world objects that hold them: an item's rule runs a script that switches
    // the item, a choice's script disables the choice (item → rule aspect → rule → script → step →
    // item). An item or choice that leaves the game lets go of what leads back to it.
    static void discardWithGame(pf::Object* itemOrChoice);

    // Life cycle.
    void initWithUserData(pf::Dictionary* userData);
    // Makes what is never saved: the display link, the notification queue, the rule list, the scripts.
    void reinit();
    void initWithCoder(pf::Coder& coder) override;
    void awakeFromCoder() override;
    void start();
    void pause();
    void resume();
    void stop();
    // Lets go of the decoded differences not yet applied of every object it holds, and of what its
    // items and choices hold. A game being dropped is sent it first, since what it holds can hold
    // it back (a difference naming a delayed send to the game); dying, it does the same.
    void letGoOfHoldings();

    // Registries; lookups answer none for unknown names and never load anything.
    ZuItem* itemWithName(const std::string& name) const;
    ZuCondition* conditionWithName(const std::string& name) const;
    ZuItemSet* setWithName(const std::string& name) const;
    // Defined by the libraries of these classes (scripts: scripts, dialogs and choices; presentation:
    // cameras); none for a name whose entry is of another class. The operations of the same names
    // answer the entry whatever its class.
    ZuScript* scriptWithName(const std::string& name) const;
    ZuCamera* cameraWithName(const std::string& name) const;
    ZuDialog* dialogWithName(const std::string& name) const;
    ZuChoice* choiceWithName(const std::string& name) const;
    void removeItemWithName(const std::string& name);
    // The aspect of the class (named as written, else with the prefix "Zu") registered under
    // [class name, object name], made and registered when there is none.
    ZuAspect* createAspectWithClassName(const std::string& className, pf::String* name);
    // The view's current context in a list, or an empty list.
    pf::Ref<pf::Array> contexts() const;
    // The view's current context as the round sees it; none without one. A context that is no
    // ZuRoundContext is a broken contract.
    ZuRoundContext* roundContext() const;

    // On-demand loading from the load folder: "<loadDirPath>/<name>.zu". An item file is read at
    // most once: asking for an item its file (read, or failed, before) does not declare answers none
    // without reading it again, logging the file and the item the first time.
    ZuItem* getOrLoadItemWithName(const std::string& name);
    void loadZuFileWithPath(const std::string& path);
    bool parseZuFileWithPathInternal(const std::string& path);

    // Runs a copy of the script template in the context; a copy that is no ZuRunningScript is a
    // broken contract.
    void executeScriptContext(pf::Object* script, pf::Object* context);
    void executeScriptWithNameContext(const std::string& name, pf::Object* context);
    void scriptTerminated(pf::Notification* notification);
    void executingScriptHasEnded(pf::Notification* notification);

    // Rules installed on the game, oldest first. The rules library defines these and adds them as
    // operations.
    void _installRule(ZuRule* rule) override;
    void _uninstallRule(ZuRule* rule) override;
    pf::MutableArray* installedRules() const { return mutableInstalledRules_.get(); }

    // The round, called by the display link.
    void display(pf::Object* link);
    void sendToReceiverSelectorWithObjectAfterDelay(pf::Object* receiver, pf::Sel selector, pf::Object* object,
                                                    double delay);
    // Performed among the delayed sends of the (rounds + 1)-th round after the request.
    void sendToReceiverSelectorWithObjectAfterRounds(pf::Object* receiver, pf::Sel selector, pf::Object* object,
                                                     int rounds);
    void postNotificationAfterRounds(pf::Notification* notification, int rounds);
    void internalPostNotification(pf::Notification* notification);
    // Queues a notification for the next round, under the game's lock.
    void addPendingNotification(pf::Notification* notification);
    pf::Ref<pf::MutableArray> swapPendingNotifications();

    pf::MutableDictionary* userData() const { return userData_.get(); }
    pf::DisplayLink* link() const { return link_.get(); }
    const ZuSendQueue& pendingSends() const { return pendingSends_; }
    pf::Set* executingScripts() const { return executingScripts_.get(); }
    pf::Set* activeLastRound() const { return activeLastRound_.get(); }
    double previousTimestamp() const { return previousTimestamp_; }
    double currentTime() const { return currentTime_; }
    const std::string& loadDirPath() const { return loadDirPath_; }
    void setLoadDirPath(const std::string& path) { loadDirPath_ = path; }
    pf::Object* soundStore() const { return soundStore_.get(); }
    void setSoundStore(pf::Object* store) { soundStore_ = store; }
    pf::Object* view() const { return view_.get(); }
    void setView(pf::Object* view) { view_ = view; }
    pf::MutableDictionary* itemsByName() const { return itemsByName_.get(); }
    pf::MutableDictionary* conditionsByName() const { return conditionsByName_.get(); }
    pf::MutableDictionary* scriptsByName() const { return scriptsByName_.get(); }
    pf::MutableDictionary* camerasByName() const { return camerasByName_.get(); }
    pf::MutableDictionary* setsByName() const { return setsByName_.get(); }
    pf::MutableDictionary* dialogsByName() const { return dialogsByName_.get(); }
    pf::MutableDictionary* choicesByName() const { return choicesByName_.get(); }
    pf::MutableDictionary* aspectsByNameAndClass() const { return aspectsByNameAndClass_.get(); }
    // Relative to loadDirPath, in load order.
    pf::MutableArray* parsedZuFiles() const { return parsedZuFiles_.get(); }
    // The top-level declarations (by file, line and place) interpreted into this game: a file read
    // again applies only those it has not applied. The description language keeps it.
    std::set<std::string>& interpretedDeclarations() { return interpretedDeclarations_; }
    // The description files that did not load, in order; each was reported when it failed.
    const std::vector<std::string>& failedZuFiles() const { return failedZuFiles_; }

private:
    // The context of a view that is a ZuPlayerView, or none.
    pf::Ref<pf::Object> currentContext() const;
    static ZuRoundContext* asRoundContext(pf::Object* context);
    static ZuRunningScript& asRunningScript(pf::Object* script);
    // The round context's music, or none (also for a context of another kind).
    ZuMusicPlayer* music() const;
    void performDueSends();
    void postPendingNotifications();
    pf::Ref<pf::Set> updateActiveItems(ZuRoundContext* context);
    void tickExecutingScripts(ZuRoundContext* context);
    // A save that lacks a registry or list wakes with an empty one.
    void fillMissingCollections();
    // Every saved running script is a ZuRunningScript and runs in a context that answers the
    // required operations (or in none); the items active in the last round are items.
    void checkExecutingScripts() const;
    void checkActiveStates() const;
    void checkScriptsHoldTheirItems() const;
    void rereadParsedFiles();
    // loadZuFileWithPath: YES when the file was read and recorded.
    bool loadRecordedZuFile(const std::string& path);
    void dropEndedScripts();
    void wakeRegistries();
    static void setCurrentGame(ZuGame* game);
    // What it holds: through strong fields, collections and decoded differences not yet applied.
    std::vector<pf::Ref<pf::Object>> heldObjects() const;

    pf::Ref<pf::MutableDictionary> userData_;
    pf::Ref<pf::DisplayLink> link_;
    pf::Ref<pf::MutableArray> pendingNotifications_;
    ZuSendQueue pendingSends_;
    pf::Ref<pf::Set> executingScripts_;
    pf::Ref<pf::Set> activeLastRound_;
    pf::Ref<pf::Set> cachedSpareActiveSet_;  // the set of two rounds ago, being refilled for the next round
    double previousTimestamp_ = 0;
    double currentTime_ = 0;
    std::string loadDirPath_;
    pf::Ref<pf::Object> soundStore_;
    pf::Ref<pf::Object> view_;
    pf::Ref<pf::MutableDictionary> itemsByName_;
    pf::Ref<pf::MutableDictionary> conditionsByName_;
    pf::Ref<pf::MutableDictionary> scriptsByName_;
    pf::Ref<pf::MutableDictionary> camerasByName_;
    pf::Ref<pf::MutableDictionary> setsByName_;
    pf::Ref<pf::MutableDictionary> dialogsByName_;
    pf::Ref<pf::MutableDictionary> choicesByName_;
    pf::Ref<pf::MutableDictionary> aspectsByNameAndClass_;
    pf::Ref<pf::MutableArray> parsedZuFiles_;
    pf::Ref<pf::MutableArray> mutableInstalledRules_;
    std::set<std::string> interpretedDeclarations_;
    std::set<std::string> itemFilesTried_;  // item files read or failed, with the names asked of them
    std::vector<std::string> failedZuFiles_;
    std::vector<pf::Weak<ZuDiffCoding>> wokenWithDifferences_;  // while it wakes, those that had differences
    std::mutex pendingNotificationsLock_;
    static void describe(pf::ClassBuilder<ZuGame>& c);
};

// The class a description file names by the word: the class of that name, else of "Zu" + word;
// none when neither is registered.
pf::Class* zuClassForWord(const std::string& word);

// The registry's entry under the name as a T; none for no entry or one of another class.
template <class T>
T* zuRegisteredAs(const pf::MutableDictionary* registry, const std::string& name) {
    return registry ? pf::as<T>(registry->objectForKey(name)) : nullptr;
}

// Operations that a running script's context must answer, added by the libraries whose steps send
// them; a saved script whose context does not answer one is refused when the game wakes.
void zuRequireScriptContextOperations(std::initializer_list<const char*> operations);

// Registers the classes of the world, its rules and its behaviours, and the operations of world
// classes that the rules and behaviours define. Defined by the rules library.
void zuRegisterWorldClasses(pf::ClassRegistry& registry);

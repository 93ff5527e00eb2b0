#pragma once
// The earlier generation's game: the game clock and the display link that drives the rounds, the
// pending platform notifications (input events) posted each round, the running behaviours that need
// time, the registries of named items, puzzles, scripts, sets and dialogs, on-demand loading of item
// files, and the rules installed on the game.
//
// The game makes its view, a ZuGameUIView, and reaches its context through the view's operation
// "context". Description files reach the game through its factory operations "createItemWithName:stack:",
// "createPuzzleWithName:stack:", "createPuzzleCompositeWithName:stack:",
// "lookupItemWithName:stack:", "lookupPuzzleWithName:stack:" and "colorByName:"; other libraries add
// theirs to the class by extension. "createInventoryItemWithName:stack:" makes a ZuInventoryItem.

#include <functional>
#include <string>

#include "apps/demo/engine/item.h"
#include "platform/foundation/display_link.h"
#include "platform/foundation/notification_center.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuActiveBehavior;
class ZuContext;
class ZuPuzzle;
class ZuRule;

// Reads a description file into the current game. Answers false, with a message naming the file
// and line, when it cannot. The Demo's parser installs it; without one no file is read.
using ZuFileParser = std::function<bool(const std::string& path, std::string& error)>;

class ZuGame final : public ZuCodingReflective {
    PF_OBJECT(ZuGame, ZuCodingReflective)
public:
    static constexpr double kMaxRoundStep = 0.1;

    ZuGame() = default;
    ~ZuGame() override;

    // The started game, or none.
    static ZuGame* game();
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    static void setFileParser(ZuFileParser parser);

    // Life cycle.
    void init();
    // Values read from the archive pass the setters' refusals (refusal.h).
    void initWithCoder(pf::Coder& coder) override;
    void awakeFromCoder() override;
    void start();
    void stop();
    void pause();
    void resume();

    // Registries; lookups answer none for unknown names and load nothing.
    ZuItem* itemWithName(const std::string& name) const;
    ZuPuzzle* puzzleWithName(const std::string& name) const;
    // Files a named item; fails when another item has the name.
    void registerItem(ZuItem* item);
    void registerPuzzle(ZuPuzzle* puzzle);
    // The item of that name, read from "<loadDirPath>/<name>.zu" when not yet known. Fails, naming
    // the file, when the file cannot be read or does not declare the item.
    ZuItem* getOrLoadItemWithName(const std::string& name);
    // Wakes every registered item that has not woken from its description yet, children first.
    void awakeNewItemsFromZu();

    // Description-file factories: a named object is made on its first mention and found after it.
    pf::Ref<ZuItem> createItemWithNameStack(pf::String* name, pf::MutableArray* stack);
    pf::Ref<ZuItem> createInventoryItemWithNameStack(pf::String* name, pf::MutableArray* stack);
    pf::Ref<ZuPuzzle> createPuzzleWithNameStack(pf::String* name, pf::MutableArray* stack);
    pf::Ref<ZuPuzzle> createPuzzleCompositeWithNameStack(pf::String* name, pf::MutableArray* stack);
    ZuItem* lookupItemWithNameStack(pf::String* name, pf::MutableArray* stack);
    ZuPuzzle* lookupPuzzleWithNameStack(pf::String* name, pf::MutableArray* stack);
    // A named colour, or a failure naming the unknown one.
    pf::Ref<pf::Color> colorByName(pf::String* name) const;

    // Whether the view's context shows the item (its room or inventory, or anything in them).
    bool isBeingViewedInSomeContext(const ZuItem* item) const;
    // The view's context, or none.
    pf::Ref<ZuContext> context() const;

    // Running behaviours that receive ongoingTick: every round until they finish.
    void addOngoingActiveBehavior(ZuActiveBehavior* behavior);
    void removeOngoingActiveBehavior(ZuActiveBehavior* behavior);
    bool hasOngoingActiveBehavior(const ZuActiveBehavior* behavior) const;

    // Rules installed on the game, oldest first; offered an event after every item rule.
    pf::MutableArray* installedRules() const { return mutableInstalledRules_.get(); }
    void installRule(ZuRule* rule);
    void uninstallRule(ZuRule* rule);

    // The round, called by the display link: the clock advances by the time since the last round
    // (at most kMaxRoundStep), the pending notifications are posted in order, the running behaviours
    // tick, then the context ticks.
    void display(pf::Object* link);
    // Queues a platform notification for the next round.
    void addPendingNotification(pf::Notification* notification);

    pf::DisplayLink* link() const { return link_.get(); }
    double currentTime() const { return currentTime_; }
    double previousTimestamp() const { return previousTimestamp_; }
    bool debugMode() const { return debugMode_; }
    void setDebugMode(bool on) { debugMode_ = on; }
    const std::string& loadDirPath() const { return loadDirPath_; }
    void setLoadDirPath(const std::string& path) { loadDirPath_ = path; }
    pf::Object* view() const { return view_.get(); }
    void setView(pf::Object* view) { view_ = view; }
    pf::MutableDictionary* itemsByName() const { return itemsByName_.get(); }
    pf::MutableDictionary* puzzlesByName() const { return puzzlesByName_.get(); }
    pf::MutableDictionary* scriptsByName() const { return scriptsByName_.get(); }
    pf::MutableDictionary* setsByName() const { return setsByName_.get(); }
    pf::MutableDictionary* dialogsByName() const { return dialogsByName_.get(); }
    pf::Set* ongoingActiveBehaviors() const { return ongoingActiveBehaviors_.get(); }
    pf::Set* executingScripts() const { return executingScripts_.get(); }

private:
    // What is never saved: the display link.
    void makeLink();
    void awakeTreeFromZu(ZuItem* item);
    template <class T>
    pf::Ref<T> createNamed(pf::MutableDictionary* registry, pf::String* name, pf::MutableArray* stack);
    static void setCurrentGame(ZuGame* game);

    pf::Ref<pf::DisplayLink> link_;
    pf::Ref<pf::MutableArray> pendingNotifications_;
    pf::Ref<pf::Set> executingScripts_;
    pf::Ref<pf::Set> ongoingActiveBehaviors_;
    bool debugMode_ = false;
    double previousTimestamp_ = 0;
    double currentTime_ = 0;
    std::string loadDirPath_;
    pf::Ref<pf::Object> view_;
    pf::Ref<pf::Set> awokenFromZuItems_;
    pf::Ref<pf::MutableDictionary> itemsByName_;
    pf::Ref<pf::MutableDictionary> puzzlesByName_;
    pf::Ref<pf::MutableDictionary> scriptsByName_;
    pf::Ref<pf::MutableDictionary> setsByName_;
    pf::Ref<pf::MutableDictionary> dialogsByName_;
    pf::Ref<pf::MutableArray> mutableInstalledRules_;
    static void describe(pf::ClassBuilder<ZuGame>& c);
};

}  // namespace demo

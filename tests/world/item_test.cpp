// Items and their aspect chains, change stamps, localised names, item states and item sets.

#include <unistd.h>

#include <filesystem>

#include "platform/foundation/files.h"
#include "platform/runtime/builder.h"
#include "tests/support/world_test.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/world/state_aspect.h"

// Takes itself out of its item's chain when it ticks.
class LeavingAspect final : public ZuAspect {
    PF_OBJECT(LeavingAspect, ZuAspect)
public:
    LeavingAspect() = default;
    // The removal happens while the item is still walking its chain, so the walk must already know
    // its next aspect, or find it again, to reach the older ones.
    void tick(double) override {
        trace().push_back("tick leaving");
        removeFromItem();
    }
};
PF_DEFINE_CLASS(LeavingAspect)

class NamedAspect final : public ZuAspect {
    PF_OBJECT(NamedAspect, ZuAspect)
public:
    NamedAspect() = default;
    explicit NamedAspect(std::string n) : label(std::move(n)) {}
    void tick(double) override { trace().push_back("tick " + label); }
    std::string label;
};
PF_DEFINE_CLASS(NamedAspect)

namespace {

// Hands back an aspect that has been through both steps of its creation, make and then init, and
// is in no chain yet. The returned reference keeps it alive until an item takes it.
template <class T, class... Args>
pf::Ref<T> freshAspect(Args&&... args) {
    auto a = pf::make<T>(std::forward<Args>(args)...);
    a->init();
    return a;
}

// Works on an item without a state aspect too, because State() makes one on first use. The new
// state becomes current if it is the first; later ones need changeToItemStateWithName.
void addState(ZuItem* item, const char* name) {
    auto state = pf::make<ZuItemState>();
    state->init();
    state->setName(pf::str(name));
    item->State()->addItemState(state);
}

class ItemTest : public WorldTest {
protected:
    // The game is running before each test body, so aspects made at the start of a test carry the
    // stamp 1.0, the clock's starting value.
    void SetUp() override {
        WorldTest::SetUp();
        startGame();
    }
};

TEST_F(ItemTest, AddingAnAspectChecksClassesAndLinks) {
    ZuItem* door = makeItem("door");
    door->addAspect(freshAspect<TestTraceAspect>());
    // A different object of the same class, so the refusal rests on the class and not on the
    // object being in the chain already.
    auto same = freshAspect<TestTraceAspect>();
    EXPECT_THROW(door->addAspect(same), pf::Failure);
    // The order of adding matters: a plain ZuAspect is refused after its subclass, while the next
    // test adds the two the other way round and both stay.
    EXPECT_THROW(door->addAspect(freshAspect<ZuAspect>()), pf::Failure) << "a superclass of an aspect it has";
    EXPECT_THROW(door->addAspect(nullptr), pf::Failure);

    ZuItem* lamp = makeItem("lamp");
    EXPECT_THROW(lamp->addAspect(door->aspect<TestTraceAspect>()), pf::Failure) << "already in another chain";
    // Lamp's chain is empty here, so the refusal can come only from the successor the new aspect
    // brings along. An aspect has to arrive without a next link.
    auto linked = freshAspect<ZuAspect>();
    linked->setNext(freshAspect<ZuAspect>());
    EXPECT_THROW(lamp->addAspect(linked), pf::Failure);
    // The refused calls left door's chain as it was: the first trace aspect is still its one
    // member.
    EXPECT_EQ(door->countAspects(), 1);
}

TEST_F(ItemTest, ASubclassAspectJoinsAndIsFoundFirstForItsSuperclass) {
    ZuItem* door = makeItem("door");
    auto base = freshAspect<ZuAspect>();
    door->addAspect(base);
    auto sub = freshAspect<TestTraceAspect>();
    door->addAspect(sub);
    // Both aspects match ZuAspect. New aspects go to the front, so the chain is sub, then base,
    // and a search from the front meets sub first.
    EXPECT_EQ(door->aspectForClass(ZuAspect::staticClass()), sub.get());
    EXPECT_EQ(door->countAspects(), 2);
    EXPECT_EQ(door->firstAspect(), sub.get());
    EXPECT_EQ(sub->item(), door);
}

TEST_F(ItemTest, CoreAspectsAreMadeOnceThroughTheGamesRegistry) {
    ZuItem* door = makeItem("door");
    // Registers a state aspect under the item's name before anyone asks the item for it. The cast
    // relies on the registry mapping "StateAspect" to ZuStateAspect.
    ZuStateAspect* declared = static_cast<ZuStateAspect*>(game->createAspectWithClassName("StateAspect", door->name()));
    // The first call makes the behaviour aspect and puts it at the front; the second call below
    // returns the same object.
    ZuBehaviorAspect* behaviour = door->Behavior();
    EXPECT_EQ(door->firstAspect(), behaviour);
    EXPECT_EQ(door->Behavior(), behaviour);
    EXPECT_EQ(door->State(), declared) << "the registered aspect of the item's name is the item's";
    // One behaviour aspect and the declared state aspect: neither the repeated Behavior() nor
    // State() added another.
    EXPECT_EQ(door->countAspects(), 2);
    EXPECT_EQ(behaviour->nameText(), "door");
    EXPECT_THROW(door->Position(), pf::Failure) << "no position aspect class in this program";
}

TEST_F(ItemTest, TickReachesEveryAspectOnceNewestFirstEvenWhenOneLeaves) {
    ZuItem* door = makeItem("door");
    // Adding at the front turns this order round: the chain becomes trace, leaving, oldest. The
    // trace aspect logs its item's name, hence "tick door" comes first.
    door->addAspect(freshAspect<NamedAspect>("oldest"));
    door->addAspect(freshAspect<LeavingAspect>());
    door->addAspect(freshAspect<TestTraceAspect>());
    door->tick(2.0);
    EXPECT_EQ(trace(), (std::vector<std::string>{"tick door", "tick leaving", "tick oldest"}));
    EXPECT_EQ(door->countAspects(), 2);
    trace().clear();
    // The selector goes to both aspects still in the chain, but only the trace aspect records it.
    // The aspect that left is not reached.
    door->makeAspectsPerformSelector(pf::sel("didBecomeActive"));
    EXPECT_EQ(trace(), std::vector<std::string>{"enter door"});
}

TEST_F(ItemTest, ChangeStampsAreGameTimesAndObservedOnce) {
    auto observed = freshAspect<ZuAspect>();
    EXPECT_DOUBLE_EQ(observed->lastChange(), 1.0);
    // The observer keeps its own last seen stamp. A stamp of 1.0 against 0 counts as a change and
    // is copied into seen, so asking again at once yields null.
    double seen = 0;
    EXPECT_EQ(ifChangedFunc(observed, seen), observed.get());
    EXPECT_DOUBLE_EQ(seen, 1.0);
    EXPECT_EQ(ifChangedFunc(observed, seen), nullptr);
    observed->setDirty();  // the same game time: not a change for the observer
    EXPECT_EQ(ifChangedFunc(observed, seen), nullptr);
    // Moves the clock from 1.0 to 1.1. Without a round in between, setDirty would write the stamp
    // the observer has already seen.
    runRound();
    observed->setDirty();
    EXPECT_EQ(ifChangedFunc(observed, seen), observed.get());
    EXPECT_DOUBLE_EQ(seen, game->currentTime());
    EXPECT_EQ(ifChangedFunc(nullptr, seen), nullptr);

    game->stop();
    EXPECT_DOUBLE_EQ(freshAspect<ZuAspect>()->lastChange(), 0.0) << "made while no game is current";
}

TEST_F(ItemTest, LeavingTheViewStampsAspectsThatKeepTheBaseHook) {
    ZuItem* door = makeItem("door");
    auto plain = freshAspect<ZuAspect>();
    door->addAspect(plain);
    // The aspect was stamped 1.0 when made, so the clock has to move to 1.1 first; otherwise the
    // check would hold even if the hook stamped nothing.
    runRound();
    door->didBecomeInactive();
    EXPECT_DOUBLE_EQ(plain->lastChange(), game->currentTime());
}

TEST_F(ItemTest, DescriptionsNameTheItemOrItsAddress) {
    ZuItem* door = makeItem("door");
    EXPECT_EQ(door->description(), pf::format("[Item door:%03x]", zuIdentityTag(door)));
    // Made without a name, so the description has nothing but the object's address to tell it
    // apart. A named item shows a short tag of at least three hex digits instead.
    auto unnamed = pf::make<ZuItem>();
    EXPECT_EQ(unnamed->description(), pf::format("[Item %p]", static_cast<const void*>(unnamed.get())));
    auto aspect = freshAspect<TestTraceAspect>();
    door->addAspect(aspect);
    EXPECT_EQ(aspect->description(), pf::format("TestTraceAspect(%@):%03x", door, zuIdentityTag(aspect.get())));
}

TEST_F(ItemTest, LocalisedNamesTryTheStateThenTheNameThenFallBack) {
    // The process id keeps test processes running at the same time out of each other's tables.
    auto folder = std::filesystem::temp_directory_path() / ("zu-item-tables-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(pf::files::writeFileAtomically((folder / "ItemMonikers.json").string(),
                                               R"({"door.open": "open door", "door": "the door", "lamp": "old lamp"})"));
    ASSERT_TRUE(pf::files::writeFileAtomically((folder / "ItemDescriptions.json").string(),
                                               R"({"door": "A wooden door.", "lamp.lit": "The lamp glows."})"));
    // The main bundle is shared by the whole process, so its path is kept here and put back before
    // the folder is deleted.
    std::string before = pf::Bundle::main().resourcePath();
    pf::Bundle::main().setResourcePath(folder.string());

    struct Case {
        const char* item;
        const char* state;  // none: the item has no states
        const char* moniker;
        const char* description;
    };
    // For door in "shut" there is no "door.shut", so the key "door" gives "the door". For lamp in
    // "out" the descriptions have neither "lamp.out" nor "lamp", so the description falls back to
    // the moniker "old lamp". Box is in no table and shows its name.
    const Case cases[] = {
        {"door", "open", "open door", "A wooden door."},
        {"door", "shut", "the door", "A wooden door."},
        {"lamp", "lit", "old lamp", "The lamp glows."},
        {"lamp", "out", "old lamp", "old lamp"},
        {"box", "shut", "box", "box"},
        {"chest", nullptr, "chest", "chest"},
    };
    for (const Case& c : cases) {
        // Two rows share an item, so the second finds the one made by the first and adds another
        // state to it. That state is not current by itself, which is why the change below is
        // needed.
        ZuItem* item = game->itemWithName(c.item) ? game->itemWithName(c.item) : makeItem(c.item);
        if (c.state) {
            addState(item, c.state);
            item->State()->changeToItemStateWithName(pf::str(c.state));
        }
        EXPECT_EQ(item->localizedMoniker(), c.moniker) << c.item << "." << (c.state ? c.state : "");
        EXPECT_EQ(item->localizedDescription(), c.description) << c.item << "." << (c.state ? c.state : "");
    }
    pf::Bundle::main().setResourcePath(before);
    std::filesystem::remove_all(folder);
}

TEST_F(ItemTest, AnAspectNestsInOneItemOnly) {
    ZuItem* door = makeItem("door");
    ZuItem* lamp = makeItem("lamp");
    auto aspect = freshAspect<TestTraceAspect>();
    // For an aspect, nesting in an item means joining that item's chain, as the count below shows.
    aspect->setNestedIn(door);
    EXPECT_EQ(aspect->nestedIn(), door);
    aspect->setNestedIn(door);  // already there: nothing happens
    EXPECT_EQ(door->countAspects(), 1);
    // Unlike an item, an aspect does not move by being nested elsewhere; it must leave its item
    // first. Removal clears both sides, the aspect's item and the chain's entry.
    EXPECT_THROW(aspect->setNestedIn(lamp), pf::Failure);
    aspect->removeFromItem();
    EXPECT_EQ(aspect->item(), nullptr);
    EXPECT_EQ(door->countAspects(), 0);
}

TEST_F(ItemTest, NestingMovesAnItemBetweenContainers) {
    ZuItem* hall = makeItem("hall");
    ZuItem* cellar = makeItem("cellar");
    ZuItem* key = makeItem("key");
    nest(key, hall);
    EXPECT_EQ(key->nestedIn(), hall);
    // No un-nesting comes before this: the move itself has to take the key out of hall's
    // container, or two containers would hold it.
    nest(key, cellar);
    EXPECT_EQ(key->nestedIn(), cellar);
    EXPECT_EQ(hall->aspect<TestContainerAspect>()->items->count(), 0u);
    key->setNestedIn(nullptr);
    EXPECT_EQ(key->nestedIn(), nullptr);
}

TEST_F(ItemTest, TheFirstStateAddedIsCurrentAndAStateOfTheSameNameReplacesIt) {
    ZuItem* door = makeItem("door");
    EXPECT_EQ(door->State()->current(), nullptr);
    addState(door, "shut");
    // A second state does not take over: "shut" stays current until a change is asked for.
    addState(door, "open");
    EXPECT_EQ(door->State()->currentName()->str(), "shut");
    auto replacement = pf::make<ZuItemState>();
    replacement->init();
    replacement->setName(pf::str("open"));
    door->State()->addItemState(replacement);
    EXPECT_EQ(door->State()->itemStateWithName("open"), replacement.get());
    // Still two, "shut" and the new "open": names are unique within an item, and the later object
    // wins.
    EXPECT_EQ(door->State()->itemStates()->count(), 2u);
    EXPECT_EQ(replacement->soundKey()->str(), "normal");
}

TEST_F(ItemTest, ChangingToAnUnknownStateLeavesNoCurrentStateAndStampsTheAspect) {
    ZuItem* door = makeItem("door");
    addState(door, "shut");
    // Separates the stamp of the change, 1.1, from the earlier stamp of 1.0.
    runRound();
    // An unknown name is not refused and does not keep "shut"; callers must expect current() to be
    // null afterwards.
    door->State()->changeToItemStateWithName(pf::str("ajar"));
    EXPECT_EQ(door->State()->current(), nullptr);
    EXPECT_DOUBLE_EQ(door->State()->lastChange(), game->currentTime());
}

TEST_F(ItemTest, AnItemSetHoldsEachItemOnce) {
    ZuItem* door = makeItem("door");
    ZuItem* lamp = makeItem("lamp");
    auto set = pf::make<ZuItemSet>();
    set->init();
    set->addItemsObject(door);
    set->addItemsObject(door);
    EXPECT_EQ(set->items()->count(), 1u);
    // Removing an item that is not in the set is allowed and leaves door where it is.
    set->removeItemsObject(lamp);
    EXPECT_TRUE(set->containsItem(door));
    EXPECT_FALSE(set->containsItem(lamp));
    set->removeItemsObject(door);
    EXPECT_EQ(set->items()->count(), 0u);
}

}  // namespace

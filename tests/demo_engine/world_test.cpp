// The game's registries and factories, on-demand loading of item files, puzzles with their rules,
// the inventory's grid, and the round trip of a running world through the keyed archive.

#include <gtest/gtest.h>

#include "apps/demo/engine/bitmap_sprite.h"
#include "apps/demo/engine/inventory_item.h"
#include "apps/demo/engine/path_finder.h"
#include "apps/demo/engine/timed_behaviors.h"
#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/walk_rule.h"
#include "platform/foundation/notification_center.h"
#include "platform/graphics/transform.h"
#include "tests/demo_engine/demo_support.h"
#include "zuvalo/foundation/coding_archive.h"

namespace demo_test {
namespace {

using demo::ZuItem;

// Runs the game's parts together: items taken into an inventory, puzzles installing rules, item
// files loaded by name, a world archived and restored, refused values, and the clock. Most tests
// stand on DemoWorld, whose SetUp must run before a fixture adds its own objects. The inventory
// fixture adds a grid and five items; the loading fixture replaces the game's parser with a
// function that builds items in code, and has to take it out again. Failures are compared as text,
// where "no failure" means that the call went through.
class DemoInventory : public DemoWorld {
protected:
    void SetUp() override {
        DemoWorld::SetUp();
        inventory = pf::make<demo::ZuInventoryItem>();
        inventory->initWithName(pf::str("pockets"));
        inventory->setGridOffset({10, 20});
        // Squares are 40 by 30 from (10, 20), three to a column. Index i lies in column i / 3 and
        // row i % 3, so index 4 is column 1, row 1: (10 + 40, 20 + 30) = (50, 50).
        inventory->setGridSize({40, 30});
        inventory->setGridHeight(3);
        auto state = pf::make<demo::ZuItemState>();
        state->initWithName(pf::str("default"));
        inventory->addItemState(state);
        inventory->addSprite(RectSprite::make("default", {{0, 0}, {200, 200}}));
        inventory->awakeFromZu();
        for (const char* name : {"a", "b", "c", "d", "e"}) {
            // The items start at (300, 300), which is no square's corner, so a matching position
            // later can only have come from the inventory.
            pf::Ref<ZuItem> thing = makeItem(name, {{0, 0}, {5, 5}}, {300, 300});
            thing->awakeFromZu();
            things.push_back(thing);
        }
    }
    // Reads the index back from where the item really stands, not from the order in which it was
    // added.
    int indexOf(const ZuItem& item) const { return inventory->indexForGridPosition(item.position()); }
    pf::Ref<demo::ZuInventoryItem> inventory;
    std::vector<pf::Ref<ZuItem>> things;
};

TEST_F(DemoInventory, FillsColumnByColumnAndClosesGapsWhenAnItemLeaves) {
    // The position passed in is far from any square used here and is ignored: the inventory picks
    // the next free square itself.
    for (const auto& thing : things) inventory->addContainedItemAtPosition(thing, {999, 999});
    for (int i = 0; i < 5; ++i) {
        pf::Point square = inventory->gridPositionAtIndex(i);
        EXPECT_EQ(things[i]->position().x, square.x) << i;
        EXPECT_EQ(things[i]->position().y, square.y) << i;
        // The layer has to move along with the item, or the picture would stay where the item came
        // from.
        EXPECT_EQ(things[i]->layer()->position().x, square.x) << i;
    }
    EXPECT_EQ(inventory->gridPositionAtIndex(4).x, 50) << "the second column";
    EXPECT_EQ(inventory->gridPositionAtIndex(4).y, 50);
    // Taking out index 1 moves the items behind it up by one, so 2, 3 and 4 become 1, 2 and 3, and
    // index 4 is free for the item when it returns.
    inventory->removeContainedItem(things[1]);
    EXPECT_EQ(indexOf(*things[0]), 0);
    EXPECT_EQ(indexOf(*things[2]), 1);
    EXPECT_EQ(indexOf(*things[3]), 2);
    EXPECT_EQ(indexOf(*things[4]), 3);
    EXPECT_EQ(things[1]->containerItem(), nullptr);
    inventory->addContainedItemAtPosition(things[1], {0, 0});
    EXPECT_EQ(indexOf(*things[1]), 4) << "the first free square";
}

TEST_F(DemoInventory, AScaledItemTakenIntoAnInventoryOnShowStaysUnscaled) {
    auto context = pf::make<demo::ZuContext>();
    context->initWithPlayer(nullptr);
    view()->changeToContext(context);
    // The inventory is put on show before the item is taken in, with a context that has no player.
    context->changeToInventory(inventory);
    things[0]->setIsScaled(true);
    // Half size, as if the item had been scaled in a room. Taking it in must set the scale back to
    // 1, although the item is still marked as scaled.
    things[0]->layer()->setTransform(pf::makeScale(0.5f, 0.5f, 1));
    EXPECT_EQ(failureOf([&] { inventory->addContainedItemAtPosition(things[0], {0, 0}); }), "no failure");
    EXPECT_EQ(things[0]->layer()->transform().m11, 1.0f);
    EXPECT_EQ(indexOf(*things[0]), 0);
}

TEST_F(DemoInventory, GridIndexAndPositionAreInverse) {
    // With three rows, 40 indices fill thirteen columns and start a fourteenth, so the column
    // arithmetic is tested well past the first few squares.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(inventory->indexForGridPosition(inventory->gridPositionAtIndex(i)), i);
    EXPECT_EQ(failureOf([&] { inventory->setGridHeight(0); }), "gridHeight must be greater than 0, not 0");
    EXPECT_EQ(failureOf([&] { inventory->setGridSize({0, 30}); }), "gridSize.width must be greater than 0, not 0");
    // The refused height of 0 has not replaced the 3 from the fixture.
    EXPECT_EQ(inventory->gridHeight(), 3);
    pf::Ref<ZuItem> shelf = makeItem("shelf");
    // An item has one container at a time. Taking it from another holder without removing it first
    // is refused instead of moving it silently.
    shelf->addContainedItemDuringParse(things[0]);
    EXPECT_EQ(failureOf([&] { inventory->addContainedItemAtPosition(things[0], {0, 0}); }), "Already contained");
}

TEST_F(DemoWorld, PuzzlesActivateTheirRulesAndAreSolvedWithTheirChildren) {
    pf::Ref<ZuItem> box = makeItem("box");
    auto root = pf::make<demo::ZuPuzzleComposite>();
    root->initWithName(pf::str("root"));
    auto first = pf::make<demo::ZuPuzzle>();
    first->initWithName(pf::str("first"));
    auto second = pf::make<demo::ZuPuzzle>();
    second->initWithName(pf::str("second"));
    root->addChild(first);
    root->addChild(second);
    auto onBox = RecordingRule::answering({"poke"}, true);
    // A rule that names items is installed on those items when its puzzle is activated; the walk
    // rule below names none.
    onBox->setInstallOn(pf::Array::of({box}));
    first->addRule(onBox);
    auto walk = pf::make<demo::ZuWalkRule>();
    root->addRule(walk);
    std::vector<std::string> posted;
    // The observer is just a handle for signing off. The callbacks write to the local list by
    // reference, so they must be removed before the test returns, which its last line does.
    auto observer = pf::make<pf::Object>();
    for (const char* name : {kZuPuzzleWasActivated, kZuPuzzleWasSolved})
        pf::NotificationCenter::defaultCenter().addObserver(observer, name, nullptr, [&](pf::Notification* n) {
            posted.push_back(n->name() + " " + pf::as<demo::ZuPuzzle>(n->object())->name()->str());
        });

    // Activating the composite activates its children as well; neither child is activated by hand.
    root->activatePuzzle(nullptr);
    EXPECT_TRUE(first->isActive());
    EXPECT_TRUE(second->isActive());
    EXPECT_TRUE(box->installedRules()->containsObject(onBox));
    EXPECT_TRUE(game->installedRules()->containsObject(walk)) << "a rule with no items is the game's";
    EXPECT_EQ(failureOf([&] { root->activatePuzzle(nullptr); }), "don't double-activate a puzzle");

    first->solvePuzzle(nullptr);
    // Once its last rule is gone the box has no rule array at all, not an empty one, so code that
    // reads it must allow for null.
    EXPECT_FALSE(box->installedRules()) << "solved, its rules are gone";
    EXPECT_FALSE(root->isSolved());
    // The composite is solved as soon as its last unsolved child is; nothing calls solvePuzzle on
    // the root.
    second->solvePuzzle(nullptr);
    EXPECT_TRUE(root->isSolved());
    EXPECT_FALSE(game->installedRules()->containsObject(walk));
    // Activation is announced from the top down. Solving is not: the root's notice comes before
    // that of the second child, because the parent is solved while the child is still finishing.
    // An observer must not count on hearing of the last child first.
    EXPECT_EQ(posted, (std::vector<std::string>{"kZuPuzzleWasActivated root", "kZuPuzzleWasActivated first",
                                                "kZuPuzzleWasActivated second", "kZuPuzzleWasSolved first",
                                                "kZuPuzzleWasSolved root", "kZuPuzzleWasSolved second"}));
    // A puzzle goes one way, from idle to active to solved, and solving it twice or before
    // activation is refused.
    EXPECT_EQ(failureOf([&] { first->solvePuzzle(nullptr); }), "should not solve puzzle multiple times");
    auto idle = pf::make<demo::ZuPuzzle>();
    idle->initWithName(pf::str("idle"));
    EXPECT_EQ(failureOf([&] { idle->solvePuzzle(nullptr); }), "only active puzzles can be solved");
    pf::NotificationCenter::defaultCenter().removeObserver(observer);
}

// Makes a stack with one open object, the holder that a newly created state joins.
pf::Ref<pf::MutableArray> stackOf(pf::Object* top) {
    auto stack = pf::MutableArray::make();
    stack->addObject(top);
    return stack;
}

// Reads "<dir>/<name>.zu" as a list of item names to declare, the first holding the others.
class DemoLoading : public DemoWorld {
protected:
    void SetUp() override {
        DemoWorld::SetUp();
        // The parser is shared by the whole class ZuGame and this one captures the fixture, so it
        // must not outlive the test.
        demo::ZuGame::setFileParser([this](const std::string& path, std::string& error) {
            // Each path is recorded, so a test can tell whether a file was read again.
            asked.push_back(path);
            if (path == "/games/broken.zu") {
                // Failure is reported by the text in error together with the result false; the
                // caller passes that text on.
                error = "/games/broken.zu:3: Parse Error on line 3: syntax error";
                return false;
            }
            auto stack = pf::MutableArray::make();
            // Whatever file is asked for, the same hall and lamp are declared. A request for any
            // other name therefore succeeds in parsing but yields no such item.
            pf::Ref<ZuItem> room = game->createItemWithNameStack(pf::str("hall"), stack);
            auto state = pf::make<demo::ZuItemState>();
            state->initWithNameStack(pf::str("default"), stackOf(room));
            // The room goes on the stack before the lamp is created, and this is what makes it the
            // lamp's container. In the other order the lamp would stand alone.
            stack->addObject(room);
            pf::Ref<ZuItem> lamp = game->createItemWithNameStack(pf::str("lamp"), stack);
            auto lampState = pf::make<demo::ZuItemState>();
            lampState->initWithNameStack(pf::str("default"), stackOf(lamp));
            lamp->setPosition({5, 5});
            return true;
        });
        // The path is put together from this directory, the item's name and the ending .zu.
        game->setLoadDirPath("/games");
    }
    void TearDown() override {
        // Takes out the parser that points into this fixture before the rest is torn down.
        demo::ZuGame::setFileParser(nullptr);
        DemoWorld::TearDown();
    }
    std::vector<std::string> asked;
};

TEST_F(DemoLoading, AnUnknownItemIsReadFromTheFileNamedAfterItAndWokenChildrenFirst) {
    ZuItem* hall = game->getOrLoadItemWithName("hall");
    ASSERT_TRUE(hall);
    EXPECT_EQ(asked, (std::vector<std::string>{"/games/hall.zu"}));
    ZuItem* lamp = game->itemWithName("lamp");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->containerItem(), hall);
    ASSERT_TRUE(hall->layer());
    // The hall can only add the lamp's layer if that already exists when the hall wakes, hence the
    // order from the inside out.
    EXPECT_EQ(hall->layer()->sublayers().back().get(), lamp->layer()) << "the child's layer was there to take";
    EXPECT_EQ(hall->currentItemState()->name()->str(), "default");
    EXPECT_EQ(game->getOrLoadItemWithName("lamp"), lamp);
    EXPECT_EQ(asked.size(), 1u) << "known items are not read again";
    // The stack is empty here, yet the existing lamp comes back: the name decides, not the place
    // where it is mentioned.
    EXPECT_EQ(game->createItemWithNameStack(pf::str("lamp"), pf::MutableArray::make()).get(), lamp)
        << "a second mention finds the first";
}

TEST_F(DemoLoading, AFileThatFailsOrDeclaresSomethingElseStopsWithItsMessage) {
    EXPECT_EQ(failureOf([&] { game->getOrLoadItemWithName("broken"); }),
              "/games/broken.zu:3: Parse Error on line 3: syntax error");
    EXPECT_EQ(failureOf([&] { game->getOrLoadItemWithName("attic"); }), "/games/attic.zu declares no item named attic");
    // This depends on the line before it, since reading attic.zu is what declared the hall, as a
    // plain item. The same name cannot be asked for as another class.
    EXPECT_EQ(failureOf([&] { game->createInventoryItemWithNameStack(pf::str("hall"), pf::MutableArray::make()); }),
              "hall is declared as a ZuItem already");
    // Looking up does not load: had the file been read, the message would say that it declares no
    // such item.
    EXPECT_EQ(failureOf([&] { game->lookupItemWithNameStack(pf::str("nowhere"), nullptr); }), "No item named nowhere");
    EXPECT_EQ(failureOf([&] { game->colorByName(pf::str("octarine")); }), "No color named octarine");
}

TEST_F(DemoWorld, ARunningWorldComesBackWholeFromTheKeyedArchive) {
    pf::Ref<ZuItem> floor = makeItem("floor");
    auto floorSprite = pf::make<demo::ZuPolygonSprite>();
    floorSprite->initWithName(pf::str("default"));
    floorSprite->setRect({{0, 0}, {300, 200}});
    floor->addSprite(floorSprite);
    auto area = pf::make<demo::ZuWalkableAreaRole>();
    area->initWithItem(floor);
    area->setBackScale(0.5f);
    // Links both ways: initWithItem tells the role its item, and this call tells the item its
    // role. Without it the item would not find the role.
    area->setInversePropertyOnItem();
    pf::Ref<ZuItem> player = makeItem("player", {{0, 0}, {4, 4}}, {100, 100});
    player->setIsScaled(true);
    auto chatty = pf::make<demo::ZuChattyRole>();
    chatty->initWithItem(player);
    chatty->setTextColor(pf::Color::named("red"));
    chatty->setInversePropertyOnItem();
    auto approach = pf::make<demo::ZuApproachRole>();
    approach->initWithItem(player);
    approach->setOffset({3, 4});
    approach->setInversePropertyOnItem();
    auto pockets = pf::make<demo::ZuInventoryItem>();  // no grid given yet
    pockets->initWithName(pf::str("pockets"));
    auto pocketsState = pf::make<demo::ZuItemState>();
    pocketsState->initWithName(pf::str("default"));
    pockets->addItemState(pocketsState);
    game->registerItem(pockets);
    pf::Ref<ZuItem> room = showRoom({300, 200}, {floor, player}, player);
    auto roomRole = pf::make<demo::ZuRoomRole>();
    roomRole->initWithItem(room);
    auto origins = pf::MutableDictionary::make();
    // Showing the room from x = 40 means shifting its layer by -40, the position checked after
    // loading.
    origins->setObjectForKey(pf::Value::withPoint({40, 0}), "left");
    roomRole->setViewOrigins(origins);
    roomRole->setInversePropertyOnItem();
    // Switches without animation, so the shifted view is already in place when the world is saved.
    context()->changeViewOriginWithNameAnimated(pf::str("left"), false);
    round();

    pf::Ref<pf::Data> saved = ZuEncode(game);
    ASSERT_TRUE(saved);
    // The running game has to stop first, because a second one may not start beside it.
    game->stop();
    std::string error;
    // pf::as returns a plain pointer, so the reference is taken within the same statement, before
    // the decoded temporary goes away.
    pf::Ref<demo::ZuGame> loaded(pf::as<demo::ZuGame>(ZuDecode(saved, &error).get()));
    ASSERT_TRUE(loaded) << error;
    // Waking comes between decoding and starting; the fixture's game is then replaced, so that its
    // helpers look at the loaded world.
    loaded->awakeFromCoder();
    game = loaded;
    game->start();

    ZuItem* room2 = game->itemWithName("room");
    ZuItem* player2 = game->itemWithName("player");
    ZuItem* floor2 = game->itemWithName("floor");
    ASSERT_TRUE(room2 && player2 && floor2);
    // The old player is still held by a local reference, so its address cannot have been used
    // again and the comparison is sound.
    EXPECT_NE(player2, player.get());
    EXPECT_EQ(player2->containerItem(), room2);
    EXPECT_EQ(player2->chattyRole()->item(), player2);
    EXPECT_FLOAT_EQ(player2->chattyRole()->textColor()->red(), 1.0f);
    // Worked out from the restored values: position 100 plus offset 3.
    EXPECT_EQ(player2->approachRole()->destination().x, 103);
    EXPECT_EQ(floor2->walkableAreaRole()->backScale(), 0.5f);
    // Both sides must lead to the same loaded role, not to two copies of it.
    EXPECT_EQ(player2->currentWalkableArea(), floor2->walkableAreaRole());
    EXPECT_EQ(player2->layer()->superlayer(), room2->layer()) << "layers are built again";
    ASSERT_TRUE(player2->currentSprite());
    EXPECT_EQ(player2->layer()->wrappedLayer(), player2->currentSprite()->layer());
    EXPECT_TRUE(player2->isBeingViewedInSomeContext());
    demo::ZuContext* shown = context();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->player(), player2);
    EXPECT_EQ(shown->room(), room2);
    EXPECT_EQ(shown->roomLayer()->position().x, -40);
    EXPECT_EQ(shown->rootLayer()->superlayer(), view()->layer());
    EXPECT_TRUE(game->installedRules()->containsObject(shown->viewShiftRule()));
    // No round is run after loading, so the clock did not begin again from zero.
    EXPECT_GT(game->currentTime(), 0);
    auto* pockets2 = pf::as<demo::ZuInventoryItem>(game->itemWithName("pockets"));
    ASSERT_TRUE(pockets2) << "an unset grid is no refused value";
    // The setter refuses 0, but 0 is also the state before any grid is given, so loading must
    // accept it.
    EXPECT_EQ(pockets2->gridHeight(), 0);
}

TEST(DemoRefusals, ValuesSetByKeyAsDescriptionFilesDoAreRefusedWithTheirKey) {
    installDemoRegistry();
    struct Case {
        pf::Ref<pf::Object> object;
        const char* key;
        pf::Ref<pf::Object> value;
        const char* message;
    };
    auto inventory = pf::make<demo::ZuInventoryItem>();
    inventory->init();
    auto wait = pf::make<demo::ZuWaitBehavior>();
    auto finder = pf::make<demo::ZuPathFinder>();
    auto bitmap = pf::make<demo::ZuBitmapSprite>();
    bitmap->initWithName(pf::str("b"));
    // Each message begins with the key that was set; for a size it also names the side at fault,
    // here the height, while the valid width of 40 goes unmentioned.
    const Case cases[] = {
        {inventory, "gridHeight", pf::Number::withInt(-1), "gridHeight must be greater than 0, not -1"},
        {inventory, "gridSize", pf::Value::withSize({40, 0}), "gridSize.height must be greater than 0, not 0"},
        {wait, "duration", pf::Number::withDouble(-2), "duration must be greater than 0, not -2"},
        {finder, "resolution", pf::Number::withDouble(0), "resolution must be greater than 0, not 0"},
        {bitmap, "frames", pf::Number::withInt(0), "frames must be greater than 0, not 0"},
        {bitmap, "animationDuration", pf::Number::withDouble(0), "animationDuration must be greater than 0, not 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf([&] { c.object->setValueForKeyPath(c.value, c.key); }), c.message) << c.key;
    // A valid value goes through by the same route, which shows that the refusals depend on the
    // value and not on setting by key.
    EXPECT_EQ(failureOf([&] { wait->setValueForKeyPath(pf::Number::withDouble(1.5), "duration"); }), "no failure");
    EXPECT_EQ(wait->duration(), 1.5);
}

}  // namespace
}  // namespace demo_test

namespace demo_test {
namespace {

TEST_F(DemoWorld, TheClockAdvancesByTheRoundsAtMostATenthAndStandsWhilePaused) {
    // One round runs before the time is read, so the measurement starts from a clock that is
    // already going.
    round(0.05);
    double t = game->currentTime();
    round(0.05);
    EXPECT_NEAR(game->currentTime() - t, 0.05, 1e-9);
    // Two seconds count as 0.1, so together with the 0.05 before it the clock has moved by 0.15.
    round(2.0);
    EXPECT_NEAR(game->currentTime() - t, 0.15, 1e-9) << "a long wait counts as a tenth";
    game->pause();
    // Read again after pausing, so that the comparison covers just the paused round.
    t = game->currentTime();
    round(0.05);
    EXPECT_EQ(game->currentTime(), t);
    game->resume();
    round(0.05);
    EXPECT_GT(game->currentTime(), t);
    EXPECT_EQ(failureOf([&] {
                  // The fixture's game is still running, so another one cannot be started.
                  auto other = pf::make<demo::ZuGame>();
                  other->init();
                  other->start();
              }),
              "Game is a singleton");
}

}  // namespace
}  // namespace demo_test

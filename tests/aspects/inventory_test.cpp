// The inventory: a container that lays its items out column by column on a grid of squares and
// keeps them packed.

#include "tests/aspects/aspects_support.h"
#include "zuvalo/aspects/inventory_aspect.h"

namespace {

// Every grid test starts from one item, "bag", whose inventory has its grid at (10, 20), squares
// 50 wide and 40 high, and two squares to a column. So index i stands at x = 10 + 50 * (i / 2) and
// y = 20 + 40 * (i % 2) in whole-number division, and the points expected below all come from that
// sum.
class InventoryAspectTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        bag = makeItem("bag");
        inventory = aspectOf<ZuInventoryAspect>(bag);
        setGrid(inventory, {10, 20}, {50, 40}, 2);
    }
    // Writes the three grid values by key, the same names a description file uses. It takes the
    // inventory as an argument so that a test can also set up one other than the bag's.
    static void setGrid(ZuInventoryAspect* grid, pf::Point offset, pf::Size square, int height) {
        pf::setValueForKey(grid, pf::Value::withPoint(offset), "gridOffset");
        pf::setValueForKey(grid, pf::Value::withSize(square), "gridSize");
        pf::setValueForKey(grid, pf::Number::withInt(height), "gridHeight");
    }
    // Sets no point itself: nesting the item is what makes the inventory give it a square. The
    // order of carry() calls therefore decides who stands where.
    ZuItem* carry(const char* name) {
        ZuItem* thing = makeItem(name);
        thing->setNestedIn(bag);
        return thing;
    }
    // The name must belong to an existing item, because the position found is used without a
    // check.
    pf::Point at(const char* name) { return positionOf(game->itemWithName(name))->point(); }

    ZuItem* bag = nullptr;
    ZuInventoryAspect* inventory = nullptr;
};

TEST_F(InventoryAspectTest, SquaresRunDownEachColumnThenToTheRight) {
    struct Case {
        int index;
        pf::Point square;
    };
    // Index 3 is column 3 / 2 = 1 and row 3 % 2 = 1, so (10 + 50, 20 + 40) = (60, 60). Index 4
    // opens the third column at x = 10 + 2 * 50 = 110. Both directions are checked, so the two
    // methods must stay inverses of each other.
    for (Case c : {Case{0, {10, 20}}, Case{1, {10, 60}}, Case{2, {60, 20}}, Case{3, {60, 60}}, Case{4, {110, 20}}}) {
        EXPECT_EQ(inventory->gridPositionAtIndex(c.index), c.square) << c.index;
        EXPECT_EQ(inventory->indexForGridPosition(c.square), c.index) << c.index;
    }
    // Anywhere inside a square counts as that square.
    EXPECT_EQ(inventory->indexForGridPosition({109, 99}), 3);
}

TEST_F(InventoryAspectTest, CarriedItemsTakeTheFirstFreeSquares) {
    for (const char* name : {"coin", "key", "map"}) carry(name);
    EXPECT_EQ(at("coin"), (pf::Point{10, 20}));
    EXPECT_EQ(at("key"), (pf::Point{10, 60}));
    EXPECT_EQ(at("map"), (pf::Point{60, 20}));
    EXPECT_EQ(namesIn(inventory), "coin key map");
    EXPECT_EQ(inventory->itemInSquare({10, 60}), game->itemWithName("key"));
    EXPECT_EQ(inventory->itemInSquare({60, 60}), nullptr);
    EXPECT_EQ(inventory->nextFreePoint(), (pf::Point{60, 60}));
}

TEST_F(InventoryAspectTest, TakingOutAnItemMovesTheLaterOnesBackOneSquare) {
    for (const char* name : {"coin", "key", "map"}) carry(name);
    ZuItem* room = makeItem("room");
    // Called for its effect alone: the room gets a container of its own, so the coin passes from
    // one container to another instead of merely leaving the bag.
    aspectOf<ZuInventoryAspect>(room);
    game->itemWithName("coin")->setNestedIn(room);
    EXPECT_EQ(at("key"), (pf::Point{10, 20}));
    EXPECT_EQ(at("map"), (pf::Point{10, 60}));
    EXPECT_EQ(namesIn(inventory), "key map");
}

TEST_F(InventoryAspectTest, ARemovedItemKeepsItsLastPoint) {
    for (const char* name : {"coin", "key"}) carry(name);
    // The key is the last item, so nothing has to close up behind it and the coin stays put.
    // Taking an item out clears its nestedIn but leaves its point alone.
    zuContained(*game->itemWithName("key"))->removeFromContainer();
    EXPECT_EQ(at("key"), (pf::Point{10, 60}));
    EXPECT_EQ(at("coin"), (pf::Point{10, 20}));
    EXPECT_EQ(game->itemWithName("key")->nestedIn(), nullptr);
}

TEST_F(InventoryAspectTest, PackingStopsAtTheFirstEmptySquare) {
    for (const char* name : {"a", "b", "c", "d", "e"}) carry(name);
    // The item "d" is still carried but no longer stands on its square, which is how a gap can
    // arise without a removal.
    positionOf(game->itemWithName("d"))->setPoint({300, 300});  // leaves square 3 empty
    // Square 0 falls empty, so "b" moves from 1 to 0 and "c" from 2 to 1. The next square, 3, has
    // nobody on it, so packing ends there and "e" is never reached. Squares 2 and 3 are now both
    // free.
    zuContained(*game->itemWithName("a"))->removeFromContainer();
    EXPECT_EQ(at("b"), inventory->gridPositionAtIndex(0));
    EXPECT_EQ(at("c"), inventory->gridPositionAtIndex(1));
    EXPECT_EQ(at("e"), inventory->gridPositionAtIndex(4));  // beyond the gap: stays
    EXPECT_EQ(inventory->nextFreePoint(), inventory->gridPositionAtIndex(2));
    // A new item goes into the first hole, square 2, and not behind "e".
    carry("f");
    EXPECT_EQ(at("f"), inventory->gridPositionAtIndex(2));
}

TEST_F(InventoryAspectTest, AnInventoryIsItsOwnSoundItemWithTheInventorySoundKey) {
    EXPECT_EQ(inventory->soundKey()->str(), "inventory");
    EXPECT_EQ(inventory->soundItem(), bag);
    // The same answers must come back when the message is sent by name, to the aspect and to the
    // item that holds it.
    EXPECT_EQ(pf::perform(inventory, "soundKey")->description(), "inventory");
    EXPECT_EQ(pf::perform(bag, "inventory"), inventory);
    EXPECT_EQ(inventory->asInventory(), inventory);
}

TEST_F(InventoryAspectTest, OnlyAnInventoryAnswersAsInventory) {
    // A plain container, made without an item, shows that the refusal comes from the class and not
    // from missing grid values.
    auto plain = pf::make<ZuContainerAspect>();
    plain->init();
    EXPECT_THROW(plain->asInventory(), pf::Failure);
    EXPECT_THROW(pf::perform(plain, "asInventory"), pf::Failure);
}

TEST_F(InventoryAspectTest, AnUnsetGridNeverHangsAndAGridHeightBelowOneIsOneRow) {
    ZuItem* box = makeItem("box");
    auto* loose = aspectOf<ZuInventoryAspect>(box);  // no square size: every square is the offset
    for (const char* name : {"p", "q", "r"}) makeItem(name)->setNestedIn(box);
    EXPECT_EQ(namesIn(loose), "p q r");
    // All squares coincide here, so a search for a free or an occupied square cannot tell them
    // apart by point. Nesting and removing must still come to an end and keep the items in order.
    zuContained(*game->itemWithName("p"))->removeFromContainer();
    EXPECT_EQ(namesIn(loose), "q r");

    // A height of 0 is treated as 1, which also keeps the column sum from dividing by zero: index
    // 2 becomes column 2, row 0, at x = 2 * 10 = 20.
    setGrid(loose, {0, 0}, {10, 10}, 0);
    EXPECT_EQ(loose->gridPositionAtIndex(2), (pf::Point{20, 0}));
    EXPECT_EQ(loose->indexForGridPosition({20, 0}), 2);
}

TEST_F(InventoryAspectTest, ADescriptionFileSetsTheGridAndThePanelPlaces) {
    loadText("inventory.zu",
             "Item inventory {\n"
             "  @Inventory { gridOffset = (5, 5) gridSize = Size 30 30 gridHeight = 1\n"
             "               openPosition = (0, 280) closedPosition = (0, 320) }\n"
             "  Item .coin { }\n"
             "  Item .key { }\n"
             "}\n");
    ZuItem* declared = game->itemWithName("inventory");
    ASSERT_NE(declared, nullptr);
    auto* grid = declared->aspect<ZuInventoryAspect>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(namesIn(grid), "inventory.coin inventory.key");
    // With one square to a column the second item goes right, not down: x = 5 + 30 = 35 while y
    // stays 5.
    EXPECT_EQ(positionOf(game->itemWithName("inventory.key"))->point(), (pf::Point{35, 5}));
    EXPECT_EQ(grid->openPosition(), (pf::Point{0, 280}));
    EXPECT_EQ(grid->closedPosition(), (pf::Point{0, 320}));
}

}  // namespace

// The inventory handler: the panel's slide and its notices, the taps and drags on the panel and the
// ones that only close it, taking items into the bag, and moving to another inventory.

#include <vector>

#include "tests/handlers/handlers_support.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/world/event_names.h"

namespace {

using Events = std::vector<std::string>;

class InventoryHandlerTest : public SceneTest {
protected:
    // Opens the panel with a tap on its background and lets the slide end.
    void openBag() {
        click(kClosedBag);
        advance(ZuInventoryInputHandler::kSlideDuration);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(inventoryHandler()->isOpen());
        takeEvents();
    }
    // The layer's set position, which jumps to the new place as soon as a slide begins; the place
    // on the way there comes from presentation().
    pf::Point panelPosition() const { return inventoryHandler()->superlayer()->position(); }
};

TEST_F(InventoryHandlerTest, APanelMadeBeforeTheScreenSizeIsKnownClosesOffTheScreen) {
    // This context gets only a player, neither a view nor an inventory, so the positions are the
    // handler's own defaults and not the bag's.
    auto early = pf::make<ZuContext>();
    early->initWithPlayer(player);
    auto* handler = pf::as<ZuInventoryInputHandler>(early->inventoryInputHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->openPosition(), (pf::Point{120, 100}));
    EXPECT_EQ(handler->closedPosition(), (pf::Point{-55, -65}));
    EXPECT_EQ(handler->superlayer()->position(), (pf::Point{-55, -65}));
    EXPECT_FALSE(handler->isOpen());
}

TEST_F(InventoryHandlerTest, AnAttachedInventoryBringsItsPositionsAndThePanelWrapsItsLayer) {
    ZuInventoryInputHandler* handler = inventoryHandler();
    EXPECT_EQ(handler->openPosition(), kBagOpen);
    EXPECT_EQ(handler->closedPosition(), kBagClosed);
    EXPECT_EQ(panelPosition(), kBagClosed);
    EXPECT_EQ(handler->superlayer()->wrappedLayer(), zuSpriteLayer(*bag));
    EXPECT_EQ(handler->superlayer()->valueForKey("ZuName")->description(), "inventorySuperlayer");
}

TEST_F(InventoryHandlerTest, TheOpenNoticeFollowsTheSlideWhileIsOpenChangesAtOnce) {
    NotificationLog opened(kZuInventoryDidOpenNotification);
    NotificationLog closed(kZuInventoryDidCloseNotification);
    click(kClosedBag);
    EXPECT_TRUE(inventoryHandler()->isOpen());
    EXPECT_EQ(panelPosition(), kBagOpen);
    EXPECT_TRUE(opened.posted.empty());
    // After 0.15 seconds the slide still runs; 0.06 more make 0.21, past its end at 0.2.
    advance(0.15);
    EXPECT_TRUE(opened.posted.empty()) << "the slide lasts 0.2 seconds";
    advance(0.06);
    ASSERT_EQ(opened.posted.size(), 1u);
    EXPECT_EQ(opened.posted[0]->object(), context.get());
    EXPECT_TRUE(closed.posted.empty());
    EXPECT_TRUE(takeEvents().empty()) << "toggling dispatches no event";
}

TEST_F(InventoryHandlerTest, EveryChangeIsAnnouncedOnceEvenWhenTheSlideIsCutShortOrGoesNowhere) {
    NotificationLog opened(kZuInventoryDidOpenNotification);
    NotificationLog closed(kZuInventoryDidCloseNotification);
    ZuInventoryInputHandler* handler = inventoryHandler();
    handler->changeIsOpen(true);
    advance(0.05);
    handler->changeIsOpen(false);  // cuts the opening short
    advance(0.25);
    handler->changeIsOpen(false);  // already closed
    advance(0.25);
    EXPECT_EQ(opened.posted.size(), 0u) << "the cut slide ends when the panel already closes";
    // The end of each slide posts one notice, chosen by isOpen at that moment. The opening cut at
    // 0.05 seconds ends with the panel already set to close, the real closing follows, and the
    // third call slides over no distance: three closing notices and no opening one.
    EXPECT_EQ(closed.posted.size(), 3u);
    EXPECT_EQ(panelPosition(), kBagClosed);
}

TEST_F(InventoryHandlerTest, TheSlideRunsFromWhereThePanelStoodToItsNewPlace) {
    inventoryHandler()->changeIsOpen(true);
    pf::Layer* panel = inventoryHandler()->superlayer();
    double start = clock.now();
    EXPECT_EQ(panel->presentation(start).position, kBagClosed);
    // Half of the 0.2 seconds gives half of the way: x is (440 + 20) / 2 = 230 and y is (280 + 20)
    // / 2 = 150.
    pf::Point half = panel->presentation(start + 0.1).position;
    EXPECT_FLOAT_EQ(half.x, (kBagClosed.x + kBagOpen.x) / 2);
    EXPECT_FLOAT_EQ(half.y, (kBagClosed.y + kBagOpen.y) / 2);
}

TEST_F(InventoryHandlerTest, TapsOnAndAroundThePanel) {
    struct Case {
        const char* what;
        bool open;
        pf::Point at;
        int taps;
        Events events;
        bool openAfter;
    };
    // The open panel covers 20 to 120 across and 20 to 160 down, so kBox at (170, 170) lies
    // outside it: the tap that uses the box beside a closed panel only closes an open one. An
    // empty event list also shows that the room dispatched nothing for the tap.
    const Case cases[] = {
        {"a tap on the closed panel's background opens it", false, kClosedBag, 1, {}, true},
        {"a double tap on the closed panel's background does nothing", false, kClosedBag, 2, {}, false},
        {"a tap beside the closed panel goes to the room", false, kBox, 1, {"UseItemBeforeApproach box -"}, false},
        {"a tap on the open panel's background closes it", true, kOpenBag, 1, {}, false},
        {"a double tap on the open panel's background does nothing", true, kOpenBag, 2, {}, true},
        {"a tap on an item in the bag uses it", true, kShell, 1, {"UseItemBeforeApproach shell -"}, true},
        {"a double tap on an item in the bag looks at it", true, kCoin, 2, {"LookAtItem coin -"}, true},
        {"a tap anywhere outside the open panel only closes it", true, kBox, 1, {}, false},
        {"a double tap outside the open panel only closes it", true, kFloor, 2, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so each first sets the panel itself and waits out the slide,
        // whatever the case before has left.
        inventoryHandler()->changeIsOpen(c.open);
        advance(0.3);
        takeEvents();
        click(c.at, c.taps);
        EXPECT_EQ(takeEvents(), c.events);
        EXPECT_EQ(inventoryHandler()->isOpen(), c.openAfter);
    }
}

TEST_F(InventoryHandlerTest, ADroppedRoomItemIsTakenWhereNoItemOfTheBagLies) {
    drag(kKey);
    drag(kClosedBag);
    // AboutToTakeItem comes only after the second Dragging over the panel, hence a second point on
    // it. The target is none on the bare background and becomes the key itself when it is taken.
    drag(kOtherClosedBag);
    drop(kOtherClosedBag);
    EXPECT_EQ(takeEvents(), (Events{"StartDrag key key", "Dragging - key", "Dragging - key", "AboutToTakeItem - key",
                                    "TakeItemBeforeApproach key key", "EndDrag key key"}));
}

TEST_F(InventoryHandlerTest, ARoomItemDraggedOffThePanelIsNoLongerAboutToBeTaken) {
    drag(kKey);
    drag(kClosedBag);
    drag(kOtherClosedBag);
    // Clears the start of the drag, so the list below holds just what the cancel adds: the pending
    // take is withdrawn and the drag ends with no target.
    takeEvents();
    cancelDrag(kOtherClosedBag);
    EXPECT_EQ(takeEvents(), (Events{"OffTakeItem - key", "EndDrag - key"}));
}

TEST_F(InventoryHandlerTest, AnItemOfTheBagOverItsOwnBackgroundIsNotTakenAgain) {
    openBag();
    drag(kCoin);
    drag(kOpenBag);
    // Two points of the background, as for the key above, but the coin already lies in the bag:
    // neither AboutToTakeItem nor TakeItemBeforeApproach follows, and the drag ends without a
    // target.
    drag({45, 105});
    drop({45, 105});
    EXPECT_EQ(takeEvents(), (Events{"StartDrag coin coin", "Dragging - coin", "Dragging - coin", "EndDrag - coin"}));
}

TEST_F(InventoryHandlerTest, AnItemOfTheBagDraggedOntoAnotherIsUsedWithIt) {
    openBag();
    drag(kCoin);
    drag(kShell);
    drop(kShell);
    EXPECT_EQ(takeEvents(), (Events{"StartDrag coin coin", "Dragging shell coin", "OffUseItemWith shell coin",
                                    "AboutToUseItemWith shell coin", "UseItemWithBeforeApproach shell coin",
                                    "EndDrag shell coin"}));
}

TEST_F(InventoryHandlerTest, ADragThatStartsOutsideTheOpenPanelOnlyClosesIt) {
    openBag();
    drag(kBox);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_FALSE(inventoryHandler()->isOpen());
    // The rest of the drag belongs to the room, with fresh drag roles.
    drag(kDoor);
    drop(kDoor);
    // The press that closed the panel picked up nothing, so there is no source: the door is
    // described and let go instead of being used with an item.
    EXPECT_EQ(takeEvents(), (Events{"DescribeItem door -", "OffDescribeItem door -"}));
}

TEST_F(InventoryHandlerTest, DraggingAnItemOutOfTheOpenPanelClosesItAndTheRoomTakesOver) {
    openBag();
    drag(kCoin);
    drag(kDoor);
    // The panel closes while the drag still goes on; the coin stays its source, so the room can
    // use it with the door on the drop.
    EXPECT_FALSE(inventoryHandler()->isOpen());
    drop(kDoor);
    EXPECT_EQ(takeEvents(), (Events{"StartDrag coin coin", "OffTakeItem coin coin", "Dragging door coin",
                                    "OffUseItemWith door coin", "AboutToUseItemWith door coin",
                                    "UseItemWithBeforeApproach door coin", "EndDrag door coin"}));
}

TEST_F(InventoryHandlerTest, AnotherInventoryKeepsThePanelOpenOrClosedAtItsOwnPositions) {
    NotificationLog opened(kZuInventoryDidOpenNotification);
    ZuItem* chest = makeInventory("chest", {100, 100}, {200, 40}, {430, 270});
    openBag();
    // openBag causes an opening notice of its own. With that cleared, the one counted below
    // belongs to the slide from the bag's open place to the chest's.
    opened.posted.clear();
    context->changeToInventory(zuContainer(*chest)->asInventory());
    EXPECT_TRUE(inventoryHandler()->isOpen());
    EXPECT_EQ(panelPosition(), (pf::Point{200, 40}));
    EXPECT_EQ(inventoryHandler()->closedPosition(), (pf::Point{430, 270}));
    advance(0.25);
    EXPECT_EQ(opened.posted.size(), 1u);

    inventoryHandler()->changeIsOpen(false);
    context->changeToInventory(zuContainer(*bag)->asInventory());
    EXPECT_FALSE(inventoryHandler()->isOpen());
    EXPECT_EQ(panelPosition(), kBagClosed);
}

TEST_F(InventoryHandlerTest, WithoutAnInventoryThePanelStaysWhereItWasAndTakesNoTaps) {
    context->changeToInventory(nullptr);
    EXPECT_EQ(inventoryHandler()->container(), nullptr);
    // Removing the inventory keeps the bag's positions but leaves nothing to hit, so the tap at
    // (460, 300) falls through to the room as a walk.
    EXPECT_EQ(inventoryHandler()->closedPosition(), kBagClosed);
    EXPECT_EQ(panelPosition(), kBagClosed);
    click(kClosedBag);
    EXPECT_FALSE(inventoryHandler()->isOpen());
    EXPECT_EQ(takeEvents(), Events{"WalkTo - -"});
}

}  // namespace

// The portal rule (moving the player to another room) and the drag rule (the dragged picture).

#include "tests/builtin/builtin_fixture.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/builtin/player_rules.h"
#include "zuvalo/builtin/portal_rule.h"
#include "zuvalo/builtin/drag_rule.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/world/event_names.h"

namespace {

// Sets up two rooms with the hero in the hall and an enabled portal on the door that leads to the
// point {30, 40} in the cellar. Tests install the rules themselves, because the order of
// installing decides which rule is visited first.
class PortalRuleTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        hall = containerItem("hallRoom", ZuRoomAspect::staticClass());
        cellar = containerItem("cellarRoom", ZuRoomAspect::staticClass());
        zuContainer(*hall)->addContainedItem(hero);
        door = shownItem("door");
        portal = pf::as<ZuPortalAspect>(door->addOrCreateAspectOfClass(ZuPortalAspect::staticClass()));
        portal->setEnabled(true);
        portal->setDestinationName(pf::str("cellarRoom"));
        portal->setDestinationPoint({30, 40});
    }
    void TearDown() override {
        // The references of this class go before the base fixture is taken down, the reverse of
        // the order in SetUp.
        hall = cellar = door = nullptr;
        BuiltinTest::TearDown();
    }
    pf::Ref<ZuItem> hall, cellar, door;
    // Borrowed from the door, which holds the aspect; not to be used once door has been cleared.
    ZuPortalAspect* portal = nullptr;
};

TEST_F(PortalRuleTest, MovesThePlayerAndAnnouncesTheRoomFiveRoundsLater) {
    auto entered = ZuTestNoteRule::forNames({kZuItemEnteredRoomEvent});
    entered->installOn(game);
    // Installed before the portal rule and so visited after it: if the portal did not end the
    // visit, this rule would note the use event.
    auto later = ZuTestNoteRule::forNames({kZuUseItemEvent});
    later->installOn(game);
    installed(ZuPortalRule::staticClass());

    event(kZuUseItemEvent, door, hero)->dispatch();
    EXPECT_TRUE(later->seen.empty()) << "an enabled portal ends the visit";
    // The move itself is finished when dispatch returns. Only the announcement waits for later
    // rounds.
    EXPECT_EQ(zuContainerOf(*hero), zuContainer(*cellar));
    EXPECT_EQ(zuContainer(*hall)->containedItems()->count(), 0u);
    EXPECT_EQ(zuPosition(*hero)->point(), (pf::Point{30, 40}));

    // A send after n rounds runs in the (n + 1)-th round after the request.
    rounds(5);
    // The delay is 5, so rounds 1 to 5 stay quiet and the event comes in round 6. Checking on both
    // sides of that border catches a delay that is one round too short or too long.
    EXPECT_TRUE(entered->seen.empty());
    round();
    ASSERT_EQ(entered->seen, std::vector<std::string>{kZuItemEnteredRoomEvent});
    ZuNotification* arrival = entered->notifications[0];
    // The room entered is the target, the one who enters is the source, and the player is the
    // context.
    EXPECT_EQ(arrival->target(), cellar.get());
    EXPECT_EQ(arrival->source(), hero.get());
    EXPECT_EQ(arrival->context(), player.get());
}

TEST_F(PortalRuleTest, ADisabledPortalLeavesTheUseToLaterRules) {
    installed(ZuUnhandledUseEventsRule::staticClass());
    // Installed last, so the portal rule is asked first and the script counted below shows that it
    // passed the event on.
    installed(ZuPortalRule::staticClass());
    portal->setEnabled(false);
    event(kZuUseItemEvent, door, hero)->dispatch();
    EXPECT_EQ(zuContainerOf(*hero), zuContainer(*hall)) << "nobody moves";
    EXPECT_EQ(newScripts().size(), 1u) << "the unhandled-use rule answers";
}

TEST_F(PortalRuleTest, ADestinationThatNamesNoRoomIsABrokenContract) {
    pf::Ref<ZuRule> rule = installed(ZuPortalRule::staticClass());
    pf::Ref<ZuItem> lamp = itemNamed("lamp");
    // The lamp is entered under its name so that the lookup finds an item. What fails in its case
    // is that the item is no room, not that the name is unknown.
    game->itemsByName()->setObjectForKey(lamp, "lamp");
    struct Case {
        const char* destination;
        const char* failure;
    };
    const Case cases[] = {
        {"nowhere", "Portal linked to invalid room: nowhere"},
        {"lamp", "Portal linked to invalid room: lamp"},  // an item that is no room
        {nullptr, "Portal linked to invalid room: (null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        // The string made here lives until the end of the whole statement, so the plain pointer is
        // still valid while the setter runs.
        portal->setDestinationName(c.destination ? pf::str(c.destination).get() : nullptr);
        EXPECT_EQ(failureOf([&] { rule->executeWithNotification(event(kZuUseItemEvent, door, hero)); }), c.failure);
        // The destination has to be checked before the hero is taken out of the hall. Otherwise a
        // bad name would leave the hero in no room.
        EXPECT_EQ(zuContainerOf(*hero), zuContainer(*hall)) << "the player stays";
    }
}

class DragRuleTest : public BuiltinTest {
protected:
    // Builds a drag notification that carries the point twice, in the notification itself and in
    // its input event, with no previous drag event. The dragged item is the source, and there is
    // no target.
    pf::Ref<ZuNotification> drag(const char* name, ZuItem* source, pf::Point point) {
        pf::Ref<ZuNotification> n = event(name, nullptr, source, false, point);
        auto input = pf::make<ZuDragEvent>();
        input->initWithContextPreviousDragEventPointState(player, nullptr, point, 0);
        n->setInputEvent(input);
        return n;
    }
};

TEST_F(DragRuleTest, MovesTheDraggedPictureAndNeverEndsTheVisit) {
    auto later = ZuTestNoteRule::forNames({kZuStartDragEvent, kZuDraggingEvent, kZuEndDragEvent});
    later->installOn(game);
    installed(ZuDragRule::staticClass());
    pf::Ref<ZuItem> door = itemNamed("door");
    auto draggable = pf::make<ZuDraggable>();
    draggable->init();
    // The picture hangs on the usable aspect, so an item needs both the aspect and a draggable set
    // on it before it can be dragged.
    pf::as<ZuUsableAspect>(door->addOrCreateAspectOfClass(ZuUsableAspect::staticClass()))->setDraggable(draggable);

    drag(kZuStartDragEvent, door, {10, 20})->dispatch();
    // A reference of its own keeps the layer alive after the end event, when the draggable lets go
    // of it, so that its superlayer can still be checked.
    pf::Ref<pf::Layer> layer(draggable->layer());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->superlayer(), player->rootLayer());
    EXPECT_EQ(layer->position(), (pf::Point{10, 20}));
    drag(kZuDraggingEvent, door, {50, 60})->dispatch();
    EXPECT_EQ(layer->position(), (pf::Point{50, 60}));
    drag(kZuEndDragEvent, door, {50, 60})->dispatch();
    EXPECT_FALSE(draggable->layer());
    EXPECT_FALSE(layer->superlayer());
    // The start event shows the description of the door and the end event clears it; the dragging
    // event in between leaves the ribbon alone.
    EXPECT_EQ(player->calls, (std::vector<std::string>{"displayInRibbon: A heavy oak door.", "clearRibbon"}));
    EXPECT_EQ(later->seen, (std::vector<std::string>{kZuStartDragEvent, kZuDraggingEvent, kZuEndDragEvent}));
}

TEST_F(DragRuleTest, ASourceWithoutADraggableIsABrokenContract) {
    pf::Ref<ZuRule> rule = installed(ZuDragRule::staticClass());
    pf::Ref<ZuItem> usableOnly = itemNamed("door");
    usableOnly->addOrCreateAspectOfClass(ZuUsableAspect::staticClass());
    pf::Ref<ZuItem> plain = itemNamed("key");
    // The key has no usable aspect at all, while the door has one without a draggable. Both must
    // give the same failure rather than a null access.
    for (ZuItem* source : {plain.get(), usableOnly.get()})
        EXPECT_EQ(failureOf([&] { rule->executeWithNotification(drag(kZuStartDragEvent, source, {0, 0})); }),
                  "drag event for non-draggable source");
}

}  // namespace

// The room's input handler: the Demo's room table from taps and drags on a described room.

#include "apps/demo/engine/event_names.h"
#include "tests/demo_language/room_support.h"

namespace demo_test {
namespace {

using Strings = std::vector<std::string>;

class RoomHandler : public DemoRoom {
protected:
    void SetUp() override {
        DemoRoom::SetUp();
        show(kHall, "hall", "left");
    }
};

// Points in the root layer: the view origin "left" puts the room at the root's origin.
constexpr pf::Point kBox{170, 170}, kKey{270, 170}, kStatue{170, 260}, kFloor{300, 260};

TEST_F(RoomHandler, TapsFollowTheDemosRoomTable) {
    struct Case {
        pf::Point at;
        int taps;
        const char* event;
    } cases[] = {
        {kFloor, 1, "kZuWalkToEvent -"},
        {kFloor, 2, "kZuWalkQuicklyToEvent -"},
        {kBox, 1, "kZuLookAtItemEvent box"},
        {kBox, 2, "kZuUseItemBeforeApproachEvent box"},
        {kKey, 1, "kZuLookAtItemEvent key"},
        // Not usable: the tap goes to the floor under it.
        {kStatue, 1, "kZuWalkToEvent -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        EXPECT_TRUE(click(c.at, c.taps));
        EXPECT_EQ(takeEvents(), Strings{c.event});
    }
}

// The event carries the point in the room's coordinates, the context and the input event.
TEST_F(RoomHandler, AWalkGoesToTheTappedPointOfTheRoom) {
    context->changeViewOriginWithNameAnimated(pf::str("right"), false);
    EXPECT_TRUE(click({50, 250}));
    ASSERT_EQ(takeEvents(), Strings{"kZuWalkToEvent -"});
    demo::ZuNotification* walk = log->notifications.back();
    EXPECT_EQ(walk->point(), (pf::Point{150, 250}));
    EXPECT_EQ(walk->context(), context.get());
    auto* event = pf::as<ZuClickEvent>(walk->inputEvent());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->point(), (pf::Point{50, 250}));
}

TEST_F(RoomHandler, DraggingTheKeyOntoTheBoxUsesItWithTheBox) {
    EXPECT_TRUE(drag(kKey));
    EXPECT_EQ(takeEvents(), Strings{"kZuStartDragEvent key"});
    // The key itself was the target before.
    EXPECT_TRUE(drag(kBox));
    EXPECT_EQ(takeEvents(),
              (Strings{"kZuDraggingEvent key", "kZuOffUseItemWithEvent key", "kZuAboutToUseItemWithEvent box"}));
    EXPECT_TRUE(drag(kFloor));
    EXPECT_EQ(takeEvents(), (Strings{"kZuDraggingEvent key", "kZuOffUseItemWithEvent box"}));
    EXPECT_TRUE(drag(kBox));
    EXPECT_EQ(takeEvents(), (Strings{"kZuDraggingEvent key", "kZuAboutToUseItemWithEvent box"}));
    EXPECT_TRUE(drop(kBox));
    EXPECT_EQ(takeEvents(), (Strings{"kZuUseItemWithBeforeApproachEvent box", "kZuEndDragEvent key"}));
    EXPECT_EQ(log->notifications[log->notifications.size() - 2]->source(), item("key"));
}

TEST_F(RoomHandler, DroppingTheKeyOnTheFloorPlacesIt) {
    drag(kKey);
    drag(kFloor);
    takeEvents();
    EXPECT_TRUE(drop(kFloor));
    EXPECT_EQ(takeEvents(), (Strings{"kZuPlaceItemEvent key", "kZuEndDragEvent key"}));
    demo::ZuNotification* place = log->notifications[log->notifications.size() - 2];
    EXPECT_EQ(place->point(), kFloor);
    EXPECT_EQ(place->source(), item("key"));
}

// Dragging over what cannot be dragged describes what the finger passes over.
TEST_F(RoomHandler, DraggingAcrossItemsDescribesThem) {
    EXPECT_TRUE(drag(kBox));
    EXPECT_EQ(takeEvents(), Strings{"kZuDescribeItemEvent box"});
    EXPECT_TRUE(drag(kKey));
    EXPECT_EQ(takeEvents(), (Strings{"kZuOffDescribeItemEvent box", "kZuDescribeItemEvent key"}));
    EXPECT_TRUE(cancelDrag(kKey));
    EXPECT_EQ(takeEvents(), Strings{"kZuOffDescribeItemEvent key"});
}

// A drag whose start the handler never saw is not its own.
TEST_F(RoomHandler, AnUnstartedDragIsLeftAlone) {
    EXPECT_TRUE(drag(kKey));
    EXPECT_TRUE(drop(kBox));
    takeEvents();
    EXPECT_FALSE(drop(kBox));
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(RoomHandler, TheRoomsLayerIsWrappedUnderTheRoomSuperlayer) {
    demo::ZuRoomInputHandler* handler = roomHandler();
    ZuWrapLayer* wrapper = handler->roomSuperlayer();
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->valueForKey("ZuName")->description(), "roomSuperlayer");
    EXPECT_EQ(wrapper->wrappedLayer(), item("hall")->layer());
    EXPECT_EQ(wrapper->superlayer(), context->roomLayer());

    ASSERT_TRUE(parseText(R"(
        Item cellar { PolygonSprite default { setRect: Rect (0, 0, 100, 100); } ItemState default { } }
        Item attic { PolygonSprite default { setRect: Rect (0, 0, 100, 100); } ItemState default { } }
    )")) << error();
    game->awakeNewItemsFromZu();
    handler->changeToRoom(item("hall"));
    EXPECT_EQ(wrapper->wrappedLayer(), item("hall")->layer());
    handler->changeToRoom(item("cellar"));
    handler->changeToRoom(item("attic"));
    EXPECT_EQ(wrapper->wrappedLayer(), item("attic")->layer());
    EXPECT_EQ(wrapper->sublayers().size(), 1u);
    EXPECT_EQ(handler->item(), item("attic"));
}

}  // namespace
}  // namespace demo_test

// The room handler's state table, driven by clicks and drags as the context delivers them: which
// engine events reach the rules, in which order, with which target and source.

#include <vector>

#include "tests/handlers/handlers_support.h"

namespace {

// One value for each input call that perform() can make. A new kind needs a case there too, since
// that switch has no default and would pass over it without a word.
enum class Kind { Click, DoubleClick, Drag, Drop, Cancel };

struct Step {
    Kind kind;
    pf::Point at;
};

// One row of the table below: the steps of a gesture and everything they must dispatch. The
// comparison is exact, so an empty event list asserts silence rather than leaving the outcome
// open.
struct Gesture {
    const char* what;
    std::vector<Step> steps;
    // Each string reads as event name, target, source, with "-" where there is none and "quick"
    // added for a double click.
    std::vector<std::string> events;  // in dispatch order, over all the steps
};

// Adds only the playing of step lists; the scene with its hall, things and event log comes from
// the base fixture.
class RoomHandlerTest : public SceneTest {
protected:
    // Plays the steps back to back and checks nothing in between, so the caller sees the events of
    // the whole gesture as one list.
    void perform(const std::vector<Step>& steps) {
        for (const Step& step : steps) switch (step.kind) {
            case Kind::Click: click(step.at); break;
            case Kind::DoubleClick: click(step.at, 2); break;
            case Kind::Drag: drag(step.at); break;
            case Kind::Drop: drop(step.at); break;
            case Kind::Cancel: cancelDrag(step.at); break;
            }
    }
};

TEST_F(RoomHandlerTest, GesturesDispatchTheEventsOfTheStateTable) {
    // The order of the rows' events is the contract. Take the key dragged straight to the door:
    // "StartDrag key key", then "Dragging door key", then an OffUseItemWith for the door before
    // the AboutToUseItemWith. With a floor step in between, that first OffUseItemWith is absent.
    // An Off event names what is under the point now, not what was left: going from box to door
    // gives "OffDescribeItem door -", and going from door to floor gives "OffUseItemWith - key".
    const Gesture gestures[] = {
        {"a single click on the floor walks there", {{Kind::Click, kFloor}}, {"WalkTo - -"}},
        {"a double click on the floor walks there quickly", {{Kind::DoubleClick, kFloor}}, {"WalkTo - - quick"}},
        {"a click on an item that is not usable walks", {{Kind::Click, kStatue}}, {"WalkTo - -"}},
        {"a single click on a usable item uses it", {{Kind::Click, kBox}}, {"UseItemBeforeApproach box -"}},
        {"a double click on a usable item uses it quickly",
         {{Kind::DoubleClick, kBox}},
         {"UseItemBeforeApproach box - quick"}},
        {"a drag that starts on an item that cannot be dragged describes it, and leaving it ends that",
         {{Kind::Drag, kBox}, {Kind::Drag, kFloor}, {Kind::Drop, kFloor}},
         {"DescribeItem box -", "OffDescribeItem - -"}},
        {"a describing drag moves from one item to the next",
         {{Kind::Drag, kBox}, {Kind::Drag, kDoor}, {Kind::Drop, kDoor}},
         {"DescribeItem box -", "OffDescribeItem door -", "DescribeItem door -", "OffDescribeItem door -"}},
        {"a drag from the floor onto an item describes it",
         {{Kind::Drag, kFloor}, {Kind::Drag, kBox}, {Kind::Drop, kBox}},
         {"DescribeItem box -", "OffDescribeItem box -"}},
        {"a describing drag dropped beside its item ends the description",
         {{Kind::Drag, kBox}, {Kind::Drop, kFloor}},
         {"DescribeItem box -", "OffDescribeItem - -"}},
        {"a describing drag cancelled beside its item ends the description",
         {{Kind::Drag, kBox}, {Kind::Cancel, kFloor}},
         {"DescribeItem box -", "OffDescribeItem - -"}},
        {"a drag over the floor alone does nothing",
         {{Kind::Drag, kFloor}, {Kind::Drag, kOtherFloor}, {Kind::Drop, kOtherFloor}},
         {}},
        {"dragging an item straight onto another and dropping it there uses the one with the other",
         {{Kind::Drag, kKey}, {Kind::Drag, kDoor}, {Kind::Drop, kDoor}},
         {"StartDrag key key", "Dragging door key", "OffUseItemWith door key", "AboutToUseItemWith door key",
          "UseItemWithBeforeApproach door key", "EndDrag door key"}},
        {"dropping a dragged item on the floor after moving over the floor places it",
         {{Kind::Drag, kKey}, {Kind::Drag, kFloor}, {Kind::Drag, kOtherFloor}, {Kind::Drop, kOtherFloor}},
         {"StartDrag key key", "Dragging - key", "Dragging - key", "PlaceItem - key", "EndDrag - key"}},
        {"leaving the item a dragged item was over tells it, with no target",
         {{Kind::Drag, kKey}, {Kind::Drag, kDoor}, {Kind::Drag, kFloor}, {Kind::Drop, kFloor}},
         {"StartDrag key key", "Dragging door key", "OffUseItemWith door key", "AboutToUseItemWith door key",
          "Dragging - key", "OffUseItemWith - key", "PlaceItem - key", "EndDrag - key"}},
        {"a dragged item that reaches another after the floor is about to be used with it",
         {{Kind::Drag, kKey}, {Kind::Drag, kFloor}, {Kind::Drag, kDoor}, {Kind::Drop, kDoor}},
         {"StartDrag key key", "Dragging - key", "Dragging door key", "AboutToUseItemWith door key",
          "UseItemWithBeforeApproach door key", "EndDrag door key"}},
        {"a dragged item dropped on an item it reaches with the drop is used with it",
         {{Kind::Drag, kKey}, {Kind::Drag, kFloor}, {Kind::Drop, kDoor}},
         {"StartDrag key key", "Dragging - key", "UseItemWithBeforeApproach door key", "EndDrag door key"}},
        {"a dragged item dropped beside the item it was over leaves that item",
         {{Kind::Drag, kKey}, {Kind::Drag, kDoor}, {Kind::Drop, kFloor}},
         {"StartDrag key key", "Dragging door key", "OffUseItemWith door key", "AboutToUseItemWith door key",
          "OffUseItemWith - key", "EndDrag - key"}},
        {"a drag cancelled as it reaches an item tells that item",
         {{Kind::Drag, kKey}, {Kind::Drag, kFloor}, {Kind::Cancel, kDoor}},
         {"StartDrag key key", "Dragging - key", "OffUseItemWith door key", "EndDrag door key"}},
        {"a drag cancelled as it leaves an item tells that item, with no target",
         {{Kind::Drag, kKey}, {Kind::Drag, kDoor}, {Kind::Cancel, kFloor}},
         {"StartDrag key key", "Dragging door key", "OffUseItemWith door key", "AboutToUseItemWith door key",
          "OffUseItemWith - key", "EndDrag - key"}},
        {"a cancelled drag over an item tells it twice and ends the drag",
         {{Kind::Drag, kKey}, {Kind::Drag, kDoor}, {Kind::Cancel, kDoor}},
         {"StartDrag key key", "Dragging door key", "OffUseItemWith door key", "AboutToUseItemWith door key",
          "OffUseItemWith door key", "OffUseItemWith door key", "EndDrag door key"}},
        {"an item dragged and dropped on itself is not used with itself",
         {{Kind::Drag, kKey}, {Kind::Drag, kKey}, {Kind::Drop, kKey}},
         {"StartDrag key key", "Dragging key key", "EndDrag key key"}},
        {"a dragged item passes over an item that is not usable as over the floor",
         {{Kind::Drag, kKey}, {Kind::Drag, kStatue}, {Kind::Drop, kStatue}},
         {"StartDrag key key", "Dragging - key", "PlaceItem - key", "EndDrag - key"}},
    };
    // All rows share one scene, so a row must leave no drag open for the next one. Each row that
    // drags therefore ends in a Drop or a Cancel, and a new row has to do the same.
    for (const Gesture& gesture : gestures) {
        // Puts the row's description into the failure message, which otherwise would not tell
        // which gesture went wrong.
        SCOPED_TRACE(gesture.what);
        perform(gesture.steps);
        // Compares once, after the last step: an event that moved from one step to the next
        // without changing the order would not be noticed here.
        EXPECT_EQ(takeEvents(), gesture.events);
    }
}

TEST_F(RoomHandlerTest, EventsCarryTheContextTheInputEventAndThePointInTheRoom) {
    click(kBox);
    // An assertion, not an expectation, because the next line reads the first entry and must not
    // do so on an empty list.
    ASSERT_EQ(log->notifications.size(), 1u);
    ZuNotification* used = log->notifications[0];
    EXPECT_EQ(used->context(), context.get());
    // The notification hands out its input event as a general type; the checked cast proves that
    // it really is a click before its point is read.
    auto* event = pf::as<ZuClickEvent>(used->inputEvent());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->point(), kBox);
    // The room's sprite layer lies at the origin of the root layer here.
    EXPECT_EQ(used->point(), kBox);
}

TEST_F(RoomHandlerTest, TheFrontmostOfOverlappingUsableItemsIsHit) {
    // The room keeps its items sorted back to front by depth, whatever the order they came in.
    makeThing("crate", hall, {160, 160}, {40, 40}, Use::Usable);
    // Both squares are 40 points wide, so the crate covers 160 to 200 and the barrel 140 to 180 on
    // each axis. They overlap from 160 to 180.
    makeThing("barrel", hall, {140, 140}, {40, 40}, Use::Usable);
    runRounds(2);
    // The point (175, 175) lies in both items. The crate must win although the barrel was made
    // after it, which rules out a hit test by order of creation.
    click({175, 175});
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"UseItemBeforeApproach crate -"});
    // The point (145, 145) lies in the barrel alone, which shows that the item behind can still be
    // hit where nothing covers it.
    click({145, 145});
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"UseItemBeforeApproach barrel -"});
}

TEST_F(RoomHandlerTest, TheWrapLayerTakesEachNewSpriteLayerOfTheRoom) {
    ZuRoomInputHandler* handler = roomHandler();
    EXPECT_EQ(handler->superlayer()->wrappedLayer(), zuSpriteLayer(*hall));
    // Holds the old layer beyond the moment the room lets go of it, so that its superlayer can
    // still be asked for below.
    pf::Ref<pf::Layer> before = zuSpriteLayer(*hall);
    // Leaving the view drops the room's layer; coming back makes a new one.
    hall->didBecomeInactive();
    // The wrap layer is compared only after a tick, as it is the handler's tick that follows up a
    // change of the room's layer.
    handler->tick(game->currentTime());
    EXPECT_EQ(handler->superlayer()->wrappedLayer(), nullptr);
    EXPECT_EQ(before->superlayer(), nullptr);
    hall->didBecomeActive();
    handler->tick(game->currentTime());
    pf::Layer* after = zuSpriteLayer(*hall);
    // The next checks call methods on this layer, so a missing one has to stop the test here.
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(handler->superlayer()->wrappedLayer(), after);
    EXPECT_EQ(after->superlayer(), handler->superlayer());
    EXPECT_NE(after->animationForKey("open"), nullptr) << "the new layer fades in";
}

TEST_F(RoomHandlerTest, PointsAreConvertedIntoTheRoomAsTheCameraScrolls) {
    // A wider room scrolled by 100 points: the item under a root point is 100 points further right.
    ZuItem* gallery = makeRoom("gallery", {960, 320});
    makeThing("painting", gallery, {500, 100}, {40, 40}, Use::Usable);
    player->setNestedIn(gallery);
    runRounds(3);
    // Scrolls without animation, so the full offset of 100 applies to the click that follows
    // instead of some value on the way there.
    camera->changeToViewOriginAnimated({100, 0}, false);
    // The root point (420, 120) plus the scroll of (100, 0) gives (520, 120) in the room, the
    // middle of the painting, which spans 500 to 540 across and 100 to 140 down. Unconverted, the
    // point would miss it.
    click({420, 120});
    // Has to stop the test on a mismatch, because back() on an empty list is undefined. Taking the
    // event strings leaves the notification objects in the log, so the last one can still be read.
    ASSERT_EQ(takeEvents(), std::vector<std::string>{"UseItemBeforeApproach painting -"});
    EXPECT_EQ(log->notifications.back()->point(), (pf::Point{520, 120}));
}

}  // namespace

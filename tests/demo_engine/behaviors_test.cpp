// Behaviours over rounds: the walk rule and the walk along the path finder's way, the item's own
// behaviour queue, the show-sprite and wait behaviours the game ticks, and the view-shift rule.

#include <gtest/gtest.h>

#include "apps/demo/engine/drag_rule.h"
#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/timed_behaviors.h"
#include "apps/demo/engine/walk_behavior.h"
#include "apps/demo/engine/walk_rule.h"
#include "tests/demo_engine/demo_support.h"

namespace demo_test {
namespace {

using demo::ZuItem;

// A floor over the room with an optional hole, as a polygon-sprite walkable area.
pf::Ref<ZuItem> floorItem(pf::Rect outline, pf::Ref<pf::Array> holes = nullptr) {
    // makeItem has already added a sprite called default. The polygon sprite below takes the same
    // name, and the walks depend on its outline and holes being the ones used.
    pf::Ref<ZuItem> floor = makeItem("floor");
    auto sprite = pf::make<demo::ZuPolygonSprite>();
    sprite->initWithName(pf::str("default"));
    sprite->setRect(outline);
    // Without holes the negative polygons are left untouched and the whole outline can be walked
    // on.
    if (holes) sprite->setNegativePolygons(holes);
    floor->addSprite(sprite);
    auto area = pf::make<demo::ZuWalkableAreaRole>();
    area->initWithItem(floor);
    // A role is first given its item and then hooks itself onto that item. The tests below attach
    // their roles with the same two calls in the same order.
    area->setInversePropertyOnItem();
    return floor;
}

// The event has no target, source or input event. The walk rule has only the context, which knows
// the player, and the point to go to.
pf::Ref<demo::ZuNotification> walkEvent(const char* name, demo::ZuContext* context, pf::Point to) {
    auto n = pf::make<demo::ZuNotification>();
    n->initWithNameTargetSourceContextInputEventPoint(pf::str(name), nullptr, nullptr, context, nullptr, to);
    return n;
}

// Adds a player and an active walk rule to the started game. A test still has to show a room with
// a floor before it sends a walk event.
class DemoWalk : public DemoWorld {
protected:
    void SetUp() override {
        // The base must run first, because it installs the class registry and starts the game that
        // the rule is activated in.
        DemoWorld::SetUp();
        player = makeItem("player", {{0, 0}, {1, 1}}, {50, 50});
        auto rule = pf::make<demo::ZuWalkRule>();
        rule->activate();  // on no items: the game's
    }
    // Rounds until the player's walk ends, at most `limit`.
    int walkToEnd(int limit = 600) {
        // Counts the rounds until something other than a walk is current. A result equal to the
        // limit means the walk did not end; the default of 600 rounds at a thirtieth of a second
        // is 20 seconds of game time.
        int n = 0;
        while (n < limit && pf::as<demo::ZuActiveWalkBehavior>(player->currentBehavior())) {
            round();
            ++n;
        }
        return n;
    }
    pf::Ref<ZuItem> player;
};

// Runs the same walk for the plain and the quick event and checks the speed part of the way along,
// then the exact arrival.
TEST_F(DemoWalk, AWalkEventWalksThePlayerToThePointAtTheSpeedItAsks) {
    struct Case {
        const char* event;
        double factor;
    };
    for (const Case& c : {Case{kZuWalkToEvent, 1.0}, Case{demo::kZuWalkQuicklyToEvent, 2.0}}) {
        SCOPED_TRACE(c.event);
        // The test framework sets the fixture up once per test, so the world is torn down and
        // built again by hand to give each case a fresh game and player.
        TearDown();
        SetUp();
        player->spriteWithName("default")->setPixelsMovedPerSecond(30);
        showRoom({400, 400}, {floorItem({{0, 0}, {400, 400}}), player}, player);
        EXPECT_TRUE(walkEvent(c.event, context(), {110, 50})->dispatch()) << "handled";
        auto* walk = pf::as<demo::ZuActiveWalkBehavior>(player->currentBehavior());
        ASSERT_TRUE(walk);
        auto* config = pf::as<demo::ZuWalkBehavior>(walk->config());
        EXPECT_EQ(config->destination().x, 110);
        EXPECT_EQ(config->speedScaleFactor(), c.factor);
        // The rule names no finder of its own, so the walk's configuration refers to the shared
        // default one.
        EXPECT_EQ(config->pathFinder(), demo::ZuPathFinder::defaultPathFinder());
        round(0.1);
        round(0.1);
        // After two rounds of 0.1 seconds the player is at x = 50 + 30 * 1 * 0.2 = 56 for the
        // plain walk and at 62 for the quick one.
        EXPECT_NEAR(player->position().x, 50 + 30 * c.factor * 0.2, 0.01) << "30 points a second times the factor";
        walkToEnd();
        EXPECT_EQ(player->position().x, 110);
        EXPECT_EQ(player->position().y, 50);
        EXPECT_TRUE(pf::as<demo::ZuActiveShowSpriteBehavior>(player->currentBehavior())) << "idle again";
    }
}

// The hole spans x 100 to 150 and y 0 to 300, so the only way from x = 50 to x = 300 is the strip
// below it, from y = 300 to 400.
TEST_F(DemoWalk, AWalkGoesAroundAHoleInTheFloor) {
    pf::Ref<ZuItem> floor =
        floorItem({{0, 0}, {400, 400}}, pf::Array::of({ZuPolygon::polygonWithRect({{100, 0}, {50, 300}})}));
    showRoom({400, 400}, {floor, player}, player);
    walkEvent(kZuWalkToEvent, context(), {300, 50})->dispatch();
    auto* walk = pf::as<demo::ZuActiveWalkBehavior>(player->currentBehavior());
    ASSERT_TRUE(walk);
    // A path of two nodes would be the straight line. This has to hold before the steps are worth
    // checking.
    ASSERT_GT(walk->path()->count(), 2u) << "not the straight line through the hole";
    for (std::size_t i = 1; i < walk->path()->count(); ++i) {
        pf::Point a = pf::as<demo::ZuPathNode>(walk->path()->objectAtIndex(i - 1))->position();
        pf::Point b = pf::as<demo::ZuPathNode>(walk->path()->objectAtIndex(i))->position();
        // Flags a step that overlaps the hole's width while one of its ends is above y = 300. The
        // comparisons are strict so that a path may touch the corners: a step from (100, 300) to
        // (150, 300) passes.
        EXPECT_FALSE(a.x < 150 && b.x > 100 && std::min(a.y, b.y) < 300) << "a step crosses the hole";
    }
    int rounds = walkToEnd();
    EXPECT_LT(rounds, 600);
    EXPECT_EQ(player->position().x, 300);
    EXPECT_EQ(player->position().y, 50);
    EXPECT_EQ(player->currentWalkableArea(), nullptr) << "the player is not scaled";
}

// The goal (50, 50) is on the floor, so it is the start at (300, 300) that makes the walk
// impossible. The walk is over before dispatch returns, with no round needed.
TEST_F(DemoWalk, AWalkFromOutsideEveryWalkableAreaEndsAtOnce) {
    player->setPosition({300, 300});
    showRoom({400, 400}, {floorItem({{0, 0}, {100, 100}}), player}, player);
    walkEvent(kZuWalkToEvent, context(), {50, 50})->dispatch();
    EXPECT_TRUE(pf::as<demo::ZuActiveShowSpriteBehavior>(player->currentBehavior())) << "idle again at once";
    round();
    EXPECT_EQ(player->position().x, 300);
}

// The floor ends at 100 in both directions, so its corner (100, 100) is the nearest point to the
// goal. The tolerance of 10 leaves the exact stopping place open.
TEST_F(DemoWalk, AGoalOutsideTheFloorIsApproachedAsNearAsTheFloorAllows) {
    showRoom({400, 400}, {floorItem({{0, 0}, {100, 100}}), player}, player);
    walkEvent(kZuWalkToEvent, context(), {300, 300})->dispatch();
    walkToEnd();
    EXPECT_NEAR(player->position().x, 100, 10);
    EXPECT_NEAR(player->position().y, 100, 10);
}

// A second walk does not cut off the first: it is held as pending until the first has had a round
// in which to stop.
TEST_F(DemoWalk, ANewWalkWaitsForTheRunningOneToStop) {
    showRoom({400, 400}, {floorItem({{0, 0}, {400, 400}}), player}, player);
    walkEvent(kZuWalkToEvent, context(), {350, 50})->dispatch();
    round(0.1);
    // Held by a counted reference, because the finished behaviour is still examined after the
    // player has gone on to the next.
    pf::Ref<demo::ZuActiveBehavior> first(player->currentBehavior());
    walkEvent(kZuWalkToEvent, context(), {50, 350})->dispatch();
    EXPECT_EQ(player->currentBehavior(), first.get()) << "the first walk stops at its next round";
    ASSERT_TRUE(player->pendingBehavior());
    // This single round both ends the first walk and starts the pending one.
    round(0.1);
    EXPECT_TRUE(first->isFinished());
    EXPECT_NE(player->currentBehavior(), first.get());
    walkToEnd();
    EXPECT_EQ(player->position().y, 350);
}

// The rug covers x 100 to 120 and y 40 to 60, and the goal (110, 50) is its centre. The player
// thus enters the rug on the way and also stops on it.
TEST_F(DemoWalk, ArrivingReportsWhatThePlayerStoppedOn) {
    pf::Ref<ZuItem> rug = makeItem("rug", {{0, 0}, {20, 20}}, {100, 40});
    auto rugCollision = pf::make<demo::ZuCollisionRole>();
    rugCollision->initWithItem(rug);
    rugCollision->setCollideWhenStoppedOn(true);
    rugCollision->setCollideWhenEnteringOrExiting(true);
    rugCollision->setInversePropertyOnItem();
    // The player gets a collision role as well, but with no flags set; the conditions for
    // reporting are set on the rug.
    auto walkerCollision = pf::make<demo::ZuCollisionRole>();
    walkerCollision->initWithItem(player);
    walkerCollision->setInversePropertyOnItem();
    // The rule listens for just these two events and reports them as not handled, so recording
    // them does not hold them back from other rules.
    auto rule = RecordingRule::answering({kZuCollideWhenEnteredEvent, demo::kZuCollideWhenStoppedOnEvent});
    game->installRule(rule);
    showRoom({400, 400}, {floorItem({{0, 0}, {400, 400}}), rug, player}, player);
    walkEvent(kZuWalkToEvent, context(), {110, 50})->dispatch();
    walkToEnd();
    // The count is asserted before the entries are read. Entering has to come before stopping.
    ASSERT_EQ(rule->seen.size(), 2u);
    EXPECT_EQ(rule->seen[0].name, kZuCollideWhenEnteredEvent);
    EXPECT_EQ(rule->seen[1].name, demo::kZuCollideWhenStoppedOnEvent);
    EXPECT_EQ(rule->seen[1].target, rug.get());
}

// A finished idle behaviour stays the current one but is no longer ticked by the game. Code that
// asks for the current behaviour must therefore be ready for one that has ended.
TEST_F(DemoWorld, AnIdleBehaviourThatEndsIsNotStartedAgain) {
    pf::Ref<ZuItem> clock = makeItem("clock");
    auto wait = pf::make<demo::ZuWaitBehavior>();
    wait->setDuration(0.2);
    // Replaces the show-sprite idle behaviour from makeItem, and does so before the room is shown
    // because that is when the idle behaviour starts.
    clock->itemStateWithName("default")->setIdleBehavior(wait);
    showRoom({100, 100}, {clock});
    pf::Ref<demo::ZuActiveBehavior> idle(clock->currentBehavior());
    ASSERT_TRUE(pf::as<demo::ZuActiveWaitBehavior>(idle.get()));
    // Five rounds make 0.5 seconds, well past the wait of 0.2, so a restarted wait would have had
    // time to show up.
    for (int i = 0; i < 5; ++i) round(0.1);
    EXPECT_TRUE(idle->isFinished());
    EXPECT_EQ(clock->currentBehavior(), idle.get()) << "no new idle behaviour";
    EXPECT_FALSE(game->hasOngoingActiveBehavior(idle));
}

TEST_F(DemoWorld, AWaitEndsOnTheFirstTickLaterThanItsEnd) {
    pf::Ref<ZuItem> clock = makeItem("clock");
    showRoom({100, 100}, {clock});
    // Lets some game time pass first, so that the end time is seen to count from the start of the
    // wait and not from the start of the game.
    for (int i = 0; i < 3; ++i) round(0.1);
    auto wait = pf::make<demo::ZuWaitBehavior>();
    wait->setDuration(2.0);
    clock->forceActiveBehavior(wait);
    pf::Ref<demo::ZuActiveWaitBehavior> running(pf::as<demo::ZuActiveWaitBehavior>(clock->currentBehavior()));
    ASSERT_TRUE(running);
    EXPECT_TRUE(game->hasOngoingActiveBehavior(running));
    EXPECT_DOUBLE_EQ(running->endTime(), game->currentTime() + 2.0);
    // Ticked directly, since rounds could not be relied on to land exactly on the end time. The
    // comparison is strict: equal is still waiting, a thousandth of a second later is finished.
    running->ongoingTick(running->endTime());
    EXPECT_FALSE(running->isFinished()) << "not at exactly its end";
    running->ongoingTick(running->endTime() + 0.001);
    EXPECT_TRUE(running->isFinished());
    EXPECT_FALSE(game->hasOngoingActiveBehavior(running));
}

// Showing a sprite joins the game's ongoing behaviours only if the sprite is animated, and its
// ticks stop once another sprite is on show.
TEST_F(DemoWorld, TheGameAnimatesAShownSpriteOnlyWhileItIsOnShow) {
    pf::Ref<ZuItem> lamp = makeItem("lamp");
    auto blinking = RectSprite::make("blink", {{0, 0}, {4, 4}});
    // More than one frame is what makes this test sprite report itself as animated.
    blinking->frames_ = 2;
    lamp->addSprite(blinking);
    showRoom({100, 100}, {lamp});
    auto still = pf::as<demo::ZuActiveShowSpriteBehavior>(lamp->currentBehavior());
    ASSERT_TRUE(still);
    EXPECT_FALSE(game->hasOngoingActiveBehavior(still)) << "an unanimated sprite needs no rounds";

    auto show = pf::make<demo::ZuShowSpriteBehavior>();
    show->init();
    show->setSpriteName(pf::str("blink"));
    show->setScaleFactor(2.0);
    lamp->forceActiveBehavior(show);
    EXPECT_EQ(lamp->currentSprite(), blinking.get());
    double started = lamp->currentBehavior()->startTime();
    round(0.1);
    ASSERT_EQ(blinking->ticks.size(), 1u);
    // The sprite gets the time since the behaviour started multiplied by the scale factor, so 0.1
    // seconds reach it as 0.2.
    EXPECT_NEAR(blinking->ticks[0], (game->currentTime() - started) * 2.0, 1e-9);
    // The sprite is changed without a new behaviour being forced, so the running one has to notice
    // that its sprite is no longer current.
    lamp->changeToSpriteWithName("default");
    round(0.1);
    EXPECT_EQ(blinking->ticks.size(), 1u) << "another sprite took over";
}

// The doorway covers x 0 to 100 and y 200 to 300, and both walkers start inside it. Each moves
// once within it and then out through the top, but only the player's exit may change the view.
TEST_F(DemoWorld, TheViewShiftsWhenThePlayerLeavesAViewShiftArea) {
    pf::Ref<ZuItem> player = makeItem("player", {{0, 0}, {1, 1}}, {50, 250});
    auto collision = pf::make<demo::ZuCollisionRole>();
    collision->initWithItem(player);
    collision->setInversePropertyOnItem();
    pf::Ref<ZuItem> other = makeItem("other", {{0, 0}, {1, 1}}, {60, 250});
    auto otherCollision = pf::make<demo::ZuCollisionRole>();
    otherCollision->initWithItem(other);
    otherCollision->setInversePropertyOnItem();
    pf::Ref<ZuItem> doorway = makeItem("doorway", {{0, 0}, {100, 100}}, {0, 200});
    auto doorCollision = pf::make<demo::ZuCollisionRole>();
    doorCollision->initWithItem(doorway);
    doorCollision->setCollideWhenEnteringOrExiting(true);
    doorCollision->setInversePropertyOnItem();
    auto shift = pf::make<demo::ZuViewShiftRole>();
    shift->initWithItem(doorway);
    shift->setHorizontalDivider(true);
    shift->setOriginNameLeft(pf::str("left"));
    shift->setOriginNameRight(pf::str("right"));
    shift->setInversePropertyOnItem();
    // Answers without handling, so it can count the exits without keeping them from other rules.
    auto exits = RecordingRule::answering({kZuCollideWhenExitedEvent});
    game->installRule(exits);

    pf::Ref<ZuItem> room = showRoom({640, 480}, {doorway, other, player}, player);
    auto roomRole = pf::make<demo::ZuRoomRole>();
    roomRole->initWithItem(room);
    auto origins = pf::MutableDictionary::make();
    // The names must match the two given to the view-shift role above, which refers to origins
    // only by name.
    origins->setObjectForKey(pf::Value::withPoint({0, 0}), "left");
    origins->setObjectForKey(pf::Value::withPoint({320, 0}), "right");
    roomRole->setViewOrigins(origins);
    roomRole->setInversePropertyOnItem();
    demo::ZuContext* shown = context();
    // Starts from a known origin, and without animation so that the origin is in place before
    // anyone moves.
    shown->changeViewOriginWithNameAnimated(pf::str("left"), false);

    other->changeDisplayPosition({60, 260});
    other->changeDisplayPosition({60, 100});
    EXPECT_EQ(shown->viewOriginName()->str(), "left") << "only the player shifts the view";
    player->changeDisplayPosition({50, 260});
    player->changeDisplayPosition({50, 100});  // upwards: 90 degrees
    EXPECT_EQ(shown->viewOriginName()->str(), "right");
    // The layer moves against the view: an origin of x = 320 puts the room layer at x = -320.
    EXPECT_EQ(shown->roomLayer()->position().x, -320);
    // One exit is the other item's and one is the player's, so shifting the view did not use up
    // the notification.
    EXPECT_EQ(exits->seen.size(), 2u) << "the exit goes on to the other rules";
}

}  // namespace
}  // namespace demo_test

namespace demo_test {
namespace {

// The phase of the drag is told by the notification's name alone; the input event says moving for
// the start and the end too. Both carry the same point.
pf::Ref<demo::ZuNotification> dragEventNamed(const char* name, ZuItem* source, demo::ZuContext* context, pf::Point at) {
    auto input = pf::make<ZuDragEvent>();
    input->initWithContextPreviousDragEventPointState(context, nullptr, at, ZuDragEvent::kMoving);
    auto n = pf::make<demo::ZuNotification>();
    n->initWithNameTargetSourceContextInputEventPoint(pf::str(name), nullptr, source, context, input, at);
    return n;
}

// Follows one drag from start to end: the picture's layer exists only in between, and the ribbon
// holds a description for the same time.
TEST_F(DemoWorld, TheDragRuleMovesTheUsableRolesPictureWithTheFinger) {
    pf::Ref<ZuItem> key = makeItem("key");
    auto usable = pf::make<demo::ZuUsableRole>();
    usable->initWithItem(key);
    auto draggable = pf::make<demo::ZuDraggable>();
    draggable->init();
    draggable->setSprite(RectSprite::make("picture", {{0, 0}, {6, 6}}));
    usable->setDraggable(draggable);
    usable->setInversePropertyOnItem();
    pf::Ref<ZuItem> stone = makeItem("stone");
    showRoom({200, 200}, {key, stone});
    // The rule is called directly and not installed, so its return value can be checked. It
    // returns false at the start, leaving the event to others.
    auto rule = pf::make<demo::ZuDragRule>();
    demo::ZuContext* shown = context();

    EXPECT_FALSE(rule->executeWithNotificationIfApplicable(dragEventNamed(kZuStartDragEvent, key, shown, {10, 20})));
    ZuWrapLayer* layer = draggable->layer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->superlayer(), shown->rootLayer());
    EXPECT_EQ(layer->position().y, 20);
    EXPECT_EQ(shown->ribbonLayer()->sublayers().size(), 1u) << "the description in the ribbon";
    rule->executeWithNotificationIfApplicable(dragEventNamed(kZuDraggingEvent, key, shown, {50, 60}));
    EXPECT_EQ(layer->position().x, 50);
    rule->executeWithNotificationIfApplicable(dragEventNamed(kZuEndDragEvent, key, shown, {50, 60}));
    EXPECT_FALSE(draggable->layer());
    EXPECT_TRUE(shown->ribbonLayer()->sublayers().empty());
    // The stone has no usable role and so nothing to drag, which raises a failure instead of being
    // ignored.
    EXPECT_EQ(failureOf([&] {
                  rule->executeWithNotificationIfApplicable(dragEventNamed(kZuStartDragEvent, stone, shown, {0, 0}));
              }),
              "drag event for non-draggable source");
}

}  // namespace
}  // namespace demo_test

namespace demo_test {
namespace {

// Being viewed is what gives an item a behaviour here. Changing the room takes it from the old
// items and gives it to the new ones, and opening an inventory does the same for its contents.
TEST_F(DemoWorld, ItemsOfARoomThatLeavesTheViewLetTheirBehavioursGo) {
    pf::Ref<ZuItem> chair = makeItem("chair");
    pf::Ref<ZuItem> hall = showRoom({100, 100}, {chair});
    ASSERT_TRUE(chair->currentBehavior());
    EXPECT_TRUE(chair->isBeingViewedInSomeContext());

    // Built by hand because showRoom would make a new context, whereas this test needs the same
    // context to change rooms.
    pf::Ref<ZuItem> garden = makeItem("garden", {{0, 0}, {100, 100}});
    pf::Ref<ZuItem> tree = makeItem("tree");
    garden->addContainedItemDuringParse(tree);
    game->registerItem(tree);
    game->registerItem(garden);
    game->awakeNewItemsFromZu();
    context()->changeToRoom(garden, nullptr);
    EXPECT_FALSE(chair->isBeingViewedInSomeContext());
    EXPECT_FALSE(chair->currentBehavior()) << "its idle behaviour gave way and nothing followed";
    EXPECT_FALSE(hall->currentBehavior());
    EXPECT_TRUE(tree->currentBehavior());
    EXPECT_EQ(tree->currentSprite(), tree->spriteWithName("default"));

    pf::Ref<ZuItem> pockets = makeItem("pockets");
    pf::Ref<ZuItem> coin = makeItem("coin");
    pockets->addContainedItemDuringParse(coin);
    game->registerItem(coin);
    game->registerItem(pockets);
    game->awakeNewItemsFromZu();
    // Registering and waking the coin is not enough; it counts as viewed only once its container
    // is the context's inventory.
    EXPECT_FALSE(coin->isBeingViewedInSomeContext());
    context()->changeToInventory(pockets);
    EXPECT_TRUE(coin->isBeingViewedInSomeContext());
    EXPECT_TRUE(coin->currentBehavior());
}

}  // namespace
}  // namespace demo_test

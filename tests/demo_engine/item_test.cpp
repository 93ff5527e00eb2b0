// The earlier item: role slots, z order kept as children move, collision reports, relative names,
// behaviours as their own owner, and the round trip through the keyed archive.

#include <gtest/gtest.h>

#include "apps/demo/engine/event_names.h"
#include "tests/demo_engine/demo_support.h"
#include "zuvalo/foundation/coding_archive.h"

namespace demo_test {
namespace {

using demo::ZuItem;

// Builds small trees of items, with or without a room on show, and checks how an item keeps its
// children, roles and rules consistent. Roles are configured and attached before showRoom, and the
// tests then move items with changeDisplayPosition, which drives the z order, the collision
// reports and the walkable area together. Collision and event tests watch the outcome through
// recording rules, whose seen lists grow in the order of the reports. This helper reads the order
// of the child items, the model's side of the z order, to be compared with the order of their
// layers.
std::vector<std::string> namesOf(const ZuItem& container) {
    std::vector<std::string> names;
    for (const auto& child : container.children()) names.push_back(child->nameText());
    return names;
}

// Walks the sublayers in drawing order and looks up the child that owns each one, so a layer that
// belongs to no child is left out of the result.
std::vector<std::string> layerOrderOf(const ZuItem& container) {
    std::vector<std::string> names;
    for (const auto& layer : container.layer()->sublayers())
        for (const auto& child : container.children())
            if (child->layer() == layer.get()) names.push_back(child->nameText());
    return names;
}

TEST(DemoRoles, EachRoleTakesTheSlotNamedAfterItsClassAndOnlyOnce) {
    installDemoRegistry();
    struct Case {
        pf::Class* cls;
        const char* slot;
    };
    const Case cases[] = {
        {&demo::ZuCollisionRole::staticClass(), "collisionRole"},
        {&demo::ZuPortalRole::staticClass(), "portalRole"},
        {&demo::ZuWalkableAreaRole::staticClass(), "walkableAreaRole"},
        {&demo::ZuUsableRole::staticClass(), "usableRole"},
        {&demo::ZuViewShiftRole::staticClass(), "viewShiftRole"},
        {&demo::ZuApproachRole::staticClass(), "approachRole"},
        {&demo::ZuRoomRole::staticClass(), "roomRole"},
        {&demo::ZuChattyRole::staticClass(), "chattyRole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        pf::Ref<ZuItem> item = makeItem("box");
        // Creates the role through its class object, so that one lambda serves every row of the
        // table.
        auto attach = [&] {
            pf::Ref<pf::Object> role = c.cls->alloc();
            pf::as<demo::ZuRole>(role.get())->initWithItem(item);
            pf::as<demo::ZuRole>(role.get())->setInversePropertyOnItem();
            return role;
        };
        pf::Ref<pf::Object> first = attach();
        EXPECT_EQ(item->valueForKey(c.slot).get(), first.get());
        // A second role of the same class must be refused. Only the start of the message is
        // compared, because more text follows the colon, and the slot must still hold the first
        // role afterwards.
        std::string failure = failureOf([&] { attach(); });
        EXPECT_NE(failure.find(pf::format("Item [Item box] already has object for role %s: ", c.slot)),
                  std::string::npos)
            << failure;
        EXPECT_EQ(item->valueForKey(c.slot).get(), first.get());
    }
}

TEST(DemoRoles, ValuesAtCreation) {
    installDemoRegistry();
    // These roles are only initialised with the item and no property is set, so the values read
    // are the defaults. A collision role starts with both report flags off and therefore reports
    // nothing until one is set.
    pf::Ref<ZuItem> item = makeItem("box");
    auto collision = pf::make<demo::ZuCollisionRole>();
    collision->initWithItem(item);
    EXPECT_TRUE(collision->collideWithOthers());
    EXPECT_FALSE(collision->collideWhenEnteringOrExiting());
    EXPECT_FALSE(collision->collideWhenStoppedOn());
    auto portal = pf::make<demo::ZuPortalRole>();
    portal->initWithItem(item);
    EXPECT_TRUE(portal->enabled());
    auto area = pf::make<demo::ZuWalkableAreaRole>();
    area->initWithItem(item);
    EXPECT_EQ(area->backScale(), 1.0f);
    EXPECT_EQ(area->frontScale(), 1.0f);
    auto approach = pf::make<demo::ZuApproachRole>();
    approach->initWithItem(item);
    EXPECT_EQ(approach->requiredRadius(), 10.0);
}

class DemoItemWorld : public DemoWorld {};

TEST_F(DemoItemWorld, ChildrenKeepTheirZOrderAsTheyMove) {
    struct Case {
        float moveTo;
        float offsetOfMover;
        std::vector<std::string> order;
    };
    // The mover a starts at y 100, with b at 200 and c at 300. The sort key is y plus the sprite's
    // offset: in the last row 250 - 60 = 190, which is still below b's 200, so a stays first. A
    // tie at 200 leaves the order as it was.
    const Case cases[] = {
        {250, 0, {"b", "a", "c"}},   // between the other two
        {200, 0, {"a", "b", "c"}},   // equal z never passes
        {350, 0, {"b", "c", "a"}},   // to the front
        {50, 0, {"a", "b", "c"}},    // stays first
        {250, -60, {"a", "b", "c"}}, // the sprite's offset puts it behind b at 200
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveTo);
        pf::Ref<ZuItem> a = makeItem("a", {{0, 0}, {10, 10}}, {0, 100});
        pf::Ref<ZuItem> b = makeItem("b", {{0, 0}, {10, 10}}, {0, 200});
        pf::Ref<ZuItem> cc = makeItem("c", {{0, 0}, {10, 10}}, {0, 300});
        a->spriteWithName("default")->setZOrderingYOffset(c.offsetOfMover);
        // Each case starts from a fresh world, so no room from the case before is left on show.
        TearDown();
        SetUp();
        // The children are handed over as c, a, b on purpose: the order a, b, c shows that they
        // are sorted on entry too, not just when one moves.
        pf::Ref<ZuItem> room = showRoom({400, 400}, {cc, a, b});
        EXPECT_EQ(namesOf(*room), (std::vector<std::string>{"a", "b", "c"}));
        a->changeDisplayPosition({0, c.moveTo});
        EXPECT_EQ(namesOf(*room), c.order);
        EXPECT_EQ(layerOrderOf(*room), c.order);
        // The offset affects sorting alone; the stored position is the plain y of the move.
        EXPECT_EQ(a->position().y, c.moveTo);
    }
}

// Sets the flags first and then puts the role into the item's slot. Callers may drop the returned
// reference, as the item keeps the role. An item that already has a collision role would fail
// here.
pf::Ref<demo::ZuCollisionRole> collide(ZuItem* item, bool enterExit, bool stoppedOn = false, bool withOthers = true) {
    auto role = pf::make<demo::ZuCollisionRole>();
    role->initWithItem(item);
    role->setCollideWhenEnteringOrExiting(enterExit);
    role->setCollideWhenStoppedOn(stoppedOn);
    role->setCollideWithOthers(withOthers);
    role->setInversePropertyOnItem();
    return role;
}

TEST_F(DemoItemWorld, MovingOnAndOffAnAreaReportsOneEnterAndOneExit) {
    pf::Ref<ZuItem> walker = makeItem("walker", {{0, 0}, {1, 1}}, {10, 10});
    pf::Ref<ZuItem> rug = makeItem("rug", {{0, 0}, {50, 50}}, {100, 100});
    pf::Ref<ZuItem> chair = makeItem("chair", {{0, 0}, {50, 50}}, {100, 100});
    collide(walker, false);
    collide(rug, true, true);
    collide(chair, false);  // no flag: never reported
    auto rule = RecordingRule::answering({kZuCollideWhenEnteredEvent, kZuCollideWhenExitedEvent,
                                          demo::kZuCollideWhenStoppedOnEvent});
    game->installRule(rule);
    showRoom({400, 400}, {walker, rug, chair});

    // The rug covers 100 to 150 on both axes. The move to 120 enters it, and the move to 130 stays
    // inside, so the two moves together give a single report.
    walker->changeDisplayPosition({120, 120});
    walker->changeDisplayPosition({130, 130});
    ASSERT_EQ(rule->seen.size(), 1u);
    EXPECT_EQ(rule->seen[0].name, kZuCollideWhenEnteredEvent);
    EXPECT_EQ(rule->seen[0].target, rug.get());
    EXPECT_EQ(rule->seen[0].source, walker.get());
    EXPECT_EQ(rule->seen[0].oldPosition.x, 10);

    // Stopping is reported on request: the moves above ended on the rug without producing this
    // event.
    walker->checkForCollisionsWhenStopped();
    ASSERT_EQ(rule->seen.size(), 2u);
    EXPECT_EQ(rule->seen[1].name, demo::kZuCollideWhenStoppedOnEvent);
    EXPECT_EQ(rule->seen[1].target, rug.get());

    walker->changeDisplayPosition({300, 300});
    ASSERT_EQ(rule->seen.size(), 3u);
    EXPECT_EQ(rule->seen[2].name, kZuCollideWhenExitedEvent);
    EXPECT_EQ(rule->seen[2].target, rug.get());
    EXPECT_EQ(rule->seen[2].oldPosition.x, 130) << "the position before the move that left";
    // Leaving also removes the rug from the walker's record of the areas it is passing through.
    EXPECT_EQ(walker->currentPassThroughCollisions()->count(), 0u);
}

TEST_F(DemoItemWorld, AnItemThatDoesNotCollideWithOthersReportsNothing) {
    pf::Ref<ZuItem> ghost = makeItem("ghost", {{0, 0}, {1, 1}}, {10, 10});
    pf::Ref<ZuItem> rug = makeItem("rug", {{0, 0}, {50, 50}}, {100, 100});
    // The last argument is what silences the reports: the rug has both flags set, but the mover
    // takes no part in collisions.
    collide(ghost, false, false, false);
    collide(rug, true, true);
    auto rule = RecordingRule::answering({kZuCollideWhenEnteredEvent, demo::kZuCollideWhenStoppedOnEvent});
    game->installRule(rule);
    showRoom({400, 400}, {ghost, rug});
    ghost->changeDisplayPosition({120, 120});
    ghost->checkForCollisionsWhenStopped();
    EXPECT_TRUE(rule->seen.empty());
}

// Returns the role as the item's slot holds it, a raw pointer that is good only as long as the
// item lives.
demo::ZuWalkableAreaRole* makeArea(ZuItem* item, float back, float front) {
    auto area = pf::make<demo::ZuWalkableAreaRole>();
    area->initWithItem(item);
    area->setBackScale(back);
    area->setFrontScale(front);
    area->setInversePropertyOnItem();
    return item->walkableAreaRole();
}

TEST_F(DemoItemWorld, ScaledChildrenTakeTheScaleOfTheWalkableAreaTheyStandOn) {
    pf::Ref<ZuItem> floor = makeItem("floor", {{0, 100}, {400, 200}});
    pf::Ref<ZuItem> far = makeItem("far", {{0, 0}, {400, 120}});
    demo::ZuWalkableAreaRole* floorArea = makeArea(floor, 0.5f, 1.0f);
    demo::ZuWalkableAreaRole* farArea = makeArea(far, 0.25f, 0.25f);
    pf::Ref<ZuItem> walker = makeItem("walker", {{0, 0}, {1, 1}}, {50, 200});
    walker->setIsScaled(true);
    pf::Ref<ZuItem> room = showRoom({400, 400}, {floor, far, walker});
    EXPECT_EQ(walker->currentWalkableArea(), floorArea) << "placed when it came into view";
    // The floor runs from y 100 to 300 and scales from 0.5 to 1.0. At y 200 the walker is halfway
    // down, so its scale is 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(walker->layer()->transform().m11, 0.75f);

    // The area it stands on stays the first guess even where an earlier one holds the point too.
    walker->changeDisplayPosition({50, 110});
    EXPECT_EQ(walker->currentWalkableArea(), floorArea);
    // Both areas hold y 110, as far reaches from 0 to 120 and floor from 100 to 300. The hint wins
    // when it contains the point; without one the answer is floor.
    EXPECT_EQ(room->topWalkableAreaAtPointHint({50, 110}, farArea), farArea);
    EXPECT_EQ(room->topWalkableAreaAtPointHint({50, 110}, nullptr), floorArea);

    walker->changeDisplayPosition({50, 350});
    EXPECT_EQ(walker->position().y, 110) << "outside every area the position stays";
    EXPECT_EQ(walker->currentWalkableArea(), floorArea);
    EXPECT_EQ(walker->layer()->position().y, 350) << "while the layer moves";
}

TEST_F(DemoItemWorld, AScaledItemShownOutsideEveryWalkableAreaFails) {
    pf::Ref<ZuItem> walker = makeItem("walker", {{0, 0}, {1, 1}}, {50, 200});
    // The flag makes the area compulsory: unscaled items in the tests above are shown in rooms
    // that have none.
    walker->setIsScaled(true);
    try {
        showRoom({400, 400}, {walker});
        ADD_FAILURE() << "no failure";
    } catch (const pf::Failure& e) {
        EXPECT_STREQ(e.what(), "Initial position of item {50, 200} had no walkable area!");
    }
}

TEST(DemoItemNames, RelativeNamesClimbOneContainerPerPoint) {
    installDemoRegistry();
    pf::Ref<ZuItem> house = makeItem("house");
    pf::Ref<ZuItem> room = makeItem("room");
    pf::Ref<ZuItem> box = makeItem("box");
    house->addContainedItemDuringParse(room);
    room->addContainedItemDuringParse(box);
    struct Case {
        const char* name;
        const char* resolved;
    };
    // The first dot stands for the item itself and each further dot climbs one container; what
    // follows is appended after a single dot. From box, "..lid" climbs once to room and gives
    // "room.lid". A name without leading dots comes back unchanged.
    const Case cases[] = {{"lid", "lid"}, {".", "box"}, {"..", "room"}, {"...", "house"}, {".lid", "box.lid"},
                          {"..lid", "room.lid"}, {"...door", "house.door"}};
    for (const Case& c : cases) EXPECT_EQ(box->resolveRelativeName(c.name), c.resolved) << c.name;
    // Four dots ask for three climbs, but box has just two containers above it, room and house.
    EXPECT_EQ(failureOf([&] { box->resolveRelativeName("....x"); }), "too many dots in relative name");
}

TEST(DemoItemContainment, ContainmentFailuresNameTheirCause) {
    installDemoRegistry();
    pf::Ref<ZuItem> a = makeItem("a");
    pf::Ref<ZuItem> b = makeItem("b");
    pf::Ref<ZuItem> box = makeItem("box");
    a->addContainedItemDuringParse(box);
    EXPECT_EQ(failureOf([&] { b->addContainedItemDuringParse(box); }), "Already contained");
    EXPECT_EQ(failureOf([&] { b->removeContainedItem(box); }), "Removing from self");
    EXPECT_TRUE(box->isContainedBy(a));
    EXPECT_FALSE(box->isContainedBy(b));
    // Made without makeItem, so that it has a name but no states to wake up with.
    pf::Ref<ZuItem> stateless = pf::make<ZuItem>();
    stateless->initWithName(pf::str("ghost"));
    EXPECT_EQ(failureOf([&] { stateless->awakeFromZu(); }), "Item ghost has no item states!");
    // By now the item has its layer, so a further attempt to set it up is refused.
    EXPECT_EQ(failureOf([&] { stateless->awakeCommon(); }), "Layer already initialized.");
}

TEST(DemoItemRules, TheListOfRulesIsNoneWhenEmpty) {
    installDemoRegistry();
    pf::Ref<ZuItem> box = makeItem("box");
    auto rule = RecordingRule::answering({"x"});
    // An empty list is answered as null, so callers must test the result before they count or walk
    // it.
    EXPECT_FALSE(box->installedRules());
    box->installRule(rule);
    EXPECT_EQ(box->installedRules()->count(), 1u);
    box->uninstallRule(rule);
    EXPECT_FALSE(box->installedRules());
}

TEST_F(DemoItemWorld, EventsVisitTheTargetThenItsContainersThenTheGameNewestFirst) {
    pf::Ref<ZuItem> box = makeItem("box");
    pf::Ref<ZuItem> room = showRoom({100, 100}, {box});
    auto onBox = RecordingRule::answering({"poke"});
    // The true makes this rule claim the event, which ends the visit. The room's newer rule sees
    // the event as well, and that proves the newest goes first: in the opposite order the visit
    // would have ended before reaching it.
    auto onRoomOld = RecordingRule::answering({"poke"}, true);
    auto onRoomNew = RecordingRule::answering({"poke"});
    auto onGame = RecordingRule::answering({"poke"});
    box->installRule(onBox);
    room->installRule(onRoomOld);
    room->installRule(onRoomNew);
    game->installRule(onGame);
    EXPECT_TRUE(demo::ZuNotification::create("poke", box)->dispatch());
    EXPECT_EQ(onBox->seen.size(), 1u);
    EXPECT_EQ(onRoomNew->seen.size(), 1u);
    EXPECT_EQ(onRoomOld->seen.size(), 1u);
    EXPECT_TRUE(onGame->seen.empty()) << "the handling rule ends the visit";
    // Dispatch answers whether a rule handled the event, and none of these answers to this name.
    EXPECT_FALSE(demo::ZuNotification::create("other", box)->dispatch());
}

}  // namespace
}  // namespace demo_test

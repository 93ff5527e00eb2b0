// The roles' small calculations: depth scale, exit angle to view origin, approach distance, named
// view origins and the draggable's drag layer.

#include <gtest/gtest.h>

#include "apps/demo/engine/aspects.h"
#include "tests/demo_engine/demo_support.h"

namespace demo_test {
namespace {

// Asks roles, aspects and a draggable for their results directly, with no room on show. A test
// sets up the registry, makes the object, fills in its properties and then checks the answers at
// the edges of the valid range, including the failure text just beyond them. Here the scale
// depends on y alone, and both edges of the area belong to it: 100 and 300 are answered, 99 and
// 301 fail.
TEST(DemoWalkableAreaRole, ScalesLinearlyFromTheBackEdgeToTheFrontEdge) {
    installDemoRegistry();
    pf::Ref<demo::ZuItem> floor = makeItem("floor", {{0, 100}, {50, 200}});
    // Nothing shows this item, so its sprite has to be chosen by hand; the area takes its bounds
    // from it.
    floor->changeToSpriteWithName("default");
    auto area = pf::make<demo::ZuWalkableAreaRole>();
    area->initWithItem(floor);
    area->setBackScale(0.5f);
    area->setFrontScale(1.0f);
    EXPECT_FLOAT_EQ(area->scaleAtPoint({10, 100}), 0.5f);
    // Halfway between the edges: (200 - 100) / 200 = 0.5, so the scale is 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(area->scaleAtPoint({10, 200}), 0.75f);
    EXPECT_FLOAT_EQ(area->scaleAtPoint({10, 300}), 1.0f);
    EXPECT_EQ(failureOf([&] { area->scaleAtPoint({10, 301}); }), "point out of walkable area");
    EXPECT_EQ(failureOf([&] { area->scaleAtPoint({10, 99}); }), "point out of walkable area");

    // With no height there is no distance to divide by, so the role fails even for a point exactly
    // on the edge.
    pf::Ref<demo::ZuItem> flat = makeItem("flat", {{0, 100}, {50, 0}});
    flat->changeToSpriteWithName("default");
    area->initWithItem(flat);
    EXPECT_EQ(failureOf([&] { area->scaleAtPoint({10, 100}); }), "empty content bounds for walkable area");
}

TEST(DemoViewShift, TheRoleAndTheAspectPickTheOriginByTheExitAngle) {
    installDemoRegistry();
    auto role = pf::make<demo::ZuViewShiftRole>();
    role->init();
    role->setOriginNameLeft(pf::str("west"));
    role->setOriginNameRight(pf::str("east"));
    pf::Ref<demo::ZuItem> item = makeItem("doorway");
    auto aspect = pf::make<demo::ZuViewShiftAspect>();
    aspect->setOriginNameLeft(pf::str("west"));
    aspect->setOriginNameRight(pf::str("east"));
    item->addAspect(aspect);
    // Adding the aspect links both sides: the item finds it by its kind, and the aspect knows its
    // item.
    EXPECT_EQ(item->viewShift(), aspect.get());
    EXPECT_EQ(aspect->item(), item.get());
    EXPECT_FALSE(item->draggable());
    struct Decider {
        const char* name;
        std::function<void(bool)> divide;
        std::function<pf::String*(int)> decide;
    };
    // The role and the aspect share no call here, so each is wrapped in the same two functions and
    // has to pass the same table.
    const Decider deciders[] = {
        {"role", [&](bool h) { role->setHorizontalDivider(h); },
         [&](int a) { return role->originNameWhenExitingWithAngle(a); }},
        {"aspect", [&](bool h) { aspect->setHorizontalDivider(h); },
         [&](int a) { return aspect->originNameWhenExitingWithAngle(a); }},
    };
    struct Case {
        bool horizontal;
        int angle;
        const char* origin;
    };
    // With the vertical divider the right side takes 0 to 90 and 270 to 359, and the left side 91
    // to 269. With the horizontal one the right name covers 0 to 179 and the left name 180 to 359.
    const Case cases[] = {{false, 0, "east"},   {false, 90, "east"},  {false, 270, "east"}, {false, 359, "east"},
                          {false, 91, "west"},  {false, 180, "west"}, {false, 269, "west"}, {true, 0, "east"},
                          {true, 179, "east"},  {true, 180, "west"},  {true, 359, "west"}};
    for (const Decider& d : deciders) {
        for (const Case& c : cases) {
            d.divide(c.horizontal);
            EXPECT_EQ(d.decide(c.angle)->str(), c.origin)
                << d.name << " " << c.angle << (c.horizontal ? " horizontal" : " vertical");
        }
        // Angles are not wrapped round: 360 is refused rather than read as 0.
        EXPECT_EQ(failureOf([&] { d.decide(360); }), "Invalid angle: 360") << d.name;
        EXPECT_EQ(failureOf([&] { d.decide(-1); }), "Invalid angle: -1") << d.name;
    }
    EXPECT_EQ(failureOf([&] { item->addAspect(pf::make<demo::ZuViewShiftAspect>()); }),
              "Item [Item doorway] already has an aspect of class ZuViewShiftAspect");
}

TEST(DemoRuleBase, TheAbstractOperationsStop) {
    installDemoRegistry();
    auto rule = pf::make<demo::ZuRule>();
    // failureOf answers "no failure" when the call returns normally, so these checks accept
    // whatever message the stop carries.
    EXPECT_NE(failureOf([&] { rule->notificationNames(); }), "no failure");
    EXPECT_NE(failureOf([&] { rule->executeWithNotification(demo::ZuNotification::create("x", nullptr)); }),
              "no failure");
}

TEST(DemoApproachRole, IsCloseEnoughWithinItsRadiusOfTheOffsetPoint) {
    installDemoRegistry();
    pf::Ref<demo::ZuItem> door = makeItem("door", {{0, 0}, {10, 10}}, {100, 100});
    auto approach = pf::make<demo::ZuApproachRole>();
    approach->initWithItem(door);
    approach->setOffset({10, 0});
    // The destination is the door's position plus the offset, 100 + 10 = 110. The radius is left
    // at its default of 10, and the limit itself counts as close: 120 is accepted, 120.01 is not.
    EXPECT_EQ(approach->destination().x, 110);
    EXPECT_EQ(approach->destination().y, 100);
    EXPECT_TRUE(approach->sufficientlyClose({120, 100}));
    EXPECT_FALSE(approach->sufficientlyClose({120.01f, 100}));
}

TEST(DemoRoomRole, AnswersItsNamedViewOriginsAndFailsForOthers) {
    installDemoRegistry();
    auto room = pf::make<demo::ZuRoomRole>();
    room->init();
    auto origins = pf::MutableDictionary::make();
    origins->setObjectForKey(pf::Value::withPoint({320, 0}), "right");
    room->setViewOrigins(origins);
    // This name must be added after setViewOrigins, or the copy would contain it.
    origins->setObjectForKey(pf::Value::withPoint({1, 1}), "left");
    EXPECT_EQ(room->viewOriginWithName(pf::str("right")).x, 320);
    EXPECT_EQ(failureOf([&] { room->viewOriginWithName(pf::str("left")); }), "No view point named left")
        << "the role keeps its own copy of the origins";
}

TEST(DemoDraggable, KeepsOneDragLayerUntilTheDragEnds) {
    installDemoRegistry();
    auto draggable = pf::make<demo::ZuDraggable>();
    draggable->init();
    draggable->setSprite(RectSprite::make("key", {{0, 0}, {8, 4}}));
    ZuWrapLayer* first = draggable->startDrag();
    EXPECT_EQ(draggable->startDrag(), first);
    EXPECT_FLOAT_EQ(first->opacity(), 0.5f);
    EXPECT_EQ(first->wrappedLayer(), draggable->sprite()->layer());
    // The extra reference keeps the first layer alive past endDrag. It can then be checked for
    // having let go of the sprite's layer, and a new layer cannot turn up at the same address and
    // spoil the last comparison.
    pf::Ref<ZuWrapLayer> kept(first);
    draggable->endDrag();
    EXPECT_FALSE(draggable->layer());
    EXPECT_FALSE(kept->wrappedLayer());
    EXPECT_NE(draggable->startDrag(), kept.get());
}

}  // namespace
}  // namespace demo_test

// The earlier item: role slots, z order kept as children move, collision reports, relative names,
// behaviours as their own owner, and the round trip through the keyed archive.

#include <gtest/gtest.h>

#include <functional>

#include "apps/demo/engine/event_names.h"
#include "tests/demo_engine/demo_support.h"
#include "zuvalo/foundation/coding_archive.h"

namespace demo_test {
namespace {

using demo::ZuItem;

std::string failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const pf::Failure& e) {
        return e.what();
    }
    return "no failure";
}

std::vector<std::string> namesOf(const ZuItem& container) {
    std::vector<std::string> names;
    for (const auto& child : container.children()) names.push_back(child->nameText());
    return names;
}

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
        auto attach = [&] {
            pf::Ref<pf::Object> role = c.cls->alloc();
            pf::as<demo::ZuRole>(role.get())->initWithItem(item);
            pf::as<demo::ZuRole>(role.get())->setInversePropertyOnItem();
            return role;
        };
        pf::Ref<pf::Object> first = attach();
        EXPECT_EQ(item->valueForKey(c.slot).get(), first.get());
        std::string failure = failureOf([&] { attach(); });
        EXPECT_NE(failure.find(pf::format("Item [Item box] already has object for role %s: ", c.slot)),
                  std::string::npos)
            << failure;
        EXPECT_EQ(item->valueForKey(c.slot).get(), first.get());
    }
}

TEST(DemoRoles, ValuesAtCreation) {
    installDemoRegistry();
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
        TearDown();
        SetUp();
        pf::Ref<ZuItem> room = showRoom({400, 400}, {cc, a, b});
        EXPECT_EQ(namesOf(*room), (std::vector<std::string>{"a", "b", "c"}));
        a->changeDisplayPosition({0, c.moveTo});
        EXPECT_EQ(namesOf(*room), c.order);
        EXPECT_EQ(layerOrderOf(*room), c.order);
        EXPECT_EQ(a->position().y, c.moveTo);
    }
}

}  // namespace
}  // namespace demo_test

#pragma once
// A started game that loads description files, with the aspects the fixture files declare: a room
// that contains items and has a walkable floor, the containment of its items, and a spot.

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/foundation.h"
#include "tests/support/test_containment.h"
#include "zuvalo/world/game.h"

// A container with a walkable floor, and an operation that answers its argument: a value that only a
// message send gives.
class TestRoomAspect final : public TestContainerAspect {
    PF_OBJECT(TestRoomAspect, TestContainerAspect)
public:
    TestRoomAspect() = default;
    pf::Object* same(pf::Object* value) { return value; }

    pf::Ref<pf::Object> floor;

private:
    static void describe(pf::ClassBuilder<TestRoomAspect>& c);
};

class TestSpotAspect final : public ZuAspect {
    PF_OBJECT(TestSpotAspect, ZuAspect)
public:
    TestSpotAspect() = default;
    pf::Point point;

private:
    static void describe(pf::ClassBuilder<TestSpotAspect>& c);
};

// The program's classes: the runtime's, the foundation's, the world's and the test aspects; and the
// description language.
void installLanguageTestRegistry();

class GameFromFiles : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A started game whose items load from the folder.
    void startGame(const std::string& loadDir);

    pf::Ref<ZuGame> game;
    pf::ManualRefreshSource refresh{pf::RunLoop::main()};
    const std::string worldFolder = std::string(ZU_FIXTURES) + "/language/world";
};

// The names of a registry, sorted, separated by spaces.
std::string sortedNames(const pf::Dictionary* registry);
// The names of the items in the room aspect of the item, in order.
std::string contentsOf(ZuItem* item);

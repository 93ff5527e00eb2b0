#pragma once
// A started game that loads description files, with the aspects the fixture files declare: a room
// that contains items and has a walkable floor, the containment of its items, and a spot.

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/foundation.h"
#include "zuvalo/world/game.h"

// Holds items in the order they were nested in it. The list is rebuilt by reading the files.
class TestRoomAspect final : public ZuAspect {
    PF_OBJECT(TestRoomAspect, ZuAspect)
public:
    TestRoomAspect() = default;
    void addContainedItem(ZuItem* item);
    void removeContainedItem(ZuItem* item) { contents->removeObjectIdenticalTo(item); }
    // Answers its argument: a value that only a message send gives.
    pf::Object* same(pf::Object* value) { return value; }

    pf::Ref<pf::Object> floor;
    pf::Ref<pf::MutableArray> contents = pf::MutableArray::make();

private:
    static void describe(pf::ClassBuilder<TestRoomAspect>& c);
};

// ZuItem gains "contained", "Contained" and "container" through it.
class TestContainedAspect final : public ZuAspect {
    PF_OBJECT(TestContainedAspect, ZuAspect)
public:
    TestContainedAspect() = default;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    void removeFromContainer();
    pf::Weak<TestRoomAspect> container;

private:
    static void describe(pf::ClassBuilder<TestContainedAspect>& c);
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

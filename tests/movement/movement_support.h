#pragma once
// A headless world for the movement tests: the world's test game with the aspects and the movement
// classes registered, an item to move, an owner that records how behaviours end, a random source
// the test chooses, and a recorder of speech notifications.

#include <deque>
#include <string>
#include <vector>

#include "tests/support/world_test.h"
#include "platform/graphics/geometry.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/sprites/sprite.h"
#include "zuvalo/world/item.h"
#include "zuvalo/world/item_state.h"

// Holds one behaviour on an item and notes each end it reports. Behaviours that have finished or were
// replaced stay alive until the test ends, so that their destruction does not mix with their ends.
class TestOwner final : public pf::Object, public ZuBehaviorOwner {
    PF_OBJECT(TestOwner, pf::Object)
public:
    TestOwner() = default;
    void behaviorDidFinishSuccessful(ZuActiveBehavior* behavior, bool successful) override;
    ZuItem* itemForBehavior(ZuActiveBehavior*) override { return item.get(); }

    pf::Ref<ZuItem> item;
    pf::Ref<ZuActiveBehavior> running;
    std::vector<pf::Ref<ZuActiveBehavior>> done;
    std::vector<std::string> ends;  // "ok", "failed", or "stranger" for one it does not hold
};

// Puts the given numbers in place of the random generator, in order, for the scope's length; a draw
// beyond them fails the test.
class ScriptedRandom {
public:
    explicit ScriptedRandom(std::initializer_list<long> draws);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
    void add(long draw) { draws_.push_back(draw); }
    int drawn() const { return drawn_; }

private:
    std::deque<long> draws_;
    int drawn_ = 0;
};

// "start <item>: <text> <colour>" and "stop <item>" for every speech notification while it lives.
class SpeechRecorder {
public:
    SpeechRecorder();
    ~SpeechRecorder();
    SpeechRecorder(const SpeechRecorder&) = delete;
    SpeechRecorder& operator=(const SpeechRecorder&) = delete;
    std::vector<std::string> lines;

private:
    pf::Ref<pf::Object> observer_ = pf::make<pf::Object>();
};

class MovementTest : public WorldTest {
protected:
    void SetUp() override;

    // Attaches the description to the owner (not repeating unless asked) and activates it.
    ZuActiveBehavior* start(ZuBehavior* behavior, bool repeat = false);
    // The hero shown in the player's view, so that the rounds tick it.
    void showHero();
    // A sprite of that name on the item, with the walking speed, whose shape is a 10 × 10 square
    // centred on the origin of the item's layer (the item's point).
    ZuSprite* addSprite(ZuItem& item, const std::string& name, float pixelsPerSecond = 50);
    // A state, made current, with the given sprite groups ({group name, [[degree, sprite name], ...]}).
    ZuItemState* enterState(ZuItem& item, const std::string& name,
                            std::vector<std::pair<std::string, pf::Ref<pf::Array>>> groups = {});
    std::string spriteShown(ZuItem& item);
    // A room whose path finder covers the walkable rectangle (none when it is empty), around the
    // obstacle rectangles, on a grid of 5 points. In a top-down room items stand in each other's way.
    ZuItem* makeRoom(const std::string& name, pf::Rect walkable, bool topDown, std::vector<pf::Rect> obstacles = {});
    // The item in the room at the point, showing a sprite "<item>-body".
    void place(ZuItem& item, ZuItem& room, pf::Point at);

    ZuItem* hero = nullptr;
    pf::Ref<TestOwner> owner;
};

// [[degree, name], ...] as a description file writes a sprite group's list.
pf::Ref<pf::Array> degreesAndNames(std::initializer_list<std::pair<double, const char*>> pairs);

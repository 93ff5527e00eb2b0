// Sprites, rooms and hot spots declared in description files.

#include "platform/runtime/log.h"
#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/movement/show_sprite_behavior.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// Feeds description text to a started game and checks what came out of it: sprites filed on the
// item that encloses them, item states with their idle behaviors, room and hot-spot settings. The
// first test loads a whole hall and looks the items up by dotted name. The second loads a sprite
// in a wrong place, where the outcome shows up as a log line and as a flag the game does not know.
class SpriteDescriptionTest : public SpriteAspectTest {};

TEST_F(SpriteDescriptionTest, SpritesAndStatesGoIntoTheEnclosingItem) {
    loadText("hall.zu", R"(
Item hall {
  @Room { resolution = 10  topDown = YES }
  Sprite backdrop { Shape: Rect (0, 0, 300, 200) }
  Item .door {
    @HotSpot { mode = "northSouth" }
    SpriteAndItemState closed {
      Shape: Rect (0, 0, 20, 40)
      zOrderingYOffset = 5
    }
    SpriteAndItemState open { Shape: Rect (0, 0, 30, 40) }
    Sprite knock { pixelsMovedPerSecond = 3 }
    Sprite knock { pixelsMovedPerSecond = 7 }
  }
}
Sprite stray { }
)");
    ZuItem* hall = game->itemWithName("hall");
    ZuItem* door = game->itemWithName("hall.door");
    ASSERT_TRUE(hall && door);
    ZuRoomAspect* room = zuRoom(*hall);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->resolution(), 10.0f);
    EXPECT_TRUE(room->topDown());
    EXPECT_EQ(room->soundKey()->str(), "normal");
    EXPECT_EQ(zuContainerOf(*door), room);
    EXPECT_EQ(zuHotSpot(*door)->modeEnum(), ZuHotSpotAspect::kNorthSouth);

    ZuSprite* backdrop = spriteOf(hall)->spriteWithName(pf::str("backdrop"));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->shapeFrame(), (pf::Rect{{0, 0}, {300, 200}}));
    // One, because the door's sprites stay with the door and the stray top-level one is not filed
    // here.
    EXPECT_EQ(spriteOf(hall)->sprites()->count(), 1u);

    ZuSpriteAspect* doorSprites = spriteOf(door);
    // Four declarations give three sprites, since both knocks share one name.
    EXPECT_EQ(doorSprites->sprites()->count(), 3u);
    ASSERT_NE(doorSprites->spriteWithName(pf::str("closed")), nullptr);
    EXPECT_EQ(doorSprites->spriteWithName(pf::str("closed"))->zOrderingYOffset(), 5.0f);
    EXPECT_EQ(doorSprites->spriteWithName(pf::str("open"))->shapeFrame(), (pf::Rect{{0, 0}, {30, 40}}));
    EXPECT_EQ(doorSprites->spriteWithName(pf::str("knock"))->pixelsMovedPerSecond(), 7.0f) << "the later one";

    ZuStateAspect* states = door->State();
    // Each SpriteAndItemState has to yield two things: the sprite checked above and a state of the
    // same name whose idle behavior shows that sprite.
    for (const char* name : {"closed", "open"}) {
        ZuItemState* state = states->itemStateWithName(name);
        ASSERT_NE(state, nullptr) << name;
        auto* idle = pf::as<ZuShowSpriteBehavior>(state->idleBehavior());
        ASSERT_NE(idle, nullptr) << name;
        EXPECT_EQ(idle->spriteName()->str(), name);
    }
    // Of the two states, closed is declared first.
    EXPECT_EQ(states->current()->name()->str(), "closed");
    EXPECT_EQ(hall->State()->itemStates()->count(), 0u) << "a plain sprite makes no state";
}

TEST_F(SpriteDescriptionTest, ASpriteInsideAnythingButAnItemFailsAndItsFileRegistersNothing) {
    std::vector<std::string> lines;
    pf::LogSink previous = pf::setLogSink([&](const std::string& line) { lines.push_back(line); });
    loadText("bad.zu", "Flag lit { Sprite look { } }\n");
    // The sink writes to a local vector, so the previous one goes back before an ASSERT can leave
    // the test.
    pf::setLogSink(previous);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("bad.zu:1: Sprites go in items, not"), std::string::npos) << lines.back();
    EXPECT_EQ(game->conditionWithName("lit"), nullptr);
}

}  // namespace

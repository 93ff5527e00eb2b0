// Saving and loading a world whose sprite, hot-spot and collision aspects changed in play.

#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/aspects/collision_aspect.h"
#include "zuvalo/aspects/hot_spot_aspect.h"
#include "zuvalo/foundation/coding_archive.h"

namespace {

using Names = std::vector<std::string>;

// Plays a small world, saves and reloads it, and checks that what changed in play is there again.
// The gate spans x 100 to 150 over the hall's full height, so a walker going east along y 100
// passes through it. saveAndLoad() swaps the fixture's game, context and log for those of the
// loaded world, so items and aspects have to be looked up again afterwards. The shelf stays
// without a shown sprite, as the counterexample for layers.
const char* const kHall = R"(
Item hall {
  @Room { }
  Sprite backdrop { Shape: Rect (0, 0, 300, 200) }
  Item .gate {
    @Position: (100, 0)
    @HotSpot { mode = "eastWest" }
    Sprite look { Shape: Rect (0, 0, 50, 200) }
  }
  Item .walker {
    @Position: (20, 100)
    @Collision { }
    Sprite stand { Shape: Rect (0, 0, 10, 10) }
  }
}
Item shelf {
  Sprite look { Shape: Rect (0, 0, 10, 10) }
}
)";

class SpriteSaveLoadTest : public SpriteAspectTest {
protected:
    void SetUp() override {
        SpriteAspectTest::SetUp();
        loadText("hall.zu", kHall);
        for (const char* name : {"hall", "hall.gate", "hall.walker"}) {
            context->visible->addObject(item(name));
        }
        // Each sprite is made current by hand, and the shelf is left out on purpose. The walker's
        // factor of 2 is looked for again after loading.
        spriteOf(item("hall"))->changeToSpriteWithNameScaleFactor(pf::str("backdrop"), 1);
        spriteOf(item("hall.gate"))->changeToSpriteWithNameScaleFactor(pf::str("look"), 1);
        spriteOf(item("hall.walker"))->changeToSpriteWithNameScaleFactor(pf::str("stand"), 2);
        installLog(*game);
        runRounds(2);
    }
    ZuItem* item(const char* name) const { return game->itemWithName(name); }
    // Makes a new log each time, so after a load the list starts empty and holds events of the
    // loaded game alone.
    void installLog(ZuGame& g) {
        log = pf::make<TestCollisionLog>();
        log->installOn(&g);
    }
    // Collisions are noticed in the round, not in setPoint(), so each walk ends with one.
    void walkTo(pf::Point p) {
        zuPosition(*item("hall.walker"))->setPoint(p);
        runRound();
    }
    // Saves, stops the game and wakes the saved one; play goes on with it.
    void saveAndLoad() {
        pf::Ref<pf::Data> saved = ZuEncode(game);
        ASSERT_TRUE(saved);
        game->stop();
        pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
        ASSERT_TRUE(loaded);
        auto key = pf::Array::of({pf::str("ZuHotSpotAspect"), pf::str("hall.gate")});
        auto* spot = pf::as<ZuHotSpotAspect>(loaded->aspectsByNameAndClass()->objectForKey(key));
        ASSERT_NE(spot, nullptr);
        ASSERT_NE(spot->delta(), nullptr);
        // Read from the decoded delta before the game wakes, to see the saved form itself: the
        // mode is stored under its name, with no modeEnum entry beside it.
        savedMode = spot->delta()->objectForKey("mode");
        EXPECT_EQ(spot->delta()->objectForKey("modeEnum"), nullptr);
        loaded->setLoadDirPath(descriptions.path());
        loaded->awakeFromCoder();
        // From here on item() searches the loaded game; the context must follow, since it belongs
        // to the view of that game.
        game = loaded;
        context = pf::as<TestView>(game->view())->shown;
        installLog(*game);
        game->start();
    }

    pf::Ref<TestCollisionLog> log;
    pf::Ref<pf::Object> savedMode;
};

TEST_F(SpriteSaveLoadTest, TheLayerTheSpriteAndTheModeComeBack) {
    ZuSpriteAspect* walker = spriteOf(item("hall.walker"));
    walkTo({120, 100});
    walker->setScaleRotation(0.5f, 90);
    walker->changeToOpacity(0.25f);
    // The description says eastWest, so northSouth after loading can have come only from the save.
    zuHotSpot(*item("hall.gate"))->setMode(pf::str("northSouth"));
    runRound();
    // Copied by value before saving, because the layer itself belongs to the game that is about to
    // stop.
    const pf::Transform3D transform = zuSpriteLayer(*item("hall.walker"))->transform();
    const std::string layerName = item("hall.walker")->description();
    saveAndLoad();

    EXPECT_TRUE(savedMode && savedMode->isEqual(pf::str("northSouth"))) << "saved as its name";
    EXPECT_EQ(zuHotSpot(*item("hall.gate"))->modeEnum(), ZuHotSpotAspect::kNorthSouth);

    ZuSpriteAspect* sprites = spriteOf(item("hall.walker"));
    // The old pointer serves for comparison alone and must not be followed any more.
    ASSERT_NE(sprites, walker);
    pf::Layer* layer = sprites->layer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->valueForKey("ZuName")->description(), layerName);
    EXPECT_EQ(layer->position(), (pf::Point{120, 100}));
    EXPECT_EQ(layer->transform(), transform);
    EXPECT_EQ(layer->opacity(), 0.25f);
    ASSERT_NE(sprites->currentSprite(), nullptr);
    EXPECT_EQ(sprites->currentSpriteName()->str(), "stand");
    // The factor given with the sprite is separate from setScaleRotation(), whose 0.5 left it at
    // 2.
    EXPECT_EQ(sprites->scaleFactor(), 2.0f);
    EXPECT_EQ(layer->delegate(), sprites->currentSprite()->shape()) << "the current sprite shows again";
    // The bounds stay at the shape's own 10 by 10; scaling does not enlarge them.
    EXPECT_EQ(layer->bounds(), (pf::Rect{{0, 0}, {10, 10}}));
    EXPECT_EQ(spriteOf(item("shelf"))->layer(), nullptr) << "a layer comes back only where there was one";

    runRounds(2);
    EXPECT_EQ(zuSpriteLayer(*item("hall.walker"))->superlayer(), zuSpriteLayer(*item("hall")))
        << "the room fills its layer again";
}

TEST_F(SpriteSaveLoadTest, ALoadedWalkerDoesNotEnterTheHotSpotItStoodInAgain) {
    walkTo({120, 100});
    ASSERT_EQ(log->events, (Names{"kZuCollideWhenEnteredHeadingEastEvent hall.gate<-hall.walker from {20, 100}"}));
    saveAndLoad();
    auto* collision = zuCollision(*item("hall.walker"));
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(collision->currentPoint(), (pf::Point{120, 100}));
    // Checked before the next round: the gate is already on the list, which keeps that round from
    // reporting a second entry.
    ASSERT_EQ(collision->currentPassThroughCollisions()->count(), 1u);
    EXPECT_EQ(collision->currentPassThroughCollisions()->firstObject(), item("hall.gate"));

    runRound();
    walkTo({130, 100});
    walkTo({200, 100});
    // At x 130 the walker is still within the gate and nothing is noted; 200 lies beyond its edge
    // at 150, so the one event is the exit, with the point before that step.
    EXPECT_EQ(log->events, (Names{"kZuCollideWhenExitedHeadingEastEvent hall.gate<-hall.walker from {130, 100}"}));
}

}  // namespace

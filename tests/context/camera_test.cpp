// The camera: its centring rectangle, the view origin clamped to the room, following the item within
// the room's bounds (at once in a new room, gliding afterwards), waiting for the item's layer in a new
// room, its declaration in description files and its coding.

#include "platform/layers/compositor.h"
#include "tests/context/context_support.h"
#include "tests/support/description_folder.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/foundation/coding_archive.h"

namespace {

class CameraTest : public ContextTest {
protected:
    // The hall and the cellar are larger than the 480 × 320 screen used below, and the closet is
    // smaller in both directions, which gives the clamping test its two cases.
    CameraTest() {
        hall = makeRoom("hall", {1000, 600});
        cellar = makeRoom("cellar", {800, 500});
        closet = makeRoom("closet", {300, 200});
        hero = makeThing("hero", hall, {200, 100});
        camera = makeCamera("hallCam", hero);
    }

    // The view origin the camera layer's transform shows.
    pf::Point shownOrigin() const {
        // The layer is shifted by the negative of the view origin, so an origin of {120, 0} is a
        // translation of -120. Reading it back checks the layer itself and not just the camera's
        // stored value.
        const pf::Transform3D& t = camera->layer()->transform();
        return {-t.m41, -t.m42};
    }
    // A room counts as shown when its sprite layer hangs directly under the camera's layer. A room
    // without a layer yet is simply not shown.
    bool shows(ZuItem* room) const {
        pf::Layer* layer = room->aspect<ZuSpriteAspect>()->layer();
        return layer && layer->superlayer() == camera->layer();
    }

    ZuItem* hall = nullptr;
    ZuItem* cellar = nullptr;
    ZuItem* closet = nullptr;
    ZuItem* hero = nullptr;
    pf::Ref<ZuCamera> camera;
};

TEST_F(CameraTest, TheCentringRectangleCoversTheMiddleOfTheScreen) {
    struct Case {
        pf::Size screen;
        pf::Rect centre;
    };
    // The rectangle takes 55% of each side and is centred: 480 × 0.55 = 264, and (480 - 264) / 2 =
    // 108. The factor has no exact binary form, hence the float comparisons.
    for (const Case& c : {Case{{480, 320}, {{108, 72}, {264, 176}}}, Case{{1000, 500}, {{225, 112.5f}, {550, 275}}}}) {
        camera->adjustToScreenBounds(c.screen);
        pf::Rect r = camera->centeringRect();
        EXPECT_FLOAT_EQ(r.origin.x, c.centre.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.centre.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.centre.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.centre.size.height);
        EXPECT_EQ(camera->layer()->frame(), (pf::Rect{{0, 0}, c.screen}));
        EXPECT_EQ(camera->screenBounds(), c.screen);
    }
}

TEST_F(CameraTest, TheViewOriginIsClampedToTheRoom) {
    struct Case {
        ZuItem* room;
        pf::Point asked;
        pf::Point shown;
    };
    camera->adjustToScreenBounds({480, 320});
    // The largest origin is the room size less the screen size, in the hall 1000 - 480 = 520 and
    // 600 - 320 = 280. In the closet that limit is negative, 300 - 480 = -180 and 200 - 320 =
    // -120, and it wins over the lower limit of 0, so whatever is asked gives the same origin.
    for (const Case& c : {Case{hall, {100, 50}, {100, 50}}, Case{hall, {-10, -5}, {0, 0}},
                          Case{hall, {600, 400}, {520, 280}}, Case{hall, {-50, 500}, {0, 280}},
                          Case{closet, {50, 50}, {-180, -120}}, Case{closet, {-20, -20}, {-180, -120}}}) {
        hero->setNestedIn(c.room);
        camera->changeToViewOriginAnimated(c.asked, false);
        EXPECT_EQ(camera->viewOrigin(), c.shown) << c.room->nameText() << " " << c.asked.x << ", " << c.asked.y;
        EXPECT_EQ(shownOrigin(), c.shown) << c.room->nameText() << " " << c.asked.x << ", " << c.asked.y;
    }
}

TEST_F(CameraTest, FollowsTheItemOnlyWhenItLeavesTheCentringRectangle) {
    pf::Ref<ZuContext> context = showContext(hero, camera);
    runRounds(2);
    ASSERT_EQ(camera->roomObserved(), zuRoom(*hall));
    EXPECT_TRUE(camera->sceneStabilized());
    struct Step {
        pf::Point heroAt;  // the hero's frame is 40 × 80 from there
        pf::Point origin;
    };
    // Each step starts from the origin the one before left. At origin 0 the centring rectangle
    // spans x from 108 to 372: a hero at 330 ends at 370 and the view stays, at 340 he ends at 380
    // and the view centres on him, 360 - 240 = 120. At 950 centring would give 730, which is
    // clamped to 520.
    for (const Step& step : {Step{{210, 110}, {0, 0}}, Step{{330, 100}, {0, 0}}, Step{{340, 100}, {120, 0}},
                             Step{{400, 100}, {120, 0}}, Step{{950, 100}, {520, 0}}, Step{{950, 500}, {520, 280}},
                             Step{{10, 10}, {0, 0}}}) {
        moveTo(hero, step.heroAt);
        runRound();
        EXPECT_EQ(camera->viewOrigin(), step.origin) << "hero at " << step.heroAt.x << ", " << step.heroAt.y;
        EXPECT_EQ(shownOrigin(), step.origin) << "hero at " << step.heroAt.x << ", " << step.heroAt.y;
    }
}

TEST_F(CameraTest, GlidesAtAHundredPointsASecondButPlacesAtOnceInANewRoom) {
    pf::Ref<ZuContext> context = showContext(hero, camera);
    runRounds(2);
    context->tiltTo(0);  // seen edge-on, the room shows nothing
    pf::Compositor compositor(480, 320);
    compositor.render(*context->rootLayer());  // layers that were never shown do not animate

    camera->changeToViewOriginAnimated({150, 200}, true);
    ASSERT_NE(camera->layer()->animationForKey("transform"), nullptr);
    // From {0, 0} to {150, 200} is 250 points, at 100 points a second 2.5 seconds.
    EXPECT_DOUBLE_EQ(camera->layer()->animationForKey("transform")->duration(), 2.5);
    // Puts the view back at the start and lets more than the glide's 2.5 seconds pass, so that the
    // next animation is measured from {0, 0}: 120 points, 1.2 seconds.
    camera->changeToViewOriginAnimated({0, 0}, false);
    advance(3);
    pf::layers::tick(clock.now());

    moveTo(hero, {340, 100});
    runRound();
    ASSERT_NE(camera->layer()->animationForKey("transform"), nullptr) << "a followed move glides";
    EXPECT_DOUBLE_EQ(camera->layer()->animationForKey("transform")->duration(), 1.2);

    hero->setNestedIn(cellar);
    moveTo(hero, {700, 400});
    runRounds(2);
    ASSERT_TRUE(shows(cellar));
    // Centring on the hero would ask for {480, 280}. The cellar allows at most 800 - 480 = 320 and
    // 500 - 320 = 180.
    EXPECT_EQ(camera->viewOrigin(), (pf::Point{320, 180}));
    EXPECT_EQ(camera->layer()->animationForKey("transform"), nullptr) << "the first placement in a room is at once";
}

TEST_F(CameraTest, WaitsForTheItemsLayerBeforeShowingANewRoom) {
    pf::Ref<ZuContext> context = showContext(hero, camera);
    runRounds(2);
    ASSERT_TRUE(shows(hall));

    hero->setNestedIn(cellar);
    // Called directly, before a round has run for the new room. The camera lets go of the hall at
    // once and takes up the cellar later, so in between it shows neither.
    camera->updateRoom();  // the cellar has no layer yet
    EXPECT_EQ(camera->roomObserved(), nullptr);
    EXPECT_FALSE(shows(hall));
    EXPECT_FALSE(shows(cellar));

    runRound();
    EXPECT_EQ(camera->roomObserved(), zuRoom(*cellar));
    EXPECT_TRUE(shows(cellar));
}

TEST_F(CameraTest, IsDeclaredByNameInDescriptionFiles) {
    DescriptionFolder("zu_camera").load(*game, "cams.zu", "Camera cellarCam { item = Item hero }\n");

    auto* declared = pf::as<ZuCamera>(game->cameraWithName("cellarCam"));
    ASSERT_NE(declared, nullptr);
    // The description refers to the hero by name and must resolve to the item that already exists,
    // not make another.
    EXPECT_EQ(declared->item(), hero);
    EXPECT_EQ(declared->layer()->valueForKey("ZuName")->description(), "roomLayer");
    EXPECT_EQ(declared->viewOrigin(), (pf::Point{0, 0}));
}

TEST_F(CameraTest, SavesItsViewButNotItsLayerOrTheRoomItShows) {
    // The layer and the observed room are not among the keys, so the checks below expect them to
    // start afresh after decoding.
    EXPECT_EQ(descriptions(ZuCodingReflective::encodeKeysFor(ZuCamera::staticClass())), (std::vector<std::string>{"screenBounds", "centeringRect", "viewOrigin", "item"}));

    pf::Ref<ZuContext> context = showContext(hero, camera);
    runRounds(2);
    camera->changeToViewOriginAnimated({100, 50}, false);
    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(camera));
    auto* loaded = pf::as<ZuCamera>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    loaded->awakeFromCoder();
    EXPECT_EQ(loaded->viewOrigin(), (pf::Point{100, 50}));
    EXPECT_EQ(loaded->screenBounds(), (pf::Size{480, 320}));
    EXPECT_EQ(loaded->centeringRect(), camera->centeringRect());
    ASSERT_NE(loaded->item(), nullptr);
    EXPECT_EQ(loaded->item()->nameText(), "hero");
    EXPECT_EQ(loaded->roomObserved(), nullptr);
    EXPECT_FALSE(loaded->sceneStabilized());
    ASSERT_NE(loaded->layer(), nullptr);
    // The loaded camera has a layer of its own with no rooms in it yet. Its frame matches the
    // saved screen bounds, although adjustToScreenBounds is not called on it here.
    EXPECT_NE(loaded->layer(), camera->layer());
    EXPECT_TRUE(loaded->layer()->sublayers().empty());
    EXPECT_EQ(loaded->layer()->frame(), (pf::Rect{{0, 0}, {480, 320}}));
}

}  // namespace

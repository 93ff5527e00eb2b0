// The sprite aspect: the item's layer, the animation clock, the container's layer in list order,
// the per-frame sounds and the item's geometry.

#include <cmath>
#include <functional>

#include "platform/foundation/bundle.h"
#include "platform/foundation/notification_center.h"
#include "platform/graphics/transform.h"
#include "tests/sprite_aspect/sprite_aspect_support.h"
#include "zuvalo/aspects/scaled_aspect.h"
#include "zuvalo/aspects/walkable_area_aspect.h"
#include "zuvalo/sprites/image_manager.h"
#include "zuvalo/sprites/layer_transformer.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/state_aspect.h"

namespace {

using Names = std::vector<std::string>;

// Adds a recording of the posted sounds to the base fixture. Each sound notification ends up in
// heard as "container:sound", while store holds the frame sound lists and records every look-up
// the game makes. The tests compare both lists as a whole, so order and number count as much as
// content.
class SpriteAspectRoundsTest : public SpriteAspectTest {
protected:
    void SetUp() override {
        SpriteAspectTest::SetUp();
        // One test calls TearDown and SetUp again inside its own body, on this same fixture
        // object, so what an earlier pass heard has to be dropped here.
        heard.clear();
        store = pf::make<TestSoundStore>();
        game->setSoundStore(store);
        // The context serves as the observer, and TearDown removes the block by it. The block
        // captures this, so it must not outlive the fixture.
        pf::NotificationCenter::defaultCenter().addObserver(
            context, kZuSoundOccurredNotification, nullptr, [this](pf::Notification* n) {
                auto* item = pf::as<ZuItem>(n->object());
                pf::Object* sound = n->userInfo() ? n->userInfo()->objectForKey(kZuSoundKey) : nullptr;
                // A post without an item or a sound leaves a dash, so it shows up as a mismatch in
                // heard instead of a crash.
                heard.push_back((item ? item->nameText() : "-") + ":" + (sound ? sound->description() : "-"));
            });
    }
    void TearDown() override {
        // Removed before the base class tears down, because the registration is found by context
        // and its block still writes to heard.
        pf::NotificationCenter::defaultCenter().removeObserver(context);
        SpriteAspectTest::TearDown();
    }

    // The frame sounds of a sprite: a string per sounding frame, the null object for a silent one.
    void fileSounds(const std::string& sprite, std::initializer_list<const char*> frames) {
        // The null object holds the place of a silent frame, so that the index in the list stays
        // the frame number: in {"tock.wav", nullptr, "tick.wav"} the tick belongs to frame 2.
        auto list = pf::MutableArray::make();
        for (const char* sound : frames)
            list->addObject(sound ? pf::Ref<pf::Object>(pf::str(sound)) : pf::Null::null());
        store->soundsBySprite->setObjectForKey(list, sprite);
    }
    // An item state with a sound key, so that the item's frames can be looked up.
    static void giveState(ZuItem* item, const char* soundKey) {
        // The name is the same for all items; only the sound key differs, and that is the part a
        // look-up carries. giveState(clock, "ticking") gives the fourth part of
        // "normal/-/clock/ticking/tick".
        auto state = pf::make<ZuItemState>();
        state->init();
        state->setName(pf::str("idle"));
        state->setSoundKey(pf::str(soundKey));
        item->State()->addItemState(state);
    }
    // Reads the name stored on the layer itself, which the tests compare with an item's
    // description. No layer, or a layer without a name, gives a dash.
    static std::string nameOf(pf::Layer* layer) {
        pf::Ref<pf::Object> name = layer ? layer->valueForKey("ZuName") : nullptr;
        return name ? name->description() : "-";
    }
    // Keeps the order of the sublayers, in which a later one lies in front of an earlier one. A
    // null layer gives an empty list.
    static Names sublayerNames(pf::Layer* layer) {
        Names names;
        if (layer)
            for (const pf::Ref<pf::Layer>& sub : layer->sublayers()) names.push_back(nameOf(sub));
        return names;
    }
    // The expected side of sublayerNames: layers carry the item's description, whereas the entries
    // of heard use nameText.
    static Names descriptions(std::initializer_list<ZuItem*> items) {
        Names names;
        for (ZuItem* item : items) names.push_back(item->description());
        return names;
    }

    pf::Ref<TestSoundStore> store;
    Names heard;
};

// Reads the frame of every round back from the layer's contentsRect and works out the expected
// sounds from the frames really seen, so the test does not depend on the exact round in which a
// frame changes.
TEST_F(SpriteAspectRoundsTest, ABitmapStripAnimatesOverRoundsAndEachSoundingFramePostsOncePerAppearance) {
    // The resource path and the image cache belong to the whole program, so the old path is kept
    // here and put back at the end.
    const std::string previousResources = pf::Bundle::main().resourcePath();
    pf::Bundle::main().setResourcePath(std::string(ZU_FIXTURES) + "/sprites");
    // Images are cached by name alone. Without the purge a wide200.png loaded earlier from another
    // folder could be served here.
    ZuImageManager::sharedInstance().purgeImages();

    ZuItem* hall = makeRoom("hall", {480, 320});
    ZuItem* clock = makeShownItem("clock");
    giveState(clock, "ticking");
    clock->setNestedIn(hall);
    auto bitmap = pf::make<ZuBitmap>();
    bitmap->init();
    bitmap->setImagePath(pf::str("wide200.png"));  // 200 x 50: four frames of 50 x 50
    bitmap->setFrames(4);
    bitmap->setAnimationDuration(0.5f);
    auto sprite = pf::make<ZuSprite>();
    sprite->initWithName(pf::str("tick"));
    sprite->setBitmap(bitmap);
    spriteOf(clock)->addSprite(sprite);
    // Frame 1 is silent and frame 3 lies beyond the list.
    fileSounds("tick", {"tock.wav", nullptr, "tick.wav"});

    runRound();
    pf::Layer* layer = zuSpriteLayer(*clock);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(nameOf(layer), clock->description());
    // The switch reaches the layer at once, with no round in between: 200 pixels over 4 frames
    // give bounds 50 wide.
    spriteOf(clock)->changeToSpriteWithNameScaleFactor(pf::str("tick"), 1.0f);
    EXPECT_EQ(layer->bounds(), (pf::Rect{{0, 0}, {50, 50}}));

    std::vector<int> shown;  // the frame each round shows
    for (int i = 0; i < 40; ++i) {
        runRound();
        pf::Rect rect = layer->contentsRect();
        ASSERT_FLOAT_EQ(rect.size.width, 0.25f);
        ASSERT_FLOAT_EQ(rect.size.height, 1.0f);
        ASSERT_FLOAT_EQ(rect.origin.y, 0.0f);
        // The frame number is the left edge divided by the frame width: 0.75 / 0.25 is 3. Rounding
        // keeps a tiny float error from turning it into 2.
        shown.push_back(static_cast<int>(std::lround(rect.origin.x / 0.25f)));
    }
    // 0.125 s a frame at 1/30 s a round: each frame stays three or four rounds, in order, round after round.
    std::vector<int> runs;
    std::vector<int> lengths;
    // Folds the samples into runs of equal frames: 0 0 0 0 1 1 1 2 becomes the frames 0, 1, 2 with
    // the lengths 4, 3, 1.
    for (int frame : shown) {
        if (runs.empty() || runs.back() != frame) {
            runs.push_back(frame);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    // Nine runs are two full cycles of four and the start of a third, so the step from frame 3
    // back to frame 0 is covered twice.
    ASSERT_GE(runs.size(), 9u);
    for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], static_cast<int>(i % 4)) << "run " << i;
    // The first and the last run are left out, since the start and the end of the sampling may cut
    // them short. A full one lasts 0.125 * 30 = 3.75 rounds, hence three or four.
    for (std::size_t i = 1; i + 1 < lengths.size(); ++i) {
        EXPECT_GE(lengths[i], 3) << "run " << i;
        EXPECT_LE(lengths[i], 4) << "run " << i;
    }

    // Built from runs and not from shown: a frame that stays for four rounds counts once, and
    // counts again when the next cycle brings it back. Frames 1 and 3 add nothing.
    Names expected;
    for (int frame : runs)
        if (frame == 0 || frame == 2) expected.push_back(frame == 0 ? "hall:tock.wav" : "hall:tick.wav");
    EXPECT_EQ(heard, expected);
    // The parts are the container's key, the walkable area's key, the item, its state's key and
    // the sprite. The hall was given no key and answers "normal"; the dash means there is no area.
    EXPECT_EQ(store->queries, (Names{"normal/-/clock/ticking/tick"})) << "the list is looked up once";

    ZuImageManager::sharedInstance().purgeImages();
    pf::Bundle::main().setResourcePath(previousResources);
}

// Items sort by the y of their position plus the z offset of their sprite, smallest first: far 20,
// near 150, middle 60 + 100 = 160.
TEST_F(SpriteAspectRoundsTest, TheContainerLayerShowsItsItemsLayersFarthestBackFirst) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* near = makeThing("near", hall, {10, 150}, {{0, 0}, {20, 20}});
    ZuItem* far = makeThing("far", hall, {50, 20}, {{0, 0}, {20, 20}});
    ZuItem* middle = makeThing("middle", hall, {90, 60}, {{0, 0}, {20, 20}});
    spriteOf(middle)->currentSprite()->setZOrderingYOffset(100);  // sorts at 160, in front of near
    // The room's sprite aspect is newer than its room aspect, so it ticks first: the sublayers follow
    // a new order in the round after the sort.
    runRounds(2);
    pf::Layer* hallLayer = zuSpriteLayer(*hall);
    EXPECT_EQ(sublayerNames(hallLayer), descriptions({far, near, middle}));
    EXPECT_EQ(zuSpriteLayer(*near)->position(), (pf::Point{10, 150}));

    // Moving far from y 20 to 190 takes it past both 150 and 160, from the back of the list to the
    // front.
    zuPosition(*far)->setPoint({50, 190});
    runRounds(2);
    EXPECT_EQ(sublayerNames(hallLayer), descriptions({near, middle, far}));
    EXPECT_EQ(zuSpriteLayer(*far)->position(), (pf::Point{50, 190}));
}

// The sublayers are replaced as a whole or not at all: a single contained item without a layer
// holds back the new list, and the lamp stays on show meanwhile.
TEST_F(SpriteAspectRoundsTest, AContainerWaitsUntilEveryItemHasALayer) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* lamp = makeThing("lamp", hall, {10, 10}, {{0, 0}, {20, 20}});
    runRounds(2);
    pf::Layer* hallLayer = zuSpriteLayer(*hall);
    ASSERT_EQ(sublayerNames(hallLayer), descriptions({lamp}));

    ZuItem* ghost = makeItem("ghost");  // not in view, so it has no layer
    // At y 40 the ghost sorts in front of the lamp at y 10, which fixes the order expected at the
    // end.
    zuPosition(*ghost)->setPoint({40, 40});
    ghost->setNestedIn(hall);
    // One round more than a change of the list needs to reach the layer, so the missing ghost
    // cannot be put down to that delay.
    runRounds(3);
    EXPECT_EQ(sublayerNames(hallLayer), descriptions({lamp})) << "the old sublayers stay";

    context->visible->addObject(ghost);
    runRounds(2);
    EXPECT_EQ(sublayerNames(hallLayer), descriptions({lamp, ghost}));
}

// Choosing the sprite that is already shown changes the scale factor and nothing else. Choosing a
// different one restarts the clock and asks for a new sound list.
TEST_F(SpriteAspectRoundsTest, TheSameSpriteAtAnotherSpeedKeepsItsClockAndSounds) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* dog = makeThing("dog", hall, {10, 10}, {{0, 0}, {20, 20}});
    giveState(dog, "normal");
    spriteOf(dog)->addSprite(rectSprite("run", {{0, 0}, {20, 20}}));
    // "look" is the sprite that makeThing puts on show, so the dog barks without any switch.
    fileSounds("look", {"bark.wav"});
    fileSounds("run", {"pant.wav"});
    runRounds(3);
    ZuSpriteAspect* sprites = spriteOf(dog);
    const double started = sprites->startTime();
    ASSERT_EQ(heard, (Names{"hall:bark.wav"}));

    sprites->changeToSpriteWithNameScaleFactor(pf::str("look"), 2.5f);
    runRounds(2);
    EXPECT_EQ(sprites->startTime(), started);
    EXPECT_EQ(sprites->scaleFactor(), 2.5f);
    // Still the one look-up from the first rounds: the list found then stays in use, and the frame
    // does not count as having come up anew.
    EXPECT_EQ(store->queries.size(), 1u);
    EXPECT_EQ(heard, (Names{"hall:bark.wav"}));

    sprites->changeToSpriteWithNameScaleFactor(pf::str("run"), 1.0f);
    // The clock is reset inside the call itself, before any round runs.
    EXPECT_EQ(sprites->startTime(), game->currentTime());
    runRound();
    EXPECT_EQ(store->queries.size(), 2u);
    EXPECT_EQ(heard, (Names{"hall:bark.wav", "hall:pant.wav"}));
}

// A frame that stays on screen posts its sound once; each of these makes the current frame post again.
TEST_F(SpriteAspectRoundsTest, TheCurrentFrameSoundsAgainAfterASpriteWalkableAreaOrContainmentChange) {
    // One way to make the shown frame sound again. The change runs between two rounds, after the
    // first sound has been heard.
    struct Case {
        const char* name;
        std::function<void(ZuItem* hall, ZuItem* dog)> change;
    };
    const Case cases[] = {
        {"another sprite",
         [this](ZuItem*, ZuItem* dog) { spriteOf(dog)->changeToSpriteWithNameScaleFactor(pf::str("sit"), 1.0f); }},
        {"another walkable area", [](ZuItem*, ZuItem* dog) { zuPosition(*dog)->setPoint({150, 50}); }},
        {"carried out and back", [](ZuItem* hall, ZuItem* dog) {
             // Both steps fall between two rounds, so the next round finds the dog in the same
             // hall and at the same place. The change of container must be noticed although the
             // end state is the same.
             zuContained(*dog)->removeFromContainer();
             dog->setNestedIn(hall);
         }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a fresh game. The framework has already called SetUp once, so the pass
        // starts by tearing that down, and the framework's own TearDown matches the last SetUp.
        TearDown();
        SetUp();
        ZuItem* hall = makeRoom("hall", {300, 200});
        // Two areas side by side, from x 0 to 100 and from 100 to 200. The dog starts at x 50 on
        // the left one, and the second case moves it to x 150 on the right one.
        for (auto [name, x] : {std::pair{"left", 0.0f}, std::pair{"right", 100.0f}}) {
            ZuItem* area = makeThing(name, hall, {x, 0}, {{0, 0}, {100, 200}});
            aspectOf<ZuWalkableAreaAspect>(area)->setSoundKey(pf::str(name));
        }
        ZuItem* dog = makeThing("dog", hall, {50, 50}, {{0, 0}, {10, 10}});
        aspectOf<ZuScaledAspect>(dog);
        giveState(dog, "normal");
        spriteOf(dog)->addSprite(rectSprite("sit", {{0, 0}, {10, 10}}));
        showRect(dog, {{0, 0}, {10, 10}}, "bark");
        fileSounds("bark", {"woof.wav"});
        // Both sprites have the same sound, so the repeated post reads alike in all cases and one
        // expectation serves them.
        fileSounds("sit", {"woof.wav"});
        runRounds(4);
        // Exactly one post after four rounds shows that a standing frame keeps quiet, so a second
        // one can only come from the change.
        ASSERT_EQ(heard, (Names{"hall:woof.wav"}));
        c.change(hall, dog);
        runRounds(3);
        EXPECT_EQ(heard, (Names{"hall:woof.wav", "hall:woof.wav"}));
    }
}

// Gives each of the five parts of the look-up a value of its own, so that a part left out or
// swapped with another would show in the recorded text.
TEST_F(SpriteAspectRoundsTest, TheLookUpNamesTheContainerAreaItemStateAndSprite) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    zuRoom(*hall)->setSoundKey(pf::str("echo"));
    ZuItem* floor = makeThing("floor", hall, {0, 0}, {{0, 0}, {300, 200}});
    aspectOf<ZuWalkableAreaAspect>(floor)->setSoundKey(pf::str("gravel"));
    ZuItem* dog = makeThing("dog", hall, {50, 50}, {{0, 0}, {10, 10}});
    aspectOf<ZuScaledAspect>(dog);
    giveState(dog, "wet");
    showRect(dog, {{0, 0}, {10, 10}}, "shake");
    fileSounds("shake", {"splash.wav"});
    runRounds(3);
    // Other items in the room may ask as well, so the queries are filtered. The slashes on both
    // sides make the name match a whole part and not a piece of a longer one.
    auto queriesOf = [&](const std::string& item) {
        Names found;
        for (const std::string& q : store->queries)
            if (q.find("/" + item + "/") != std::string::npos) found.push_back(q);
        return found;
    };
    EXPECT_EQ(queriesOf("dog"), (Names{"echo/gravel/dog/wet/shake"}));
    ZuItem* cat = makeThing("cat", hall, {80, 50}, {{0, 0}, {10, 10}});
    giveState(cat, "dry");
    showRect(cat, {{0, 0}, {10, 10}}, "sit");  // the table holds nothing for it
    runRounds(4);
    EXPECT_EQ(queriesOf("cat").size(), 1u) << "an answer of none is remembered until something changes";
    // The floor has no item state: the table would refuse the query, so it asks nothing and is silent.
    EXPECT_TRUE(queriesOf("floor").empty());
}

TEST_F(SpriteAspectRoundsTest, AnItemInNoContainerIsSilent) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* bird = makeShownItem("bird");
    giveState(bird, "normal");
    showRect(bird, {{0, 0}, {10, 10}});
    fileSounds("look", {"tweet.wav"});
    runRounds(3);
    // Not even a look-up is made: without a container the sprite does not get as far as asking the
    // store.
    EXPECT_TRUE(store->queries.empty());
    EXPECT_TRUE(heard.empty());

    // Nesting alone is enough to make the frame sound, though it has been on screen for three
    // rounds already.
    bird->setNestedIn(hall);
    runRounds(2);
    ASSERT_EQ(heard, (Names{"hall:tweet.wav"}));
    EXPECT_EQ(store->queries, (Names{"normal/-/bird/normal/look"})) << "no walkable area: no area key";
    // Taken out again: the frame comes up anew with the list looked up in the hall, but there is no
    // container to hear it.
    zuContained(*bird)->removeFromContainer();
    runRounds(3);
    EXPECT_EQ(heard, (Names{"hall:tweet.wav"}));
}

TEST_F(SpriteAspectRoundsTest, ScaleAndRotationTurnTheLayerCounterClockwiseAndScaleTheCollisionRadius) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* box = makeThing("box", hall, {100, 50}, {{0, 0}, {40, 20}});
    runRounds(2);
    pf::Layer* hallLayer = zuSpriteLayer(*hall);
    ZuSpriteAspect* sprites = spriteOf(box);
    // The radius is half of 20, the shorter side of the rectangle. The circle's origin is its
    // centre: the position (100, 50) plus half the size (20, 10) gives (120, 60).
    EXPECT_FLOAT_EQ(sprites->collisionRadiusInLayer(hallLayer), 10);
    ZuCircle circle = sprites->collisionCircleInLayer(hallLayer);
    EXPECT_EQ(circle.origin, (pf::Point{120, 60}));

    // The rectangle starts at the item's own origin, so scaling halves its size and leaves the
    // corner at (100, 50).
    sprites->setScaleRotation(0.5f, 0);
    EXPECT_FLOAT_EQ(sprites->collisionRadiusInLayer(hallLayer), 5);
    EXPECT_EQ(sprites->frameInLayer(hallLayer), (pf::Rect{{100, 50}, {20, 10}}));

    sprites->setScaleRotation(2, 90);
    // The quarter turn goes through floating-point sine and cosine, so from here on the values are
    // compared with a tolerance.
    EXPECT_NEAR(sprites->collisionRadiusInLayer(hallLayer), 20, 1e-4);
    // The item layer's x axis now points up the screen, twice as long.
    pf::Point right = hallLayer->convertPointFromLayer({1, 0}, zuSpriteLayer(*box));
    // The point (1, 0) is scaled to (2, 0) and turned to (0, -2). Added to the position (100, 50)
    // that gives (100, 48), and a smaller y is higher on the screen.
    EXPECT_NEAR(right.x, 100, 1e-4);
    EXPECT_NEAR(right.y, 48, 1e-4);
    // Without a layer to convert into, the answer is an empty rectangle.
    EXPECT_EQ(sprites->frameInLayer(nullptr), pf::Rect{});
}

TEST_F(SpriteAspectRoundsTest, TheHitTestGoesThroughTheGivenLayer) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* box = makeThing("box", hall, {100, 50}, {{0, 0}, {20, 10}});
    runRounds(2);
    pf::Layer* hallLayer = zuSpriteLayer(*hall);
    // The points are in the hall's coordinates, where the box covers x 100 to 120 and y 50 to 60.
    // (105, 55) becomes (5, 5) in the item's layer; the other two lie to the left of the box and
    // below it.
    EXPECT_TRUE(spriteOf(box)->containsPointInLayer({105, 55}, hallLayer));
    EXPECT_FALSE(spriteOf(box)->containsPointInLayer({95, 55}, hallLayer));
    EXPECT_FALSE(spriteOf(box)->containsPointInLayer({105, 65}, hallLayer));
}

TEST_F(SpriteAspectRoundsTest, WithoutACurrentSpriteTheGeometryHasItsDefaults) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* nothing = makeShownItem("nothing");
    nothing->setNestedIn(hall);
    // The item does own a sprite, so it is the unknown name in the next call that leaves it
    // without a current one.
    spriteOf(nothing)->addSprite(rectSprite("look", {{0, 0}, {20, 10}}));
    spriteOf(nothing)->changeToSpriteWithNameScaleFactor(pf::str("missing"), 1);  // a name without a sprite
    runRounds(2);
    ZuSpriteAspect* sprites = spriteOf(nothing);
    EXPECT_EQ(sprites->currentSprite(), nullptr);
    EXPECT_EQ(sprites->frameInItemLayer(), pf::Rect{});
    EXPECT_FALSE(sprites->containsPointInLayer({0, 0}, zuSpriteLayer(*hall)));
    // With no sprite to ask, the aspect answers with values of its own: a speed of 50 and no
    // offset.
    EXPECT_EQ(sprites->pixelsMovedPerSecond(), 50);
    EXPECT_EQ(sprites->zOrderingYOffset(), 0);
    auto positives = pf::MutableArray::make();
    auto identity = pf::make<ZuCALayerTransformer>();
    // Without a sprite there is no polygon to hand over, so the list stays empty.
    sprites->addPositivePolygonsToNegativePolygonsToTransformedBy(*positives, nullptr, *identity);
    EXPECT_EQ(positives->count(), 0u);
}

TEST_F(SpriteAspectRoundsTest, LeavingTheViewDropsTheLayerAndTheSpriteName) {
    ZuItem* hall = makeRoom("hall", {300, 200});
    ZuItem* cat = makeThing("cat", hall, {10, 10}, {{0, 0}, {20, 20}});
    runRounds(2);
    // The reference keeps the old layer alive after the aspect lets go of it. Its superlayer and
    // delegate can then still be read, and the new layer cannot get the same address, which the
    // comparison below relies on.
    pf::Ref<pf::Layer> old(zuSpriteLayer(*cat));
    ASSERT_TRUE(old);
    ASSERT_EQ(old->superlayer(), zuSpriteLayer(*hall));
    // The sprite's shape is the layer's delegate, so leaving the view has to clear that link as
    // well as the superlayer.
    ASSERT_EQ(old->delegate(), spriteOf(cat)->currentSprite()->shape());

    context->visible->removeObject(cat);
    runRound();
    EXPECT_EQ(zuSpriteLayer(*cat), nullptr);
    EXPECT_EQ(spriteOf(cat)->currentSpriteName(), nullptr);
    EXPECT_EQ(old->superlayer(), nullptr);
    EXPECT_EQ(old->delegate(), nullptr);

    // Coming back makes a new layer but does not bring back the sprite, since its name was cleared
    // on leaving.
    context->visible->addObject(cat);
    runRounds(2);
    ASSERT_NE(zuSpriteLayer(*cat), nullptr);
    EXPECT_NE(zuSpriteLayer(*cat), old.get());
    EXPECT_EQ(zuSpriteLayer(*cat)->delegate(), nullptr) << "nothing shows until a sprite is chosen";
    // The aspect has its layer again at this point, and activating it a second time is refused
    // with a failure.
    EXPECT_THROW(spriteOf(cat)->didBecomeActive(), pf::Failure);
}

}  // namespace

// Wrap layers: one wrapped layer whose bounds the wrap layer keeps, and its fade-in.

#include "platform/layers/animation.h"
#include "tests/presentation/presentation_support.h"
#include "zuvalo/presentation/wrap_layer.h"

namespace {

// The bounds origin is left at zero, so tests that compare whole rectangles start from {0, 0} and
// differ by size alone.
pf::Ref<pf::Layer> layerOfSize(float w, float h) {
    auto layer = pf::make<pf::Layer>();
    layer->setBounds({{0, 0}, {w, h}});
    return layer;
}

class WrapLayerTest : public PresentationTest {
protected:
    pf::Ref<ZuWrapLayer> wrap = pf::make<ZuWrapLayer>();
};

TEST_F(WrapLayerTest, TheWrapLayerTakesTheWrappedBoundsAndFollowsThemUntilItLetsGo) {
    auto room = layerOfSize(300, 200);
    wrap->addWrappedLayer(room);
    EXPECT_EQ(wrap->wrappedLayer(), room.get());
    EXPECT_EQ(room->superlayer(), wrap.get());
    EXPECT_EQ(wrap->bounds(), (pf::Rect{{0, 0}, {300, 200}}));
    room->setBounds({{10, 0}, {640, 480}});
    EXPECT_EQ(wrap->bounds(), (pf::Rect{{10, 0}, {640, 480}}));
    // The frame is a second way to resize a layer, and the wrap layer has to notice that change
    // too, although setBounds is not called here. Just the size is compared, 320 by 240.
    room->setFrame({{0, 0}, {320, 240}});
    EXPECT_EQ(wrap->bounds().size, (pf::Size{320, 240}));

    wrap->removeWrappedLayer();
    EXPECT_EQ(wrap->wrappedLayer(), nullptr);
    EXPECT_EQ(room->superlayer(), nullptr);
    EXPECT_TRUE(wrap->sublayers().empty());
    // The new size differs from the last one followed, so an observer left behind would show up as
    // 1 by 1 in the next check.
    room->setBounds({{0, 0}, {1, 1}});
    EXPECT_EQ(wrap->bounds().size, (pf::Size{320, 240})) << "no longer followed";
    wrap->removeWrappedLayer();  // nothing wrapped: nothing happens
}

TEST_F(WrapLayerTest, ASecondLayerNeedsTheFirstRemovedFirst) {
    auto first = layerOfSize(10, 10), second = layerOfSize(20, 20);
    wrap->addWrappedLayer(first);
    // The refusal is recognised by its text. It must leave the first layer wrapped, because the
    // removal that follows is what frees the place for the second.
    EXPECT_NE(failureOf([&] { wrap->observeWrappedLayer(second); }).find("Already have a wrapped layer!"),
              std::string::npos);
    wrap->removeWrappedLayer();
    wrap->addWrappedLayer(second);
    // Had the first layer still been observed, its 99 by 99 would replace the 20 by 20 taken from
    // the second.
    first->setBounds({{0, 0}, {99, 99}});
    EXPECT_EQ(wrap->bounds().size, (pf::Size{20, 20})) << "only the wrapped layer is followed";
}

TEST_F(WrapLayerTest, InsertingWrapsTheLayerAtItsPlaceAmongTheSublayers) {
    auto below = layerOfSize(1, 1), above = layerOfSize(1, 1), room = layerOfSize(50, 40);
    wrap->addSublayer(below);
    wrap->addSublayer(above);
    // Goes through the selector, so the index travels boxed as a Number. Index 0 with two
    // sublayers present tells an insertion apart from adding at the end.
    pf::perform(wrap, "insertWrappedLayer:atIndex:", {room, pf::Number::withInt(0)});
    ASSERT_EQ(wrap->sublayers().size(), 3u);
    EXPECT_EQ(wrap->sublayers()[0].get(), room.get());
    EXPECT_EQ(wrap->wrappedLayer(), room.get());
    EXPECT_EQ(wrap->bounds().size, (pf::Size{50, 40}));
}

TEST_F(WrapLayerTest, ATransitionFadesTheLayerInOverThreeTenthsOfASecond) {
    auto room = layerOfSize(100, 100);
    // A starting opacity other than 0 or 1 shows that the fade runs from 0 to 1 whatever the layer
    // had before.
    room->setOpacity(0.25f);
    wrap->addSublayer(layerOfSize(1, 1));
    wrap->transitionWrappedLayer(room);
    EXPECT_EQ(wrap->sublayers().back().get(), room.get()) << "added on top";
    EXPECT_EQ(wrap->bounds().size, (pf::Size{100, 100}));
    pf::BasicAnimation* fade = room->animationForKey("open");
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->keyPath(), "opacity");
    EXPECT_DOUBLE_EQ(fade->duration(), 0.3);
    // The layer's own opacity is final at once; just the presented value is animated, which is why
    // the two are checked separately.
    EXPECT_EQ(room->opacity(), 1);
    EXPECT_NEAR(room->presentation(now()).opacity, 0, 1e-6);
    // Half of the 0.3 seconds has passed, so the presented opacity is halfway between 0 and 1.
    EXPECT_NEAR(room->presentation(now() + 0.15).opacity, 0.5, 1e-3);
    advance(0.3);
    // The tick comes after the clock has reached the end of the fade, and the finished animation
    // must then be gone from its key.
    pf::layers::tick(now());
    EXPECT_EQ(room->animationForKey("open"), nullptr) << "the fade has ended";
    EXPECT_EQ(room->presentation(now()).opacity, 1);
}

TEST_F(WrapLayerTest, ADestroyedWrapLayerLetsGoOfItsLayer) {
    auto room = layerOfSize(30, 30);
    auto other = pf::make<ZuWrapLayer>();
    other->addWrappedLayer(room);
    // Drops the one strong reference to this wrap layer, so its destructor runs here while room is
    // still alive.
    other = nullptr;
    EXPECT_EQ(room->superlayer(), nullptr);
    room->setBounds({{0, 0}, {60, 60}});  // no observer of a dead wrap layer is left to run
    wrap->addWrappedLayer(room);
    EXPECT_EQ(wrap->bounds().size, (pf::Size{60, 60}));
}

TEST_F(WrapLayerTest, AWrapLayerDyingWithTheSuperlayerOfItsWrappedLayerLetsGoOfItOnce) {
    pf::Weak<pf::Layer> wrapped;
    {
        auto parent = pf::make<pf::Layer>();
        auto sibling = pf::make<ZuWrapLayer>();
        auto room = layerOfSize(30, 30);
        parent->addSublayer(sibling);
        parent->addSublayer(room);
        sibling->observeWrappedLayer(room);  // wraps a layer that is its sibling, not its sublayer
        // Locals die in reverse order, so the parent goes last and takes both sublayers with it.
        // The weak reference then tells whether room was released as well.
        wrapped = room.get();
    }
    EXPECT_FALSE(wrapped);
}

TEST_F(WrapLayerTest, AWrappedLayerThatIsGoneReadsAsNone) {
    {
        auto room = layerOfSize(30, 30);
        wrap->setWrappedLayer(room);  // plain assignment: not a sublayer, not followed
        EXPECT_EQ(wrap->wrappedLayer(), room.get());
        EXPECT_EQ(wrap->bounds().size, (pf::Size{0, 0}));
    }
    EXPECT_EQ(wrap->wrappedLayer(), nullptr);
    // The wrapped layer died without being removed. Removing must cope with that, and the wrap
    // layer must accept a new layer afterwards.
    wrap->removeWrappedLayer();
    wrap->addWrappedLayer(layerOfSize(5, 5));
    EXPECT_EQ(wrap->bounds().size, (pf::Size{5, 5}));
}

}  // namespace

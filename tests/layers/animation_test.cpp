/*
 * Tests how layer animations run on a fake clock: the values they show, how they end, what their
 * delegates hear, and which property changes start one by themselves. A test adds an animation
 * under a key, then asks for the presentation at a chosen time, or advances the clock and ticks.
 * Delegates are told of an end in a tick or a turn of the main run loop, and the fixture's
 * recorder collects those calls in order.
 */
#include <gtest/gtest.h>

#include "platform/layers/compositor.h"
#include "platform/layers/layer.h"
#include "platform/layers/transaction.h"
#include "platform/runtime/runtime.h"
#include "tests/layers/support.h"

namespace pf {
namespace {

// Either end may be null: a null start means what the layer shows when the animation is added, a
// null end means the model value. A duration of 0 gives the default quarter second.
Ref<BasicAnimation> animation(const char* keyPath, Ref<Object> from, Ref<Object> to, double duration,
                              Object* delegate = nullptr) {
    auto a = BasicAnimation::withKeyPath(keyPath);
    a->setFromValue(from);
    a->setToValue(to);
    a->setDuration(duration);
    a->setDelegate(delegate);
    return a;
}

// Unless a test puts the layer in a tree, the fixture holds its sole reference, so clearing it
// destroys the layer while the recorder lives on to hear the end.
struct AnimationTest : FakeClockTest {
    Ref<Layer> layer = make<Layer>();
    Ref<StopRecorder> recorder = make<StopRecorder>();
};

TEST_F(AnimationTest, PresentationValuesMoveLinearlyOverFakeTime) {
    layer->setPosition({500, 500});
    layer->addAnimation(animation("position", Value::withPoint({0, 0}), Value::withPoint({100, 40}), 2), "move");
    layer->addAnimation(animation("opacity", Number::withFloat(0), Number::withFloat(1), 1), "fade");
    layer->addAnimation(animation("transform", Value::withTransform(makeTranslation(0, 0)),
                                  Value::withTransform(makeTranslation(-250, 10)), 2.5),
                        "scroll");
    struct Case {
        double after;
        Point position;
        float opacity;
        float tx;
    };
    // The three durations differ, so a row can hold finished and running animations together. At
    // 1.5 s the fade has ended and stays at 1, the move is at 100 * 1.5 / 2 = 75, and the scroll
    // is at -250 * 1.5 / 2.5 = -150.
    const Case cases[] = {{0, {0, 0}, 0, 0},           {0.5, {25, 10}, 0.5f, -50}, {1, {50, 20}, 1, -100},
                          {1.5, {75, 30}, 1, -150},     {2, {100, 40}, 1, -200},   {2.4, {100, 40}, 1, -240}};
    // The clock itself stays still and no tick runs, so a finished animation keeps showing its end
    // value, as the move does at 2.4 s.
    double start = now();
    for (const Case& c : cases) {
        Layer::Presentation p = layer->presentation(start + c.after);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3) << c.after;
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3) << c.after;
        EXPECT_NEAR(p.opacity, c.opacity, 1e-5) << c.after;
        EXPECT_NEAR(p.transform.m41, c.tx, 1e-3) << c.after;
    }
    EXPECT_EQ(layer->position(), (Point{500, 500}));  // the model never moved
    EXPECT_EQ(layer->opacity(), 1);
}

TEST_F(AnimationTest, TheDelegateHearsTheEndOnceTimeHasPassedAndTheAnimationIsGone) {
    auto a = animation("position", Value::withPoint({0, 0}), Value::withPoint({10, 0}), 0.2, recorder);
    layer->addAnimation(a, "open");
    EXPECT_EQ(layer->animationForKey("open"), a.get());
    advance(0.19);
    layers::tick(now());
    EXPECT_TRUE(recorder->stops.empty());
    EXPECT_EQ(layer->animationForKey("open"), a.get());
    advance(0.02);
    layers::tick(now());
    ASSERT_EQ(recorder->stops.size(), 1u);
    EXPECT_EQ(recorder->stops[0].animation.get(), a.get());
    EXPECT_TRUE(recorder->stops[0].finished);
    EXPECT_EQ(layer->animationForKey("open"), nullptr);
    EXPECT_FALSE(layer->hasAnimations());
    EXPECT_EQ(layer->presentation(now()).position, layer->position());
    layers::tick(now() + 5);
    EXPECT_EQ(recorder->stops.size(), 1u);  // told once
}

// The run loop ends animations as a tick does: nothing at 0.2 s, and a stop at 0.3 s, since
// reaching the duration is enough.
TEST_F(AnimationTest, TheMainRunLoopDeliversTheEnds) {
    layer->addAnimation(animation("opacity", Number::withFloat(0), Number::withFloat(1), 0.3, recorder), "fade");
    advance(0.2);
    RunLoop::main().runOnce();
    EXPECT_TRUE(recorder->stops.empty());
    advance(0.1);
    RunLoop::main().runOnce();
    ASSERT_EQ(recorder->stops.size(), 1u);
    EXPECT_TRUE(recorder->stops[0].finished);
    EXPECT_FALSE(layer->hasAnimations());
}

TEST_F(AnimationTest, TheDefaultDurationIsAQuarterSecond) {
    layer->addAnimation(animation("opacity", Number::withFloat(0), Number::withFloat(1), 0, recorder), "fade");
    EXPECT_NEAR(layer->presentation(now() + 0.125).opacity, 0.5f, 1e-5);
    layers::tick(now() + 0.24);
    EXPECT_TRUE(recorder->stops.empty());
    layers::tick(now() + 0.25);
    EXPECT_EQ(recorder->stops.size(), 1u);
}

TEST_F(AnimationTest, ANewAnimationUnderTheSameKeyReplacesTheOld) {
    auto first = animation("position", Value::withPoint({0, 0}), Value::withPoint({100, 0}), 1, recorder);
    // Without a start value it begins at (50, 0), which the first one shows after half of its
    // second. Half a second later it is midway to (0, 100), at (25, 50).
    auto second = animation("position", nullptr, Value::withPoint({0, 100}), 1, recorder);
    auto other = animation("opacity", Number::withFloat(0), Number::withFloat(1), 3, recorder);
    layer->addAnimation(first, "open");
    layer->addAnimation(other, "fade");
    advance(0.5);
    layer->addAnimation(second, "open");
    // The replacement starts where the first one had got to.
    EXPECT_NEAR(layer->presentation(now()).position.x, 50, 1e-3);
    EXPECT_NEAR(layer->presentation(now() + 0.5).position.x, 25, 1e-3);
    EXPECT_NEAR(layer->presentation(now() + 0.5).position.y, 50, 1e-3);
    layers::tick(now());
    ASSERT_EQ(recorder->stops.size(), 1u);
    EXPECT_EQ(recorder->stops[0].animation.get(), first.get());
    EXPECT_FALSE(recorder->stops[0].finished);
    // The second began at 0.5 s and so ends at 1.5 s, while the fade needs 3 s and must still be
    // running.
    advance(1);
    layers::tick(now());
    ASSERT_EQ(recorder->stops.size(), 2u);
    EXPECT_EQ(recorder->stops[1].animation.get(), second.get());
    EXPECT_TRUE(recorder->stops[1].finished);
    EXPECT_EQ(layer->animationForKey("fade"), other.get());  // another key is left alone
}

TEST_F(AnimationTest, RemovingAnimationsTellsTheirDelegatesTheyDidNotFinish) {
    auto a = animation("opacity", Number::withFloat(0), Number::withFloat(1), 1, recorder);
    auto b = animation("position", Value::withPoint({0, 0}), Value::withPoint({1, 1}), 1, recorder);
    auto c = animation("transform", Value::withTransform(makeScale(2, 2)), nullptr, 1, recorder);
    layer->addAnimation(a, "a");
    layer->addAnimation(b, "b");
    layer->addAnimation(c, "");
    layer->removeAnimationForKey("a");
    layer->removeAnimationForKey("");  // an empty key names no animation
    // The animation added under the empty key is still there and shows its start value; it takes
    // removeAllAnimations to remove it.
    EXPECT_EQ(layer->presentation(now()).transform, makeScale(2, 2));
    layer->removeAllAnimations();
    EXPECT_FALSE(layer->hasAnimations());
    layers::tick(now());
    ASSERT_EQ(recorder->stops.size(), 3u);
    for (const auto& s : recorder->stops) EXPECT_FALSE(s.finished);
}

TEST_F(AnimationTest, AnAnimationWithoutEndValueEndsAtTheModelValue) {
    layer->setOpacity(0.2f);
    layer->addAnimation(animation("opacity", Number::withFloat(1), nullptr, 1), "fade");
    layer->setOpacity(0.6f);  // a change while it runs moves the end
    // Halfway from 1 to the new model value 0.6 is 0.8; an end fixed at the earlier 0.2 would give
    // 0.6.
    EXPECT_NEAR(layer->presentation(now() + 0.5).opacity, 0.8f, 1e-5);
    // The clock has not moved, so the replaced animation still shows its start, 1, and that
    // becomes the new start rather than the model's 0.6.
    layer->addAnimation(animation("opacity", nullptr, Number::withFloat(0), 1), "fade");
    EXPECT_NEAR(layer->presentation(now()).opacity, 1, 1e-5);  // starts from what showed
}

TEST_F(AnimationTest, ALayerThatDiesTellsItsDelegatesTheirAnimationsDidNotFinish) {
    layer->addAnimation(animation("opacity", Number::withFloat(0), Number::withFloat(1), 5, recorder), "fade");
    // This drops the last reference with the full 5 s still to run.
    layer = nullptr;
    layers::tick(now());
    ASSERT_EQ(recorder->stops.size(), 1u);
    EXPECT_FALSE(recorder->stops[0].finished);
}

// Refused in turn: a property that cannot be animated, a start and an end value of the wrong type,
// and a null animation. A refused animation is not attached, so the layer ends up with none.
TEST_F(AnimationTest, AnimationsOfOtherPropertiesOrWrongValuesFail) {
    EXPECT_THROW(layer->addAnimation(animation("bounds", nullptr, nullptr, 1), "x"), Failure);
    EXPECT_THROW(layer->addAnimation(animation("position", Number::withInt(1), nullptr, 1), "x"), Failure);
    EXPECT_THROW(layer->addAnimation(animation("opacity", nullptr, Value::withPoint({}), 1), "x"), Failure);
    EXPECT_THROW(layer->addAnimation(nullptr, "x"), Failure);
    EXPECT_FALSE(layer->hasAnimations());
}

// Implicit animations need a layer that has been on screen.
struct ImplicitTest : AnimationTest {
    Ref<Layer> root = screenLayer(10, 10);
    Compositor compositor{10, 10};
    // The layer must be in the tree before the render, because a layer that has not been painted
    // changes at once, without an animation.
    ImplicitTest() {
        root->addSublayer(layer);
        compositor.render(*root);
    }
};

TEST_F(ImplicitTest, ChangesAnimateWhereTheTransactionAllows) {
    layer->setPosition({100, 0});
    EXPECT_NEAR(layer->presentation(now() + 0.125).position.x, 50, 1e-3);  // 0.25 s outside transactions

    Transaction::begin();
    Transaction::setAnimationDuration(2);
    layer->setOpacity(0);
    Transaction::commit();
    EXPECT_NEAR(layer->presentation(now() + 1).opacity, 0.5f, 1e-5);

    Transaction::begin();
    Transaction::setDisableActions(true);
    layer->setTransform(makeTranslation(-40, 0));
    EXPECT_EQ(layer->presentation(now() + 0.1).transform, makeTranslation(-40, 0));
    Transaction::begin();  // a nested transaction inherits
    layer->setTransform(makeTranslation(-80, 0));
    Transaction::commit();
    Transaction::commit();
    EXPECT_EQ(layer->presentation(now() + 0.1).transform, makeTranslation(-80, 0));
    // Implicit animations are filed under the name of their property, so a null here shows that
    // neither change of the transform started one.
    EXPECT_EQ(layer->animationForKey("transform"), nullptr);
    EXPECT_TRUE(layer->animationForKey("opacity"));  // earlier animations run on
}

TEST_F(ImplicitTest, AZeroDurationOrAnUnpaintedLayerChangesAtOnce) {
    Transaction::begin();
    // Zero means no animation here, unlike a duration of 0 on an explicit animation, which falls
    // back to 0.25 s.
    Transaction::setAnimationDuration(0);
    layer->setPosition({100, 0});
    Transaction::commit();
    EXPECT_FALSE(layer->hasAnimations());

    auto fresh = make<Layer>();
    root->addSublayer(fresh);
    fresh->setOpacity(0.5f);  // not painted yet: nothing to animate from
    EXPECT_FALSE(fresh->hasAnimations());
}

TEST(Transaction, CommitsAndSettersNeedAnOpenTransaction) {
    EXPECT_THROW(Transaction::commit(), Failure);
    EXPECT_THROW(Transaction::setDisableActions(true), Failure);
    EXPECT_THROW(Transaction::setAnimationDuration(1), Failure);
    // Reading needs no open transaction and answers the defaults: actions enabled and 0.25 s.
    EXPECT_FALSE(Transaction::disableActions());
    EXPECT_EQ(Transaction::animationDuration(), 0.25);
}

}  // namespace
}  // namespace pf

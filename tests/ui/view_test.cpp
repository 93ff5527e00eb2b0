// Views: the tree, geometry on layers, hit tests and the layout pass.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/graphics/transform.h"
#include "platform/layers/animation_clock.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/value.h"
#include "platform/ui/register.h"
#include "platform/ui/window.h"
#include "tests/ui/support.h"

namespace pf::test {
namespace {

// Checks the view tree and the layers under it: who holds whom, where things lie, which view a
// point hits and when layout runs. Views and layers form two trees that have to change together,
// so several tests look at both after one call. Geometry is kept in the layer, and a view's frame
// follows from its position, bounds, anchor and transform. The window must be visible before
// points are looked up in it.
struct ViewTest : UiTest {};

// The parent holds the view as well, so a caller may drop the result and the view lives on in the
// tree.
Ref<View> box(View& parent, Rect frame) {
    Ref<View> v = makeView(frame);
    parent.addSubview(v);
    return v;
}

// The search goes from the topmost view down and enters a view only if it is visible, touchable
// and contains the point. A refused view takes its whole subtree with it.
TEST_F(ViewTest, HitTestsFindTheTopmostVisibleTouchableView) {
    Ref<Window> window = makeView<Window>({{0, 0}, {480, 320}});
    window->makeKeyAndVisible();
    // Turns a hit back into a name, so that a failed case says which view was found.
    std::map<View*, std::string> names{{window.get(), "window"}};
    auto named = [&](View& parent, Rect frame, const char* name) {
        Ref<View> v = box(parent, frame);
        names[v.get()] = name;
        return v;
    };
    Ref<View> a = named(*window, {{0, 0}, {200, 200}}, "a");
    named(*a, {{50, 50}, {50, 50}}, "a1");
    // Covers (150, 150) to (250, 250), but `a` ends at 200, so only the part inside `a` can be
    // hit.
    named(*a, {{150, 150}, {100, 100}}, "a2 reaching out of a");
    named(*window, {{100, 100}, {90, 90}}, "b over a");
    named(*window, {{300, 0}, {100, 100}}, "hidden")->setHidden(true);
    Ref<View> untouchable = named(*window, {{400, 0}, {80, 100}}, "untouchable");
    untouchable->setUserInteractionEnabled(false);
    named(*untouchable, {{0, 0}, {80, 100}}, "inside untouchable");
    Ref<View> clear = named(*window, {{300, 200}, {50, 50}}, "clear");
    clear->setAlpha(0);
    Ref<View> scrolled = named(*window, {{0, 220}, {100, 100}}, "scrolled");
    // With the bounds starting at y 100, window (10, 230) becomes (10, 110) inside this view,
    // which lies in the child at 100 to 150; (10, 280) becomes (10, 160), below it.
    scrolled->setBounds({{0, 100}, {100, 100}});
    named(*scrolled, {{0, 100}, {50, 50}}, "scrolled child");
    Ref<View> turned = named(*window, {{360, 200}, {100, 40}}, "turned");
    // The quarter turn about the centre (410, 220) makes the view cover x 390 to 430 and y 170 to
    // 270. So (410, 180) hits although it lies above the unturned frame, and (370, 215) misses
    // although it lies in it.
    turned->layer()->setTransform(makeRotation(static_cast<float>(M_PI / 2), 0, 0, 1));

    struct Case {
        Point at;
        const char* expected;
    };
    const Case cases[] = {
        {{10, 10}, "a"},
        {{60, 60}, "a1"},
        {{99.9f, 99.9f}, "a1"},
        {{100, 100}, "b over a"},      // b lies above a and its children
        {{120, 50}, "a"},
        {{160, 160}, "b over a"},
        {{195, 195}, "a2 reaching out of a"},
        {{210, 210}, "window"},        // a2, but outside a
        {{310, 10}, "window"},         // hidden: the window beneath
        {{410, 10}, "window"},         // untouchable, and so is all inside it
        {{310, 210}, "window"},        // fully transparent
        {{10, 230}, "scrolled child"}, // the bounds origin scrolls the child into view
        {{10, 280}, "scrolled"},
        {{410, 180}, "turned"},        // the turned view stands upright: 40 wide, 100 high
        {{370, 215}, "window"},
        {{479, 319}, "window"},
    };
    for (const Case& c : cases) {
        View* hit = window->hitTest(c.at);
        ASSERT_TRUE(hit) << c.at.x << "," << c.at.y;
        EXPECT_EQ(names[hit], c.expected) << c.at.x << "," << c.at.y;
    }
    // The right edge is no longer part of the window, just as the left neighbour of 0 is not.
    EXPECT_EQ(window->hitTest({480, 10}), nullptr);
    EXPECT_EQ(window->hitTest({-1, 10}), nullptr);
    window->setHidden(true);
    EXPECT_EQ(window->hitTest({10, 10}), nullptr);
}

TEST_F(ViewTest, BringingToFrontChangesBothTheHitOrderAndTheLayerOrder) {
    Ref<View> root = makeView({{0, 0}, {100, 100}});
    Ref<View> under = box(*root, {{0, 0}, {50, 50}});
    Ref<View> over = box(*root, {{0, 0}, {50, 50}});
    EXPECT_EQ(root->hitTest({10, 10}), over.get());
    // The last subview is the topmost. Views and layers each keep such an order, and if only one
    // changed, touches would go to a view drawn underneath.
    root->bringSubviewToFront(under);
    EXPECT_EQ(root->hitTest({10, 10}), under.get());
    ASSERT_EQ(root->subviews().size(), 2u);
    EXPECT_EQ(root->subviews().back().get(), under.get());
    EXPECT_EQ(root->layer()->sublayers().back().get(), under->layer());
    Ref<View> stranger = makeView({});
    root->bringSubviewToFront(stranger);  // not a subview: nothing changes
    EXPECT_EQ(root->subviews().size(), 2u);
    EXPECT_EQ(stranger->superview(), nullptr);
}

// Each view has one superview at most, so adding it elsewhere takes it out of the old one, in the
// view tree and the layer tree alike.
TEST_F(ViewTest, AViewMovesBetweenSuperviewsAndCannotGoInsideItself) {
    Ref<View> first = makeView({{0, 0}, {100, 100}});
    Ref<View> second = makeView({{0, 0}, {100, 100}});
    // A weak reference leaves `first` as the only holder; the move must not let the child go
    // between the two superviews.
    Weak<View> child = box(*first, {{10, 10}, {10, 10}});
    second->addSubview(child.get());
    EXPECT_TRUE(first->subviews().empty());
    EXPECT_TRUE(first->layer()->sublayers().empty());
    EXPECT_EQ(child->superview(), second.get());
    EXPECT_EQ(child->layer()->superlayer(), second->layer());

    Ref<View> grandchild = box(*child, {{0, 0}, {5, 5}});
    // `second` holds the child, which holds the grandchild, so this would close a ring. The
    // refusal must come before anything is taken out or put in, as the counts below show.
    EXPECT_THROW(grandchild->addSubview(second), Failure);
    EXPECT_THROW(second->addSubview(second), Failure);
    EXPECT_EQ(second->superview(), nullptr);
    EXPECT_EQ(grandchild->subviews().size(), 0u);
    EXPECT_EQ(second->subviews().size(), 1u);

    child->removeFromSuperview();
    EXPECT_TRUE(second->subviews().empty());
    EXPECT_TRUE(second->layer()->sublayers().empty());
    EXPECT_FALSE(child) << "the superview held the only reference";
}

// The centre is the layer's position: a frame of 80 × 40 at (100, 50) gives (140, 70), and moving
// the centre to (200, 200) puts the frame at (160, 180).
TEST_F(ViewTest, GeometryIsTheLayersAndConvertsThroughTheTree) {
    Ref<View> root = makeView({{0, 0}, {480, 320}});
    Ref<View> v = box(*root, {{100, 50}, {80, 40}});
    EXPECT_EQ(v->center(), (Point{140, 70}));
    EXPECT_EQ(v->bounds(), (Rect{{0, 0}, {80, 40}}));
    v->setCenter({200, 200});
    EXPECT_EQ(v->frame(), (Rect{{160, 180}, {80, 40}}));
    v->setBounds({{0, 10}, {80, 40}});  // scrolled: the frame stays
    EXPECT_EQ(v->frame(), (Rect{{160, 180}, {80, 40}}));
    // The frame's corner in the root is the bounds origin in the view, hence (0, 10) and not (0,
    // 0).
    EXPECT_EQ(v->convertPointFromView({160, 180}, root), (Point{0, 10}));
    EXPECT_EQ(v->convertPointToView({0, 10}, root), (Point{160, 180}));
    // A layer whose anchor is its top-left corner has its position there, as the game view's does.
    v->layer()->setAnchorPoint({0, 0});
    v->setFrame({{5, 6}, {7, 8}});
    EXPECT_EQ(v->center(), (Point{5, 6}));
    EXPECT_EQ(v->frame(), (Rect{{5, 6}, {7, 8}}));
}

// Outside an animation block a view's change must not travel: the presentation at the current time
// already has the final values, and no animation is left on the layer.
TEST_F(ViewTest, ViewsShowChangesAtOnceEvenAfterTheyWereDrawn) {
    Ref<Window> window = makeView<Window>({{0, 0}, {100, 100}});
    window->makeKeyAndVisible();
    Ref<View> v = box(*window, {{0, 0}, {10, 10}});
    window->render();  // drawn layers would otherwise animate their changes
    v->setFrame({{50, 50}, {10, 10}});
    v->setCenter({20, 30});
    v->setAlpha(0.5f);
    Layer::Presentation shown = v->layer()->presentation(layers::now());
    EXPECT_EQ(shown.position, (Point{20, 30}));
    EXPECT_FLOAT_EQ(shown.opacity, 0.5f);
    EXPECT_FALSE(v->layer()->hasAnimations());
}

// `make` alone gives a view that is not ready: it needs exactly one `initWithFrame`, and both
// using it earlier and initialising it twice fail.
TEST_F(ViewTest, UsingAViewBeforeItsInitialisationFails) {
    auto v = make<View>();
    EXPECT_THROW(v->frame(), Failure);
    EXPECT_THROW(v->addSubview(makeView({})), Failure);
    v->initWithFrame({{1, 2}, {3, 4}});
    EXPECT_EQ(v->frame(), (Rect{{1, 2}, {3, 4}}));
    EXPECT_THROW(v->initWithFrame({}), Failure);
}

// Counts its layouts.
class CountingView : public View {
    PF_OBJECT(CountingView, View)
public:
    CountingView() = default;
    int layouts = 0;
    // Does not call the base member, so the count is the only effect of a layout.
    void layoutSubviews() override { ++layouts; }
};
PF_DEFINE_CLASS(CountingView)

TEST_F(ViewTest, LayoutRunsOnResizeAndOnceForAMarkInTheLayoutPass) {
    Ref<View> root = makeView({{0, 0}, {100, 100}});
    // Neither the first frame nor joining a superview lays the view out, so the counts below start
    // at 0.
    Ref<CountingView> v = makeView<CountingView>({{0, 0}, {10, 10}});
    root->addSubview(v);
    EXPECT_EQ(v->layouts, 0);
    v->setFrame({{5, 5}, {10, 10}});  // moved, not resized
    EXPECT_EQ(v->layouts, 0);
    v->setFrame({{5, 5}, {20, 10}});
    EXPECT_EQ(v->layouts, 1);
    // The resize did its layout at once and left no mark, so the pass has nothing to do.
    root->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 1);
    // Two marks before a pass are one request, and the first pass uses it up: the second adds
    // nothing and the count goes from 1 to 2.
    v->setNeedsLayout();
    v->setNeedsLayout();
    root->layoutIfNeeded();
    root->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 2);
    v->setNeedsLayout();
    v->setFrame({{5, 5}, {30, 10}});  // the resize lays it out, which answers the mark
    root->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 3);
}

// Calls and keys given by name must end in the same virtual members as direct calls, or subclasses
// would be passed over.
TEST_F(ViewTest, OperationsByNameReachTheOverridingMembers) {
    ClassRegistry registry;
    registerUIClasses(registry);
    for (const char* name : {"View", "Window", "Label", "Button", "TableView", "TableViewCell", "IndexPath",
                             "NavigationController", "TableViewController", "BarButtonItem", "Application"}) {
        Class* cls = registry.classNamed(name);
        ASSERT_TRUE(cls) << name;
        // The UI classes are registered under their names but are not meant to be coded.
        EXPECT_FALSE(registry.isCodable(*cls)) << name;
    }
    Ref<CountingView> v = makeView<CountingView>({{0, 0}, {10, 10}});
    // Grows the view from 10 × 10 to 30 × 30, so the override of `layoutSubviews` runs once if the
    // call by name goes the normal way.
    perform(v, "setFrame:", {Value::withRect({{1, 1}, {30, 30}}).get()});
    EXPECT_EQ(v->layouts, 1);
    EXPECT_EQ(valueForKey(v, "frame")->isEqual(Value::withRect({{1, 1}, {30, 30}})), true);
}

}  // namespace
}  // namespace pf::test

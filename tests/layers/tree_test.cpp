/*
 * Checks the order and ownership of sublayers: adding, inserting, moving, replacing and removing
 * them, and what happens when a superlayer dies. The tree tests share a fixture of four loose
 * layers and compare the order of children, from bottom to top, through subs. The teardown tests
 * use a layer that runs an action from its destructor, so that the tree is changed while it is
 * being taken apart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/layers/layer.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {
namespace {

// Plain pointers compare by identity and add no references, so looking at the order does not keep
// a layer alive.
std::vector<Layer*> subs(const Layer& l) {
    std::vector<Layer*> out;
    for (const Ref<Layer>& s : l.sublayers()) out.push_back(s.get());
    return out;
}

struct TreeTest : ::testing::Test {
    Ref<Layer> root = make<Layer>(), a = make<Layer>(), b = make<Layer>(), c = make<Layer>();
};

TEST_F(TreeTest, AddingMovesALayerFromItsOldSuperlayer) {
    root->addSublayer(a);
    root->addSublayer(b);
    a->addSublayer(c);
    // A layer has one superlayer at a time, so this takes c out of a before it joins root.
    root->addSublayer(c);
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{a, b, c}));
    EXPECT_TRUE(a->sublayers().empty());
    EXPECT_EQ(c->superlayer(), root.get());
    root->addSublayer(a);  // to the top
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{b, c, a}));
    // Adding null is ignored.
    root->addSublayer(nullptr);
    EXPECT_EQ(root->sublayers().size(), 3u);
}

TEST_F(TreeTest, InsertsAtAnIndexAndAboveASibling) {
    root->addSublayer(a);
    root->addSublayer(b);
    root->insertSublayerAtIndex(c, 0);
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{c, a, b}));
    root->insertSublayerAbove(c, a);  // moves within the same superlayer
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{a, c, b}));
    // The place is found as if a had already left: without it the order is c, b, so above b means
    // the end.
    root->insertSublayerAbove(a, b);
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{c, b, a}));
    // With no sibling named, the layer goes to the top; named as its own sibling below, it stays
    // where it is.
    root->insertSublayerAbove(b, nullptr);
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{c, a, b}));
    root->insertSublayerAbove(b, b);
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{c, a, b}));
}

TEST_F(TreeTest, RefusesPlacesThatDoNotExistAndLeavesTheTreeAsItWas) {
    root->addSublayer(a);
    a->addSublayer(b);
    // Root is an ancestor of b, so this would close a loop of owning references. The two lines
    // below try the same with a direct superlayer and with the layer itself.
    EXPECT_THROW(b->addSublayer(root), Failure);
    EXPECT_THROW(b->insertSublayerAtIndex(a, 0), Failure);
    EXPECT_THROW(a->addSublayer(a), Failure);
    EXPECT_THROW(root->insertSublayerAbove(c, b), Failure);  // b is not root's sublayer
    // Root has one sublayer, so index 2 lies past the end.
    EXPECT_THROW(root->insertSublayerAtIndex(c, 2), Failure);
    // A refused call must leave no half-done move behind: the order is unchanged and c still has
    // no superlayer.
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{a}));
    EXPECT_EQ(subs(*a), (std::vector<Layer*>{b}));
    EXPECT_EQ(root->superlayer(), nullptr);
    EXPECT_EQ(c->superlayer(), nullptr);
}

TEST_F(TreeTest, RemovingAndReplacingSublayers) {
    root->setSublayers({a, b});
    a->removeFromSuperlayer();
    // The second removal finds no superlayer and does nothing.
    a->removeFromSuperlayer();
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{b}));
    EXPECT_EQ(a->superlayer(), nullptr);
    c->addSublayer(a);
    // The new list takes a away from c and keeps b, which was already a sublayer of root.
    root->setSublayers({a, c, b});
    EXPECT_EQ(subs(*root), (std::vector<Layer*>{a, c, b}));
    EXPECT_TRUE(c->sublayers().empty());
    root->setSublayers({});
    EXPECT_TRUE(root->sublayers().empty());
    EXPECT_EQ(b->superlayer(), nullptr);
}

TEST_F(TreeTest, ASuperlayerOwnsItsSublayersAndIsNotOwnedBack) {
    Weak<Layer> child;
    {
        auto parent = make<Layer>();
        auto layer = make<Layer>();
        child = layer.get();
        parent->addSublayer(layer);
        layer = nullptr;
        EXPECT_TRUE(child);  // kept by its superlayer
        // Holds the layer past its parent's death, so that its superlayer can be asked for
        // afterwards. It lets go at the end of the block, and then the weak reference is empty.
        Ref<Layer> kept(child.get());
        parent = nullptr;
        EXPECT_EQ(kept->superlayer(), nullptr);  // the superlayer is gone
    }
    EXPECT_FALSE(child);
}

TEST_F(TreeTest, RemovingTheLastReferenceInsideTheTreeKeepsTheLayerAliveForTheCall) {
    root->addSublayer(a);
    Layer* raw = a.get();
    // From here on the tree is the only owner, so the removal below drops the last reference while
    // the layer's own method is still running.
    a = nullptr;
    raw->removeFromSuperlayer();  // the superlayer held the last reference
    EXPECT_TRUE(root->sublayers().empty());
}

// A layer that acts on the tree from its destructor, as a wrap layer takes its wrapped layer out.
class LayerActingAtDeath final : public Layer {
    PF_OBJECT(LayerActingAtDeath, Layer)
public:
    LayerActingAtDeath() = default;
    ~LayerActingAtDeath() override {
        // The body of this destructor runs before the Layer part is torn down, so the action can
        // still call the layer's methods.
        if (action) action(*this);
    }
    std::function<void(LayerActingAtDeath&)> action;
    // Weak, so that the sibling lives or dies by the tree alone and this layer does not prolong
    // its life.
    Weak<Layer> sibling;
};
PF_DEFINE_CLASS(LayerActingAtDeath)

// Only the last reference to the superlayer is dropped; the sublayers live in it alone.
TEST(LayerTeardown, ASublayerThatChangesTheDyingTreeFromItsDestructorBreaksNothing) {
    struct Case {
        const char* name;
        std::function<void(LayerActingAtDeath&)> action;
    };
    const Case cases[] = {
        {"takes its sibling out", [](LayerActingAtDeath& l) { if (Ref<Layer> s = l.sibling.lock()) s->removeFromSuperlayer(); }},
        {"takes itself out", [](LayerActingAtDeath& l) { l.removeFromSuperlayer(); }},
        {"empties its superlayer", [](LayerActingAtDeath& l) { if (Layer* p = l.superlayer()) p->setSublayers({}); }},
        {"adds a layer to its superlayer",
         [](LayerActingAtDeath& l) { if (Layer* p = l.superlayer()) p->addSublayer(make<Layer>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Weak<Layer> first, second;
        {
            // Locals are destroyed in reverse order, so sibling and acting let go first and the
            // parent last. By then the parent holds the only references, and its death sets off
            // the action.
            auto parent = make<Layer>();
            auto acting = make<LayerActingAtDeath>();
            auto sibling = make<Layer>();
            parent->addSublayer(acting);
            parent->addSublayer(sibling);
            acting->sibling = sibling.get();
            acting->action = c.action;
            first = acting.get();
            second = sibling.get();
        }
        // Both layers must be gone whichever action ran; a leaked reference would leave one of
        // these set.
        EXPECT_FALSE(first);
        EXPECT_FALSE(second);
    }
}

TEST(LayerTeardown, ASublayerKeptElsewhereOutlivesItsSuperlayerWithNoneLeft) {
    Ref<Layer> kept = make<Layer>();
    {
        auto parent = make<Layer>();
        auto acting = make<LayerActingAtDeath>();
        // This runs while the parent is dying, and by then the layer kept outside must already
        // have been told that it has no superlayer.
        acting->action = [&kept](LayerActingAtDeath&) { EXPECT_EQ(kept->superlayer(), nullptr); };
        parent->addSublayer(acting);
        parent->addSublayer(kept);
    }
    EXPECT_EQ(kept->superlayer(), nullptr);
    // Only the test's own reference is left, so the dying parent released its hold exactly once.
    EXPECT_EQ(kept->retainCount(), 1);
}

}  // namespace
}  // namespace pf

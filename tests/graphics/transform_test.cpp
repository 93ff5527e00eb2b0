/*
 * Checks rectangles, 3D transforms and the flat maps taken from them against values worked out by
 * hand. Transforms are built by the make functions and joined by concat; affinePart reduces them
 * to the plane, where they are applied to points or inverted. The component tests write one named
 * part of a transform and read it back. Angles are in radians and y grows downwards. Computed
 * results are mostly compared with a small tolerance, since the transforms hold single-precision
 * numbers.
 */
#include "platform/graphics/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace pf {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void expectNear(Point got, Point want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
}

void expectNear(const Transform3D& got, const Transform3D& want) {
    float g[16], w[16];
    // Copies 64 bytes, so Transform3D has to begin with its sixteen floats, without gaps. The loop
    // can then name the element that differs.
    std::memcpy(g, &got, sizeof g);
    std::memcpy(w, &want, sizeof w);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(g[i], w[i], 1e-5) << "element " << i;
}

TEST(Rect, ContainsItsLeftAndTopEdgesButNotItsRightAndBottomEdges) {
    // The far edges are 10 + 30 = 40 and 20 + 40 = 60. As they are left out, two rectangles side
    // by side never both contain a point on their common edge.
    Rect r{{10, 20}, {30, 40}};
    struct Case {
        Point p;
        bool inside;
    };
    const Case cases[] = {{{10, 20}, true},    {{39.9f, 59.9f}, true}, {{40, 30}, false}, {{20, 60}, false},
                          {{9.9f, 30}, false}, {{20, 19.9f}, false},  {{25, 40}, true}};
    for (const Case& c : cases) EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(r.midX(), 25);
    EXPECT_EQ(r.midY(), 40);
}

TEST(Transform, MapsPointsOfThePlane) {
    struct Case {
        const char* what;
        Transform3D t;
        Point in, out;
    };
    // concat(a, b) applies a first. Scaling by 2 and then moving by 10 takes x = 1 to 12; moving
    // first gives (1 + 10) × 2 = 22. In the turn about x by a third of π, the cosine 0.5 takes y
    // from 4 to 2.
    const Case cases[] = {
        {"translation", makeTranslation(5, -3), {1, 2}, {6, -1}},
        {"scale", makeScale(2, 3), {1, 2}, {2, 6}},
        {"quarter turn about +z: right becomes down on the y-down screen", makeRotation(kPi / 2, 0, 0, 1), {1, 0}, {0, 1}},
        {"quarter turn about -z: right becomes up", makeRotation(kPi / 2, 0, 0, -1), {1, 0}, {0, -1}},
        {"axis length does not matter", makeRotation(kPi / 2, 0, 0, 7), {1, 0}, {0, 1}},
        {"turn about x squashes y by its cosine", makeRotation(kPi / 3, 1, 0, 0), {2, 4}, {2, 2}},
        {"half turn about x flips y", makeRotation(kPi, 1, 0, 0), {3, 4}, {3, -4}},
        {"half turn about y flips x", makeRotation(kPi, 0, 1, 0), {3, 4}, {-3, 4}},
        {"zero axis is the identity", makeRotation(1, 0, 0, 0), {3, 4}, {3, 4}},
        {"scale, then translate", concat(makeScale(2, 2), makeTranslation(10, 0)), {1, 1}, {12, 2}},
        {"translate, then scale", concat(makeTranslation(10, 0), makeScale(2, 2)), {1, 1}, {22, 2}},
        {"turn, then scale", concat(makeRotation(kPi / 2, 0, 0, 1), makeScale(1, 3)), {1, 0}, {0, 3}},
    };
    for (const Case& c : cases) expectNear(apply(affinePart(c.t), c.in), c.out, c.what);
}

TEST(Transform, RotationAboutADiagonalAxisSwapsTheAxes) {
    Transform3D t = makeRotation(kPi, 1, 1, 0);
    Transform3D want;
    // Half a turn about the line x = y exchanges x and y and reverses z. The elements not set here
    // keep their identity values.
    want.m11 = 0, want.m12 = 1, want.m21 = 1, want.m22 = 0, want.m33 = -1;
    expectNear(t, want);
}

TEST(Transform, InverseUndoesTheMapAndCollapsedMapsHaveNone) {
    Affine2D m = affinePart(concat(concat(makeScale(2, 0.5f), makeRotation(0.3f, 0, 0, 1)), makeTranslation(7, -2)));
    auto inv = invert(m);
    ASSERT_TRUE(inv);
    expectNear(apply(*inv, apply(m, {3, 9})), {3, 9}, "round trip");

    // With x scaled by 0, a whole row of points lands on one, so there is no way back.
    EXPECT_FALSE(invert(affinePart(makeScale(0, 1))));
    // A quarter turn about x in single precision leaves a sliver of height: it still inverts.
    EXPECT_TRUE(invert(affinePart(makeRotation(kPi / 2, 1, 0, 0))));
    Affine2D broken = m;
    // The offset plays no part in the determinant, so invert has to look at it separately to
    // notice this.
    broken.tx = NAN;
    EXPECT_FALSE(invert(broken));
}

TEST(Transform, ComponentsReadBackWhatWasWritten) {
    struct Case {
        const char* name;
        double value;
    };
    // Each value is written into a new identity. The angles stay within half a turn either way,
    // since a matrix cannot tell an angle from the same angle plus a full turn; 3.14 is close to
    // that limit.
    const Case cases[] = {{"rotation.x", 0.7}, {"rotation.y", -0.4}, {"rotation.z", 1.2}, {"rotation", 2.5},
                          {"scale.x", 3},     {"scale.y", 0.5},     {"scale.z", 2},      {"scale", 1.5},
                          {"translation.x", 4}, {"translation.y", -9}, {"translation.z", 2}, {"rotation.x", 3.14}};
    for (const Case& c : cases) {
        Transform3D t;
        ASSERT_TRUE(setTransformComponent(t, c.name, c.value)) << c.name;
        auto v = transformComponent(t, c.name);
        ASSERT_TRUE(v) << c.name;
        EXPECT_NEAR(*v, c.value, 1e-5) << c.name;
    }
}

TEST(Transform, WritingTheXRotationOfTheIdentityTurnsAboutX) {
    Transform3D t;
    ASSERT_TRUE(setTransformComponent(t, "rotation.x", 0.7));
    expectNear(t, makeRotation(0.7f, 1, 0, 0));
    // The other two angles must stay at zero, or the turn has been split among the axes.
    EXPECT_NEAR(*transformComponent(t, "rotation.y"), 0, 1e-6);
    EXPECT_NEAR(*transformComponent(t, "rotation.z"), 0, 1e-6);
}

TEST(Transform, WritingOneComponentKeepsTheOthers) {
    // The move comes last, so it is neither scaled nor turned and reads back as 3 and 4. The three
    // scale factors are equal, so "scale" has a single value to give.
    Transform3D t = concat(concat(makeScale(2, 2, 2), makeRotation(0.5f, 0, 0, 1)), makeTranslation(3, 4));
    ASSERT_TRUE(setTransformComponent(t, "rotation.x", 0.25));
    EXPECT_NEAR(*transformComponent(t, "rotation.x"), 0.25, 1e-5);
    EXPECT_NEAR(*transformComponent(t, "rotation.z"), 0.5, 1e-5);
    EXPECT_NEAR(*transformComponent(t, "scale"), 2, 1e-5);
    EXPECT_NEAR(*transformComponent(t, "translation.x"), 3, 1e-5);
    EXPECT_NEAR(*transformComponent(t, "translation.y"), 4, 1e-5);
}

TEST(Transform, UnknownComponentsAreRefusedAndChangeNothing) {
    Transform3D t = makeTranslation(1, 2);
    // Names have to match as a whole: "scale." lacks its axis and "translationx" its dot.
    for (const char* name : {"rotation.w", "skew", "", "scale.", "translationx"}) {
        EXPECT_FALSE(setTransformComponent(t, name, 5)) << name;
        EXPECT_FALSE(transformComponent(t, name)) << name;
    }
    // Compared exactly, without a tolerance, because a refused write must not touch the transform
    // at all.
    EXPECT_EQ(t, makeTranslation(1, 2));
}

}  // namespace
}  // namespace pf

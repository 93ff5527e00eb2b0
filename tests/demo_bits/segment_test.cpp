// The Demo's segment test: thirteen cases in eight arrangements, all passing through the runner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/demo/engine/segment_intersection.h"
#include "apps/demo/engine/segment_test.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"
#include "zuvalo/selftest/unit_test_controller.h"

namespace {

// One assertion as the runner received it, kept in order so that a test can pick out a message by
// its position.
struct Check {
    int expected, actual;
    std::string message;
};

// Notes each integer assertion and then hands it to the base class, so the base's counts of
// executed and passed tests still work.
class RecordingRunner final : public ZuUnitTestController {
    PF_OBJECT(RecordingRunner, ZuUnitTestController)
public:
    RecordingRunner() = default;
    void assertIntEqualsText(int expected, int actual, const std::string& message) override {
        checks.push_back({expected, actual, message});
        ZuUnitTestController::assertIntEqualsText(expected, actual, message);
    }
    std::vector<Check> checks;

private:
    static void describe(pf::ClassBuilder<RecordingRunner>&) {}
};

// Thirteen cases in eight arrangements give 104 checks, stored case by case. Index 8 + 3 is
// therefore the fourth arrangement of the second case, and 103 = 12 * 8 + 7 is the last
// arrangement of the last case.
TEST(DemoSegmentTest, AllOneHundredFourChecksPassThroughTheRunner) {
    demo::demoRegisterSegmentTest();
    auto runner = pf::make<RecordingRunner>();
    runner->init();
    // The test method is reached by its name at run time, so the class has to be registered before
    // this call.
    pf::perform(runner.get(), "metaTestLineSegmentsIntersect");
    ASSERT_EQ(runner->checks.size(), 104u);
    for (const Check& c : runner->checks) EXPECT_EQ(c.expected, c.actual) << c.message;
    EXPECT_EQ(runner->testsExecuted(), 104);
    EXPECT_EQ(runner->testsPassed(), 104);
    EXPECT_EQ(runner->checks[0].message, "Same lines (1): p1, p2, q1, q2");
    EXPECT_EQ(runner->checks[8 + 3].message, "Point (1): q2, q1, p2, p1");
    EXPECT_EQ(runner->checks[103].message, "Parallel lines, vertically displaced (0): -q2, -q1, -p2, -p1");
}

// Every case in every arrangement, checked directly so that a failure names the case.
TEST(DemoSegmentTest, TheFunctionIgnoresOrderDirectionAndReflection) {
    // Reflects a point through the origin, which must not change whether two segments meet.
    auto neg = [](pf::Point p) { return pf::Point{-p.x, -p.y}; };
    for (const demo::SegmentCase& c : demo::segmentCases())
        for (bool reflect : {false, true}) {
            pf::Point p1 = reflect ? neg(c.p1) : c.p1, p2 = reflect ? neg(c.p2) : c.p2;
            pf::Point q1 = reflect ? neg(c.q1) : c.q1, q2 = reflect ? neg(c.q2) : c.q2;
            // The four calls swap the ends within both segments, the segments themselves, and both
            // at once.
            EXPECT_EQ(demo::ZuLineSegmentsIntersect(p1, p2, q1, q2), c.expected) << c.name;
            EXPECT_EQ(demo::ZuLineSegmentsIntersect(p2, p1, q2, q1), c.expected) << c.name;
            EXPECT_EQ(demo::ZuLineSegmentsIntersect(q1, q2, p1, p2), c.expected) << c.name;
            EXPECT_EQ(demo::ZuLineSegmentsIntersect(q2, q1, p2, p1), c.expected) << c.name;
        }
}

// Touching ends and a point off the segment, beyond the table.
TEST(DemoSegmentTest, TouchingEndsIntersectAndAPointBesideASegmentDoesNot) {
    // The segments share only the end (2, 2).
    EXPECT_TRUE(demo::ZuLineSegmentsIntersect({0, 0}, {2, 2}, {2, 2}, {4, 0}));
    // The end (2, 0) of the second segment lies in the middle of the first.
    EXPECT_TRUE(demo::ZuLineSegmentsIntersect({0, 0}, {4, 0}, {2, 0}, {2, 3}));
    // A segment whose ends coincide stands for a point, here one unit off the other segment.
    EXPECT_FALSE(demo::ZuLineSegmentsIntersect({1, 1}, {1, 1}, {0, 0}, {4, 0}));
    // This point is on the line through the other segment but past its end at x = 4, so being
    // collinear is not enough.
    EXPECT_FALSE(demo::ZuLineSegmentsIntersect({5, 0}, {5, 0}, {0, 0}, {4, 0}));
}

}  // namespace

PF_DEFINE_CLASS(RecordingRunner)

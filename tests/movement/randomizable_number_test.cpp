// Randomizable numbers and the varied waiting time, against a random source the test chooses.

#include <cmath>
#include <limits>

#include "tests/movement/movement_support.h"
#include "zuvalo/movement/randomizable_number.h"

namespace {

TEST(RandomizeTime, VariesByWholePercentsOfTheTime) {
    struct Case {
        double time, randomization;
        long draw;
        double expected;
    };
    for (Case c : {
             Case{10.0, 0.2, 0, 8.0},     // e = 0 mod 40 - 20
             Case{10.0, 0.2, 39, 11.9},   // the largest variation is p - 1
             Case{10.0, 0.2, 20, 10.0},
             Case{10.0, 0.2, 41, 8.1},    // the draw is taken modulo 2p
             Case{10.0, 1.25, 0, 7.5},    // whole percent modulo 100: 25
             Case{4.0, 0.5, 75, 5.0},
         }) {
        ScriptedRandom random{c.draw};
        EXPECT_DOUBLE_EQ(randomizeTime(c.time, c.randomization), c.expected)
            << c.time << " by " << c.randomization << " with draw " << c.draw;
        EXPECT_EQ(random.drawn(), 1);
    }
}

// 0.004 is below one percent, 1.0 and 2.0 are zero modulo 100, and negative or NaN values give no
// percent either. The empty script would fail the test on any draw.
TEST(RandomizeTime, NoWholePercentMeansNoVariationAndNoDraw) {
    for (double randomization : {0.0, 0.004, 1.0, 2.0, -0.3, std::numeric_limits<double>::quiet_NaN()}) {
        ScriptedRandom random{};
        EXPECT_EQ(randomizeTime(10.0, randomization), 10.0) << randomization;
        EXPECT_EQ(random.drawn(), 0) << randomization;
    }
}

// These values fit no usual integer percent, so only bounds are checked. As p stays below 100, e
// lies between -99 and 98, which keeps 10 between 0.1 and 19.8.
TEST(RandomizeTime, AFarOffRandomizationFromAFileStillVariesByLessThanTheWholeTime) {
    for (double randomization : {1e300, 3e9, -1e300, std::numeric_limits<double>::infinity()}) {
        ScriptedRandom random{12345};
        double varied = randomizeTime(10.0, randomization);
        EXPECT_TRUE(varied > 0.0 && varied < 20.0) << randomization << " gave " << varied;
    }
}

TEST(RandomByPercent, ReadsTheBaseVariedAnewAtEachReading) {
    auto number = pf::make<ZuRandomByPercent>();
    number->setBase(90);
    number->setPercent(0.1);
    // Here p is 10, so the draws vary 90 by -10, +9, +9 and 0 percent, one draw for each reading.
    ScriptedRandom random{0, 19, 19, 10};
    EXPECT_DOUBLE_EQ(number->doubleValue(), 81.0);
    EXPECT_DOUBLE_EQ(number->doubleValue(), 98.1);
    EXPECT_EQ(number->intValue(), 98) << "truncated";
    EXPECT_FLOAT_EQ(number->floatValue(), 90.0f);
    EXPECT_EQ(random.drawn(), 4);
}

TEST(RandomRange, DrawsUniformlyWithBothEnds) {
    auto range = pf::make<ZuRandomRange>();
    range->setMin(-2);
    range->setMax(8);
    // A draw is scaled by 2147483647, so the largest gives the upper end itself. The third lands a
    // hair above the middle, hence the tolerance, and the fourth just above 0.9 of the range, so
    // truncation gives 7 and not 6.
    ScriptedRandom random{0, 2147483647, 1073741824, 1932735283};
    EXPECT_DOUBLE_EQ(range->doubleValue(), -2.0);
    EXPECT_DOUBLE_EQ(range->doubleValue(), 8.0);
    EXPECT_NEAR(range->doubleValue(), 3.0, 1e-8);
    EXPECT_EQ(range->intValue(), 7) << "just past 7";
}

TEST(RandomRange, AnEmptyRangeAlwaysReadsItsValue) {
    auto range = pf::make<ZuRandomRange>();
    range->setMin(5);
    range->setMax(5);
    ScriptedRandom random{0, 77, 2147483647};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(range->doubleValue(), 5.0);
}

// Converting a double outside the int range is undefined in C++, so the reading has to be clamped
// before the conversion.
TEST(RandomRange, AReadingBeyondTheIntRangeSaturates) {
    auto range = pf::make<ZuRandomRange>();
    range->setMin(-1e12);
    range->setMax(1e12);
    ScriptedRandom random{0, 2147483647};
    EXPECT_EQ(range->intValue(), std::numeric_limits<int>::min());
    EXPECT_EQ(range->intValue(), std::numeric_limits<int>::max());
}

TEST(RandomizableNumbers, PlainNumbersAndRandomNumbersReadAlikeByName) {
    auto percent = pf::make<ZuRandomByPercent>();
    // No percent is set, so the base is read unvaried and no scripted source is needed. Truncation
    // goes towards zero, giving -7 where rounding down would give -8.
    percent->setBase(-7.9);
    EXPECT_EQ(zuIntValue(pf::Number::withDouble(-7.9)), -7);
    EXPECT_EQ(zuIntValue(percent), -7);
    EXPECT_EQ(zuDoubleValue(percent), -7.9);
    EXPECT_EQ(zuDoubleValue(pf::Number::withInt(3)), 3.0);
    EXPECT_EQ(zuDoubleValue(nullptr), 0.0);
    EXPECT_EQ(zuIntValue(nullptr), 0);
    // Null reads as zero, but an object that is no number throws instead of passing for zero.
    EXPECT_THROW(zuIntValue(pf::str("twelve")), pf::Failure);
}

// Needs the fixture because the class is looked up by name in the registry that SetUp fills.
class RandomizableParsing : public MovementTest {};

// Goes through the class name, selector and keys rather than the C++ type, so a renamed class,
// method or field fails here. The largest draw then reads the maximum, 3.
TEST_F(RandomizableParsing, NumbersAreMadeWithoutANameAndTakeTheirFieldsByKey) {
    pf::Ref<pf::Object> made = pf::ClassRegistry::current().classNamed("ZuRandomRange")->alloc();
    pf::perform(made, "initWithStack:", {pf::MutableArray::make()});
    pf::setValueForKey(made, pf::Number::withDouble(1), "min");
    pf::setValueForKey(made, pf::Number::withDouble(3), "max");
    ScriptedRandom random{2147483647};
    EXPECT_EQ(zuDoubleValue(made), 3.0);
}

}  // namespace

#pragma once
// Randomizable numbers: objects that answer intValue, floatValue and doubleValue, possibly with a
// new value at each reading. A plain number serves as one; ZuRandomByPercent and ZuRandomRange draw
// from the program's random generator every time they are read.

#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

// The readings of any randomizable number; an object that is none reads 0.
int zuIntValue(pf::Object* number);
double zuDoubleValue(pf::Object* number);

// `time` varied by up to ± the fraction `randomization` in whole percent steps: p is the whole
// percent modulo 100 (so 1.0 gives no variation), the variation one of −p … p − 1 percent.
double randomizeTime(double time, double randomization);

class ZuBaseRandom : public ZuCodingReflective {
    PF_OBJECT(ZuBaseRandom, ZuCodingReflective)
public:
    ZuBaseRandom() = default;

    void init() {}
    void initWithStack(pf::MutableArray*) { init(); }

    virtual double doubleValue() const { return 0.0; }
    float floatValue() const { return static_cast<float>(doubleValue()); }
    // doubleValue truncated towards zero (saturated at the int range).
    int intValue() const;

private:
    static void describe(pf::ClassBuilder<ZuBaseRandom>& c);
};

class ZuRandomByPercent final : public ZuBaseRandom {
    PF_OBJECT(ZuRandomByPercent, ZuBaseRandom)
public:
    ZuRandomByPercent() = default;

    // `base` varied by up to `percent` (a fraction: 0.25 is 25 %), as randomizeTime varies a time.
    double doubleValue() const override { return randomizeTime(base_, percent_); }

    double base() const { return base_; }
    void setBase(double base) { base_ = base; }
    double percent() const { return percent_; }
    void setPercent(double percent) { percent_ = percent; }

private:
    double base_ = 0;
    double percent_ = 0;
    static void describe(pf::ClassBuilder<ZuRandomByPercent>& c);
};

class ZuRandomRange final : public ZuBaseRandom {
    PF_OBJECT(ZuRandomRange, ZuBaseRandom)
public:
    ZuRandomRange() = default;

    // Uniform from min to max, both ends included.
    double doubleValue() const override;

    double min() const { return min_; }
    void setMin(double min) { min_ = min; }
    double max() const { return max_; }
    void setMax(double max) { max_ = max; }

private:
    double min_ = 0;
    double max_ = 0;
    static void describe(pf::ClassBuilder<ZuRandomRange>& c);
};

/*
 * Reads numbers that may be plain or drawn afresh, and varies them by chance. The two public
 * readings share one helper, which takes a plain number directly and asks other objects by
 * operation name. The random classes override doubleValue, from which the base class derives the
 * int and float readings.
 */
#include "zuvalo/movement/randomizable_number.h"

#include <climits>
#include <cmath>

#include "gellwin/random.h"
#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuBaseRandom)
PF_DEFINE_CLASS(ZuRandomByPercent)
PF_DEFINE_CLASS(ZuRandomRange)

namespace {

int truncatedToInt(double v) {
    // NaN fails both range tests below, and casting it or an out-of-range double to int is
    // undefined.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

double numberAnswer(pf::Object* number, const char* reading) {
    if (!number) return 0;
    if (auto* plain = pf::as<pf::Number>(number)) return plain->doubleValue();
    // A new value may be drawn by this call, so it is made once per reading.
    pf::Ref<pf::Object> answer = pf::perform(number, reading);
    auto* value = pf::as<pf::Number>(answer.get());
    ZU_ASSERT(value, "%@ answers no number to %s", number, reading);
    return value->doubleValue();
}

}  // namespace

int zuIntValue(pf::Object* number) {
    if (auto* plain = pf::as<pf::Number>(number)) return plain->intValue();
    return truncatedToInt(numberAnswer(number, "intValue"));
}

double zuDoubleValue(pf::Object* number) { return numberAnswer(number, "doubleValue"); }

double randomizeTime(double time, double randomization) {
    // In doubles, so that no randomisation read from a file can overflow an int.
    double p = std::fmod(std::trunc(100 * randomization), 100);
    long e = 0;
    // Leaves time unvaried for zero, negative and NaN percentages, and keeps the modulo from
    // dividing by zero.
    if (p > 0) {
        long span = static_cast<long>(p);
        // For randomization 0.25 the span is 25 and e runs from -25 to 24, so a time of 10 becomes
        // 7.5 to 12.4.
        e = gwRandom() % (2 * span) - span;
    }
    return time + time * static_cast<double>(e) / 100;
}

int ZuBaseRandom::intValue() const { return truncatedToInt(doubleValue()); }

// numberAnswer calls intValue and doubleValue by these names, so they must stay in step.
void ZuBaseRandom::describe(pf::ClassBuilder<ZuBaseRandom>& c) {
    c.op("init", &ZuBaseRandom::init)
        .op("initWithStack:", &ZuBaseRandom::initWithStack)
        .op("intValue", &ZuBaseRandom::intValue)
        .op("floatValue", &ZuBaseRandom::floatValue)
        .op("doubleValue", &ZuBaseRandom::doubleValue);
}

void ZuRandomByPercent::describe(pf::ClassBuilder<ZuRandomByPercent>& c) {
    c.field("base", &ZuRandomByPercent::base_)
        .field("percent", &ZuRandomByPercent::percent_)
        .op("base", &ZuRandomByPercent::base)
        .op("setBase:", &ZuRandomByPercent::setBase)
        .op("percent", &ZuRandomByPercent::percent)
        .op("setPercent:", &ZuRandomByPercent::setPercent);
}

double ZuRandomRange::doubleValue() const { return min_ + (max_ - min_) * static_cast<double>(gwRandom()) / 2147483647.0; }

void ZuRandomRange::describe(pf::ClassBuilder<ZuRandomRange>& c) {
    c.field("min", &ZuRandomRange::min_)
        .field("max", &ZuRandomRange::max_)
        .op("min", &ZuRandomRange::min)
        .op("setMin:", &ZuRandomRange::setMin)
        .op("max", &ZuRandomRange::max)
        .op("setMax:", &ZuRandomRange::setMax);
}

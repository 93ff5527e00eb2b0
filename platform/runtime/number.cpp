/*
 * Boxes booleans, integers, floats and doubles as reflective objects. Every factory fills both an
 * integer and a double field when it makes an object, so the accessors just pick one of them and
 * convert it if needed. Equality and order use the integer fields when both sides are integral and
 * the double fields otherwise. withBool and withInt hand out shared objects for common values, so
 * two callers may hold the same object.
 */
#include "platform/runtime/number.h"

#include <cmath>
#include <functional>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

PF_DEFINE_CLASS(Number)

void Number::describe(ClassBuilder<Number>& c) {
    c.op("boolValue", &Number::boolValue)
        .op("intValue", &Number::intValue)
        .op("longValue", &Number::longValue)
        .op("floatValue", &Number::floatValue)
        .op("doubleValue", &Number::doubleValue);
}

namespace {
// Booleans and small integers are boxed so often that they are made once and kept for good.
constexpr long long kSmallMin = -16, kSmallMax = 255;

// The argument's own reference ends on return, so this extra one, never released, is what keeps
// the object alive behind a plain static pointer.
Number* immortal(Ref<Number> n) {
    n->retain();
    return n.get();
}
}  // namespace

Ref<Number> Number::withBool(bool b) {
    static Number* const yes = immortal(makeBool(true));
    static Number* const no = immortal(makeBool(false));
    return Ref<Number>(b ? yes : no);
}

Ref<Number> Number::withInt(long long i) {
    static Number* const* small = [] {
        auto* table = new Number*[kSmallMax - kSmallMin + 1];
        // With these bounds the table has 272 entries: -16 sits at index 0, 0 at 16 and 255 at
        // 271.
        for (long long v = kSmallMin; v <= kSmallMax; ++v) table[v - kSmallMin] = immortal(makeInt(v));
        return table;
    }();
    if (i >= kSmallMin && i <= kSmallMax) return Ref<Number>(small[i - kSmallMin]);
    return makeInt(i);
}

Ref<Number> Number::makeBool(bool b) {
    auto n = pf::make<Number>();
    n->kind_ = Kind::Bool;
    n->i_ = b ? 1 : 0;
    n->d_ = n->i_;
    return n;
}

Ref<Number> Number::makeInt(long long i) {
    auto n = pf::make<Number>();
    n->kind_ = Kind::Int;
    n->i_ = i;
    n->d_ = static_cast<double>(i);
    return n;
}

Ref<Number> Number::withFloat(float f) {
    auto n = pf::make<Number>();
    n->kind_ = Kind::Float;
    n->d_ = f;
    // Casting a value that long long cannot hold is undefined, so the bound lies just under 2^63:
    // 2.9f stores 2, while 1e19f, infinity and NaN store 0 and keep their value in d_ alone.
    n->i_ = std::isfinite(f) && std::fabs(f) < 9.2e18f ? static_cast<long long>(f) : 0;
    return n;
}

Ref<Number> Number::withDouble(double d) {
    auto n = pf::make<Number>();
    n->kind_ = Kind::Double;
    n->d_ = d;
    n->i_ = std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<long long>(d) : 0;
    return n;
}

const char* Number::typeCode() const {
    switch (kind_) {
    case Kind::Bool: return "c";
    case Kind::Int: return "i";
    case Kind::Float: return "f";
    case Kind::Double: return "d";
    }
    return "d";
}

// A fraction has to be tested through d_: 0.5 is true although its i_ is 0.
bool Number::boolValue() const { return isIntegral() ? i_ != 0 : d_ != 0; }
int Number::intValue() const { return static_cast<int>(i_); }
long long Number::longValue() const { return i_; }
float Number::floatValue() const { return static_cast<float>(d_); }
double Number::doubleValue() const { return d_; }

std::string Number::description() const {
    switch (kind_) {
    case Kind::Bool:
    case Kind::Int: return std::to_string(i_);
    case Kind::Float:
    case Kind::Double: return format("%.17g", d_);
    }
    return {};
}

bool Number::isEqual(const Object* other) const {
    auto* n = as<Number>(other);
    if (!n) return false;
    // Integers compare exactly here; as doubles, 9007199254740992 and 9007199254740993 would look
    // equal.
    if (isIntegral() && n->isIntegral()) return i_ == n->i_;
    return d_ == n->d_;
}

std::size_t Number::hash() const {
    // Equal values hash alike across kinds: integral values hash as integers.
    if (isIntegral()) return std::hash<long long>()(i_);
    if (d_ == std::floor(d_) && std::fabs(d_) < 9.2e18) return std::hash<long long>()(static_cast<long long>(d_));
    return std::hash<double>()(d_);
}

Ref<Object> Number::copy() const { return Ref<Object>(const_cast<Number*>(this)); }

int Number::compare(const Object* other) const {
    auto* n = as<Number>(other);
    ZU_ASSERT(n, "a number cannot be compared with %@", other);
    if (isIntegral() && n->isIntegral()) return i_ < n->i_ ? -1 : i_ > n->i_ ? 1 : 0;
    return d_ < n->d_ ? -1 : d_ > n->d_ ? 1 : 0;
}

}  // namespace pf

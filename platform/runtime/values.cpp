// The small value classes: Null, Date, Data, Color.
#include <chrono>
#include <cmath>
#include <functional>
#include <map>

#include "platform/runtime/builder.h"
#include "platform/runtime/color.h"
#include "platform/runtime/data.h"
#include "platform/runtime/date.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/null.h"

namespace pf {

PF_DEFINE_CLASS(Null)
PF_DEFINE_CLASS(Date)
PF_DEFINE_CLASS(Data)
PF_DEFINE_CLASS(Color)

Null* Null::null() {
    // The lambda runs once, on the first call, even if several threads arrive together. The extra
    // retain keeps the count above zero when callers balance their own retains and releases.
    static Null* n = [] {
        auto* x = new Null();
        x->retain();  // never released
        return x;
    }();
    return n;
}

void Date::describe(ClassBuilder<Date>& c) {
    c.op("timeIntervalSince1970", &Date::timeIntervalSince1970);
}

Ref<Date> Date::now() {
    using namespace std::chrono;
    // A double count of seconds keeps the fraction that a whole-second duration would cut off.
    return withTimeIntervalSince1970(duration<double>(system_clock::now().time_since_epoch()).count());
}

Ref<Date> Date::withTimeIntervalSince1970(double seconds) {
    auto d = make<Date>();
    d->seconds_ = seconds;
    return d;
}

std::string Date::description() const {
    // Rounds down rather than toward zero, which matters before 1970: -0.5 becomes -1 and prints
    // as 23:59:59 on 1969-12-31, not as midnight of the next day.
    std::time_t t = static_cast<std::time_t>(std::floor(seconds_));
    std::tm tm{};
    // Breaks the time down in UTC, which the literal +0000 in the format relies on.
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S +0000", &tm);
    return buf;
}

bool Date::isEqual(const Object* other) const {
    auto* d = as<Date>(other);
    return d && d->seconds_ == seconds_;
}

// Hashes the same field that isEqual compares, so equal dates have equal hashes.
std::size_t Date::hash() const { return std::hash<double>()(seconds_); }

int Date::compare(const Object* other) const {
    auto* d = as<Date>(other);
    ZU_ASSERT(d, "a date cannot be compared with %@", other);
    // Negative when this date is earlier, positive when it is later, 0 when the two are equal.
    return seconds_ < d->seconds_ ? -1 : seconds_ > d->seconds_ ? 1 : 0;
}

std::string Data::description() const { return format("<%d bytes>", bytes_.size()); }

bool Data::isEqual(const Object* other) const {
    auto* d = as<Data>(other);
    return d && d->bytes_ == bytes_;
}

std::size_t Data::hash() const { return std::hash<std::string>()(bytes_); }

namespace {
std::map<std::string, Ref<Color>>& namedColors() {
    // Built on first use and never deleted, so lookups still work while other static objects are
    // being destroyed at exit.
    static auto* table = new std::map<std::string, Ref<Color>>{
        {"black", Color::rgba(0, 0, 0)},       {"white", Color::rgba(1, 1, 1)},
        {"clear", Color::rgba(0, 0, 0, 0)},    {"red", Color::rgba(1, 0, 0)},
        {"green", Color::rgba(0, 1, 0)},       {"blue", Color::rgba(0, 0, 1)},
        {"yellow", Color::rgba(1, 1, 0)},      {"cyan", Color::rgba(0, 1, 1)},
        {"magenta", Color::rgba(1, 0, 1)},     {"orange", Color::rgba(1, 0.5f, 0)},
        {"purple", Color::rgba(0.5f, 0, 0.5f)}, {"brown", Color::rgba(0.6f, 0.4f, 0.2f)},
        {"gray", Color::rgba(0.5f, 0.5f, 0.5f)}, {"darkGray", Color::rgba(1 / 3.f, 1 / 3.f, 1 / 3.f)},
        {"lightGray", Color::rgba(2 / 3.f, 2 / 3.f, 2 / 3.f)},
    };
    return *table;
}
}  // namespace

Ref<Color> Color::rgba(float r, float g, float b, float a) {
    auto c = make<Color>();
    c->r_ = r;
    c->g_ = g;
    c->b_ = b;
    c->a_ = a;
    return c;
}

Ref<Color> Color::named(const std::string& name) {
    // find leaves the table alone on a miss; operator[] would add a null entry for each unknown
    // name.
    auto it = namedColors().find(name);
    return it == namedColors().end() ? nullptr : it->second;
}

void Color::defineNamed(const std::string& name, float r, float g, float b, float a) {
    // Replaces an existing entry, built-in names included. Colors handed out earlier keep their
    // components, because a new object is stored instead of the old one being changed.
    namedColors()[name] = rgba(r, g, b, a);
}

Ref<Color> Color::withAlpha(float a) const { return rgba(r_, g_, b_, a); }

std::string Color::description() const { return format("RGBA %g %g %g %g", r_, g_, b_, a_); }

bool Color::isEqual(const Object* other) const {
    auto* c = as<Color>(other);
    // Components are compared exactly, with no tolerance.
    return c && c->r_ == r_ && c->g_ == g_ && c->b_ == b_ && c->a_ == a_;
}

std::size_t Color::hash() const {
    // The shifts make a component's position count: with a plain XOR, red (1, 0, 0) and blue (0,
    // 0, 1) would hash alike.
    return std::hash<float>()(r_) ^ (std::hash<float>()(g_) << 1) ^ (std::hash<float>()(b_) << 2) ^
           (std::hash<float>()(a_) << 3);
}

}  // namespace pf

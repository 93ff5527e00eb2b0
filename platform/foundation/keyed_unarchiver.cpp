#include <climits>
#include <cstdint>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "platform/foundation/archive_format.h"
#include "platform/foundation/keyed_archiver.h"
#include "platform/runtime/runtime.h"

namespace pf {

using Json = nlohmann::ordered_json;
using namespace archive;

namespace {

// Objects nest at most this deep, so a hostile archive cannot exhaust the stack.
constexpr int kMaxDepth = 1000;

// A fault in the archive; the unarchiver turns it into its error text.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void reject(const std::string& why) { throw DecodeError(why); }

const char* kindOf(const Json& e) {
    switch (e.type()) {
    case Json::value_t::null: return "no object";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "text";
    case Json::value_t::array: return "a list";
    default: return "an object entry";
    }
}

bool isDoubleEntry(const Json& e) {
    return e.is_object() && e.size() == 1 && e.contains(kDoubleKey) && e[kDoubleKey].is_number();
}

std::string unhex(const std::string& text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2) reject("data of odd hex length");
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) reject("data with a character that is not hex");
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace

struct KeyedUnarchiver::State {
    enum class Stage { Untouched, Decoding, Done };
    struct Slot {
        Stage stage = Stage::Untouched;
        Ref<Object> object;  // set as soon as it exists, so cycles back to it resolve
    };

    State(const ClassRegistry& r, Json j) : registry(r), archive(std::move(j)) {}

    const ClassRegistry& registry;
    Json archive;
    const Json* objects = nullptr;
    std::vector<Slot> slots;
    const Json* current = nullptr;
    std::size_t decoding = SIZE_MAX;  // index of the object being decoded; SIZE_MAX at the top level
    int depth = 0;
    Coder* coder = nullptr;

    void checkLayout() {
        if (!archive.is_object() || archive.value(kFormatKey, Json()) != kFormatName)
            reject("the data is no keyed archive");
        if (archive.value(kVersionKey, Json()) != kVersion)
            reject(format("the archive has version %s; this program reads version %d",
                          archive.value(kVersionKey, Json()).dump(), kVersion));
        auto top = archive.find(kTopKey);
        auto table = archive.find(kObjectsKey);
        if (top == archive.end() || !top->is_object() || table == archive.end() || !table->is_array())
            reject("the archive lacks its top level or its object table");
        current = &*top;
        objects = &*table;
        slots.resize(objects->size());
    }

    // Where decoding is, for messages.
    std::string where() const {
        if (decoding == SIZE_MAX) return "the top level";
        return format("%s (object %d)", (*objects)[decoding][kClassKey].get<std::string>(), decoding);
    }

    [[noreturn]] void wrongKind(const std::string& key, const Json& e, const char* expected) const {
        reject(format("%s: the key %s holds %s, not %s", where(), key, kindOf(e), expected));
    }

    const Json* find(const std::string& key) const {
        auto it = current->find(key);
        return it == current->end() ? nullptr : &*it;
    }

    double number(const std::string& key, const Json& e, const char* expected) const {
        if (e.is_number()) return e.get<double>();
        if (e.is_boolean()) return e.get<bool>() ? 1 : 0;
        if (isDoubleEntry(e)) return e[kDoubleKey].get<double>();
        wrongKind(key, e, expected);
    }

    std::vector<float> floats(const std::string& key, std::size_t count, const char* expected) const {
        std::vector<float> out(count, 0.0f);
        const Json* e = find(key);
        if (!e) return out;
        if (!e->is_array() || e->size() != count) wrongKind(key, *e, expected);
        for (std::size_t i = 0; i < count; ++i) {
            if (!(*e)[i].is_number()) wrongKind(key, *e, expected);
            out[i] = static_cast<float>((*e)[i].get<double>());
        }
        return out;
    }

    Ref<Object> entry(const Json& e, const std::string& key) {
        switch (e.type()) {
        case Json::value_t::null: return nullptr;
        case Json::value_t::boolean: return Number::withBool(e.get<bool>());
        case Json::value_t::number_integer: return Number::withInt(e.get<long long>());
        case Json::value_t::number_unsigned:
            if (e.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
                reject(format("%s: the integer under key %s is out of range", where(), key));
            return Number::withInt(e.get<long long>());
        case Json::value_t::number_float: return Number::withFloat(static_cast<float>(e.get<double>()));
        case Json::value_t::string: return str(e.get<std::string>());
        default: break;
        }
        if (isDoubleEntry(e)) return Number::withDouble(e[kDoubleKey].get<double>());
        if (e.is_object() && e.size() == 1 && e.contains(kRefKey)) {
            const Json& ref = e[kRefKey];
            if (!ref.is_number_unsigned() && !(ref.is_number_integer() && ref.get<long long>() >= 0))
                reject(format("%s: the key %s refers to %s, not an object index", where(), key, ref.dump()));
            return object(ref.get<unsigned long long>(), key);
        }
        wrongKind(key, e, "an object");
    }

    Ref<Object> object(unsigned long long index, const std::string& key) {
        if (index >= slots.size())
            reject(format("%s: the key %s refers to object %d; the archive has %d", where(), key, index, slots.size()));
        Slot& slot = slots[index];
        if (slot.stage == Stage::Done) return slot.object;
        if (slot.stage == Stage::Decoding) {
            if (slot.object) return slot.object;  // a cycle back to an object being decoded
            reject(format("%s: the key %s refers back to object %d, a list or dictionary that holds it", where(),
                          key, index));
        }
        if (depth >= kMaxDepth) reject(format("the archive nests objects deeper than %d", kMaxDepth));
        const Json& table = (*objects)[index];
        auto name = table.is_object() ? table.find(kClassKey) : table.end();
        if (!table.is_object() || name == table.end() || !name->is_string())
            reject(format("object %d of the archive has no class name", index));
        const std::string& className = name->get_ref<const std::string&>();
        Class* cls = registry.classNamed(className);
        if (!cls || !registry.isCodable(*cls))
            reject(format("the archive holds an object of class %s, which this program does not decode", className));

        // Decode with the table entry as the current keys; restore on the way out.
        struct Enter {
            State& s;
            const Json* current;
            std::size_t decoding;
            Enter(State& st, const Json* c, std::size_t i) : s(st), current(st.current), decoding(st.decoding) {
                s.current = c;
                s.decoding = i;
                ++s.depth;
            }
            ~Enter() {
                s.current = current;
                s.decoding = decoding;
                --s.depth;
            }
        } enter(*this, &table, index);

        slot.stage = Stage::Decoding;
        Ref<Object> result = contents(*cls, slot);
        slot.object = result;
        slot.stage = Stage::Done;
        return result;
    }

    Ref<Object> contents(const Class& cls, Slot& slot) {
        if (&cls == &Array::staticClass()) return Array::withVector(items());
        if (&cls == &MutableArray::staticClass()) {
            auto a = MutableArray::make();
            slot.object = a;
            for (auto& item : items()) a->addObject(item);
            return a;
        }
        if (&cls == &Set::staticClass()) {
            auto s = Set::make();
            slot.object = s;
            for (auto& item : items()) s->addObject(item);
            return s;
        }
        if (&cls == &MutableDictionary::staticClass()) {
            auto d = MutableDictionary::make();
            slot.object = d;
            fillDictionary(*d);
            return d;
        }
        if (&cls == &Dictionary::staticClass()) {
            auto d = MutableDictionary::make();
            fillDictionary(*d);
            return d->copy();
        }
        if (&cls == &Null::staticClass()) return Ref<Object>(Null::null());
        if (&cls == &Date::staticClass()) {
            const Json* t = find("time");
            if (!t || !t->is_number()) reject(format("%s: a date needs its time in seconds", where()));
            return Date::withTimeIntervalSince1970(t->get<double>());
        }
        if (&cls == &Data::staticClass()) {
            const Json* h = find("hex");
            if (!h || !h->is_string()) reject(format("%s: data needs its bytes in hex", where()));
            return Data::withBytes(unhex(h->get<std::string>()));
        }
        if (&cls == &Color::staticClass()) {
            std::vector<float> c = floats("rgba", 4, "four colour components");
            return Color::rgba(c[0], c[1], c[2], c[3]);
        }
        if (&cls == &Number::staticClass() || &cls == &String::staticClass() || !cls.canAlloc())
            reject(format("%s: the archive cannot hold %s objects in its table", where(), cls.name()));

        Ref<Object> o = cls.alloc();
        if (!o->supportsCoding()) reject(format("%s: %s does not support coding", where(), cls.name()));
        slot.object = o;
        try {
            o->initWithCoder(*coder);
            return o->awakeAfterUsingCoder(*coder);
        } catch (const Failure& f) {
            reject(format("%s: %s", where(), f.what()));
        }
    }

    std::vector<Ref<Object>> items() {
        const Json* list = find("items");
        if (!list || !list->is_array()) reject(format("%s: a collection needs its list of items", where()));
        std::vector<Ref<Object>> out;
        out.reserve(list->size());
        for (const Json& e : *list) {
            Ref<Object> item = entry(e, "items");
            if (!item) reject(format("%s: a collection cannot hold no object", where()));
            out.push_back(std::move(item));
        }
        return out;
    }

    void fillDictionary(MutableDictionary& d) {
        const Json* pairs = find("entries");
        if (!pairs || !pairs->is_array()) reject(format("%s: a dictionary needs its list of entries", where()));
        for (const Json& pair : *pairs) {
            if (!pair.is_array() || pair.size() != 2) reject(format("%s: a dictionary entry is no [key, value] pair", where()));
            Ref<Object> key = entry(pair[0], "entries");
            Ref<Object> value = entry(pair[1], "entries");
            if (!key || !value) reject(format("%s: a dictionary cannot hold no object", where()));
            d.setObjectForKey(value, key);
        }
    }
};

KeyedUnarchiver::KeyedUnarchiver(std::unique_ptr<State> s) : s_(std::move(s)) { s_->coder = this; }
KeyedUnarchiver::~KeyedUnarchiver() = default;

Ref<Object> KeyedUnarchiver::unarchive(const std::string& data, const ClassRegistry& registry, std::string* error) {
    std::string why;
    try {
        KeyedUnarchiver u(std::make_unique<State>(registry, Json::parse(data)));
        u.s_->checkLayout();
        if (!u.containsValueForKey("rootObject")) reject("the archive holds no root object");
        Ref<Object> root = u.decodeObject("rootObject");
        if (error) error->clear();
        return root;
    } catch (const Json::parse_error& e) {
        why = format("the archive is malformed or truncated (%s)", e.what());
    } catch (const Json::exception& e) {
        why = format("the archive is malformed (%s)", e.what());
    } catch (const DecodeError& e) {
        why = e.what();
    } catch (const Failure& e) {
        why = e.what();
    }
    if (error) *error = why;
    return nullptr;
}

bool KeyedUnarchiver::containsValueForKey(const std::string& key) const { return s_->find(key) != nullptr; }

Ref<Object> KeyedUnarchiver::decodeObject(const std::string& key) {
    const Json* e = s_->find(key);
    return e ? s_->entry(*e, key) : nullptr;
}

bool KeyedUnarchiver::decodeBool(const std::string& key) {
    const Json* e = s_->find(key);
    return e && s_->number(key, *e, "a boolean") != 0;
}

long long KeyedUnarchiver::decodeInt(const std::string& key) {
    const Json* e = s_->find(key);
    if (!e) return 0;
    if (e->is_number_integer()) return e->get<long long>();
    double d = s_->number(key, *e, "an integer");
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) s_->wrongKind(key, *e, "an integer in range");
    return static_cast<long long>(d);
}

float KeyedUnarchiver::decodeFloat(const std::string& key) {
    const Json* e = s_->find(key);
    return e ? static_cast<float>(s_->number(key, *e, "a number")) : 0.0f;
}

double KeyedUnarchiver::decodeDouble(const std::string& key) {
    const Json* e = s_->find(key);
    return e ? s_->number(key, *e, "a number") : 0.0;
}

Point KeyedUnarchiver::decodePoint(const std::string& key) {
    auto f = s_->floats(key, 2, "a point [x, y]");
    return {f[0], f[1]};
}

Size KeyedUnarchiver::decodeSize(const std::string& key) {
    auto f = s_->floats(key, 2, "a size [width, height]");
    return {f[0], f[1]};
}

Rect KeyedUnarchiver::decodeRect(const std::string& key) {
    auto f = s_->floats(key, 4, "a rectangle [x, y, width, height]");
    return {{f[0], f[1]}, {f[2], f[3]}};
}

namespace {
[[noreturn]] void unarchiverCannotEncode(const std::string& key) {
    ZU_FAIL("a keyed unarchiver only decodes; it cannot encode the key %s", key);
}
}  // namespace

void KeyedUnarchiver::encodeObject(const Object*, const std::string& key) { unarchiverCannotEncode(key); }
void KeyedUnarchiver::encodeBool(bool, const std::string& key) { unarchiverCannotEncode(key); }
void KeyedUnarchiver::encodeInt(long long, const std::string& key) { unarchiverCannotEncode(key); }
void KeyedUnarchiver::encodeFloat(float, const std::string& key) { unarchiverCannotEncode(key); }
void KeyedUnarchiver::encodeDouble(double, const std::string& key) { unarchiverCannotEncode(key); }
void KeyedUnarchiver::encodePoint(Point, const std::string& key) { unarchiverCannotEncode(key); }
void KeyedUnarchiver::encodeSize(Size, const std::string& key) { unarchiverCannotEncode(key); }
void KeyedUnarchiver::encodeRect(Rect, const std::string& key) { unarchiverCannotEncode(key); }

}  // namespace pf

#include "platform/foundation/keyed_archiver.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/foundation/archive_format.h"
#include "platform/runtime/runtime.h"

namespace pf {

using Json = nlohmann::ordered_json;
using namespace archive;

namespace {

// The double whose shortest text is the float's shortest text, so 0.1f is written "0.1" and
// still reads back as exactly 0.1f.
double readableFloat(float f) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, f);
    double d = f;
    double parsed = 0;
    if (std::from_chars(text, written.ptr, parsed).ec == std::errc() && static_cast<float>(parsed) == f) d = parsed;
    return d;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// {"<key>": value}, without the cost of nlohmann's initializer lists.
Json tagged(const char* key, Json value) {
    Json j(Json::value_t::object);
    j.get_ref<Json::object_t&>().emplace(key, std::move(value));
    return j;
}

bool isNativeClass(const Class& c) {
    for (const Class* n : {&Array::staticClass(), &MutableArray::staticClass(), &Set::staticClass(),
                           &Dictionary::staticClass(), &MutableDictionary::staticClass(), &Null::staticClass(),
                           &Date::staticClass(), &Data::staticClass(), &Color::staticClass()})
        if (&c == n) return true;
    return false;
}

// Object address -> table index, by open addressing: the archiver looks up every object it meets,
// and a node-based map spent most of the archive's time allocating and chasing nodes.
class AddressIndex {
public:
    std::optional<std::size_t> find(const Object* o) const {
        if (slots_.empty()) return std::nullopt;
        for (std::size_t i = hash(o) & mask();; i = (i + 1) & mask()) {
            if (slots_[i].first == o) return slots_[i].second;
            if (!slots_[i].first) return std::nullopt;
        }
    }
    // `o` must not be in the index yet.
    void insert(const Object* o, std::size_t index) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        std::size_t i = hash(o) & mask();
        while (slots_[i].first) i = (i + 1) & mask();
        slots_[i] = {o, index};
        ++used_;
    }

private:
    static std::size_t hash(const Object* o) {
        auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(o));
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x);
    }
    std::size_t mask() const { return slots_.size() - 1; }
    void grow() {
        std::vector<std::pair<const Object*, std::size_t>> old(slots_.empty() ? 1024 : slots_.size() * 2);
        old.swap(slots_);
        used_ = 0;
        for (const auto& [o, index] : old)
            if (o) insert(o, index);
    }

    std::vector<std::pair<const Object*, std::size_t>> slots_;
    std::size_t used_ = 0;
};

}  // namespace

struct KeyedArchiver::State {
    ArchiverDelegate* delegate;
    Json top = Json::object();
    Json entry;                          // the keys of the object being coded, written out once it is done
    std::vector<Ref<Object>> objects;    // the table; holding them keeps their addresses unique
    std::size_t nextToCode = 0;
    AddressIndex indexOf;  // table objects and the originals they replace
    std::vector<Ref<Object>> replacedOriginals;                // keeps those originals' addresses unique
    Json* current = &top;
    std::size_t coding = SIZE_MAX;  // index of the object being coded; SIZE_MAX at the top level
    bool finished = false;

    // Where coding is, for messages.
    std::string where() const {
        if (coding == SIZE_MAX) return "the top level";
        return format("%s (object %d)", objects[coding]->objClass().name(), coding);
    }

    // The delegate is asked once for each object that goes into the table: its answer is recorded
    // for the object. Numbers and strings have no identity in the archive and are asked each time.
    Json entryFor(const Object* o, const std::string& key) {
        if (!o) return nullptr;
        if (auto found = indexOf.find(o)) return tagged(kRefKey, *found);
        Ref<Object> r = delegate ? delegate->willEncodeObject(const_cast<Object*>(o)) : Ref<Object>(const_cast<Object*>(o));
        if (!r) return nullptr;
        // Both classes are final, so comparing classes is enough (and cheaper than a cast).
        if (&r->objClass() == &Number::staticClass()) return numberEntry(static_cast<const Number&>(*r), key);
        if (&r->objClass() == &String::staticClass()) return static_cast<const String&>(*r).str();
        if (r.get() == o) return tagged(kRefKey, add(r, key));  // not stored yet, as looked up above
        // A replacement only this call holds (a wrapper the delegate just made) is in no table and
        // can be met nowhere else: it needs no place in the index.
        std::size_t index = r->retainCount() == 1 ? addUnshared(r, key) : indexFor(r, key);
        replacedOriginals.emplace_back(const_cast<Object*>(o));
        indexOf.insert(o, index);
        return tagged(kRefKey, index);
    }

    Json numberEntry(const Number& n, const std::string& key) {
        switch (n.kind()) {
        case Number::Kind::Bool: return n.boolValue();
        case Number::Kind::Int: return n.longValue();
        case Number::Kind::Float: return real(readableFloat(n.floatValue()), key);
        case Number::Kind::Double: return tagged(kDoubleKey, real(n.doubleValue(), key));
        }
        return nullptr;
    }

    Json floats(std::initializer_list<float> values, const std::string& key) {
        Json j(Json::value_t::array);
        auto& a = j.get_ref<Json::array_t&>();
        a.reserve(values.size());
        for (float f : values) a.emplace_back(real(readableFloat(f), key));
        return j;
    }

    double real(double d, const std::string& key) {
        ZU_ASSERT(std::isfinite(d), "%s: the number %g under key %s cannot be archived", where(), d, key);
        return d;
    }

    std::size_t indexFor(Object* o, const std::string& key) {
        if (auto found = indexOf.find(o)) return *found;
        return add(o, key);
    }

    // Stores an object not stored yet at the end of the table.
    std::size_t add(Object* o, const std::string& key) {
        std::size_t index = addUnshared(o, key);
        indexOf.insert(o, index);
        return index;
    }

    // The same, for an object no other reference can present again: not indexed.
    std::size_t addUnshared(Object* o, const std::string& key) {
        if (!isNativeClass(o->objClass()) && !o->supportsCoding()) {
            if (as<Value>(o))
                ZU_FAIL("%s: the geometry value %@ under key %s cannot be archived; an archiver delegate must "
                        "replace it", where(), o, key);
            ZU_FAIL("%s: %@ under key %s cannot be archived; %s does not support coding", where(), o, key,
                    o->objClass().name());
        }
        std::size_t index = objects.size();
        objects.emplace_back(o);
        return index;
    }

    void put(const std::string& key, Json value) {
        ZU_ASSERT(!finished, "a keyed archiver cannot code %s after finishing", key);
        ZU_ASSERT(key.empty() || key[0] != '$', "%s: the key %s is reserved for the archive", where(), key);
        // A key coded again keeps its place and takes the new value.
        auto& members = current->get_ref<Json::object_t&>();
        if (auto it = members.find(key); it != members.end())
            it->second = std::move(value);
        else
            members.emplace_back(key, std::move(value));
    }

    void codeContents(const Object& o, Json& out, Coder& coder) {
        const Class& c = o.objClass();
        if (!isNativeClass(c)) {
            o.encodeWithCoder(coder);
        } else if (auto* a = as<Array>(&o)) {
            Json items = Json::array();
            for (const auto& item : *a) items.push_back(entryFor(item, "items"));
            out["items"] = std::move(items);
        } else if (auto* s = as<Set>(&o)) {
            Json items = Json::array();
            for (const auto& item : *s) items.push_back(entryFor(item, "items"));
            out["items"] = std::move(items);
        } else if (auto* d = as<Dictionary>(&o)) {
            Json pairs = Json::array();
            for (const auto& [k, v] : *d) {
                Json pair(Json::value_t::array);
                pair.push_back(entryFor(k, "entries"));
                pair.push_back(entryFor(v, "entries"));
                pairs.push_back(std::move(pair));
            }
            out["entries"] = std::move(pairs);
        } else if (auto* date = as<Date>(&o)) {
            out["time"] = real(date->timeIntervalSince1970(), "time");
        } else if (auto* data = as<Data>(&o)) {
            out["hex"] = hex(data->bytes());
        } else if (auto* color = as<Color>(&o)) {
            out["rgba"] = floats({color->red(), color->green(), color->blue(), color->alpha()}, "rgba");
        }
    }
};

KeyedArchiver::KeyedArchiver(ArchiverDelegate* delegate) : s_(std::make_unique<State>()) {
    s_->delegate = delegate;
}

KeyedArchiver::~KeyedArchiver() = default;

std::string KeyedArchiver::archivedData(Object* root, ArchiverDelegate* delegate) {
    KeyedArchiver archiver(delegate);
    archiver.encodeObject(root, "rootObject");
    return archiver.finishEncoding();
}

std::string KeyedArchiver::finishEncoding() {
    ZU_ASSERT(!s_->finished, "a keyed archiver finishes only once");
    // One object per line, so a changed object shows as one changed line. Each object is coded,
    // written and dropped in turn; objects met while coding others join the end of the table.
    try {
        std::string text = Json{{kFormatKey, kFormatName}, {kVersionKey, kVersion}}.dump();
        text.pop_back();
        text += ",\n\"" + std::string(kTopKey) + "\": " + s_->top.dump() + ",\n\"" + kObjectsKey + "\": [";
        while (s_->nextToCode < s_->objects.size()) {
            std::size_t i = s_->nextToCode++;
            const Object& o = *s_->objects[i];
            Json& out = s_->entry;
            out = Json(Json::value_t::object);
            out.get_ref<Json::object_t&>().reserve(8);
            out[kClassKey] = o.objClass().name();
            s_->current = &out;
            s_->coding = i;
            s_->codeContents(o, out, *this);
            text += i ? ",\n" : "\n";
            text += out.dump();
        }
        s_->finished = true;
        text += "\n]}\n";
        return text;
    } catch (const Json::type_error& e) {
        ZU_FAIL("cannot archive text that is not UTF-8: %s", e.what());
    }
}

void KeyedArchiver::encodeObject(const Object* o, const std::string& key) { s_->put(key, s_->entryFor(o, key)); }
void KeyedArchiver::encodeBool(bool v, const std::string& key) { s_->put(key, v); }
void KeyedArchiver::encodeInt(long long v, const std::string& key) { s_->put(key, v); }
void KeyedArchiver::encodeFloat(float v, const std::string& key) { s_->put(key, s_->real(readableFloat(v), key)); }
void KeyedArchiver::encodeDouble(double v, const std::string& key) { s_->put(key, s_->real(v, key)); }

void KeyedArchiver::encodePoint(Point p, const std::string& key) { s_->put(key, s_->floats({p.x, p.y}, key)); }

void KeyedArchiver::encodeSize(Size sz, const std::string& key) { s_->put(key, s_->floats({sz.width, sz.height}, key)); }

void KeyedArchiver::encodeRect(Rect r, const std::string& key) {
    s_->put(key, s_->floats({r.origin.x, r.origin.y, r.size.width, r.size.height}, key));
}

namespace {
[[noreturn]] void archiverCannotDecode(const std::string& key) {
    ZU_FAIL("a keyed archiver only encodes; it cannot decode the key %s", key);
}
}  // namespace

bool KeyedArchiver::containsValueForKey(const std::string& key) const { archiverCannotDecode(key); }
Ref<Object> KeyedArchiver::decodeObject(const std::string& key) { archiverCannotDecode(key); }
bool KeyedArchiver::decodeBool(const std::string& key) { archiverCannotDecode(key); }
long long KeyedArchiver::decodeInt(const std::string& key) { archiverCannotDecode(key); }
float KeyedArchiver::decodeFloat(const std::string& key) { archiverCannotDecode(key); }
double KeyedArchiver::decodeDouble(const std::string& key) { archiverCannotDecode(key); }
Point KeyedArchiver::decodePoint(const std::string& key) { archiverCannotDecode(key); }
Size KeyedArchiver::decodeSize(const std::string& key) { archiverCannotDecode(key); }
Rect KeyedArchiver::decodeRect(const std::string& key) { archiverCannotDecode(key); }

}  // namespace pf

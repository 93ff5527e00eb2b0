// The keyed archiver and unarchiver as they were before the archiver wrote the archive's text
// directly: the archive built as a JSON tree and dumped, and each key read by a search of the
// parsed document. Kept to time the current ones against, and to check that they answer alike.
#include "tests/support/earlier_archive.h"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/archive_format.h"
#include "platform/runtime/runtime.h"

namespace earlier {

using namespace pf;
using namespace pf::archive;



using Json = nlohmann::ordered_json;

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




using Element = simdjson::dom::element;
using ElementType = simdjson::dom::element_type;

namespace {

// Objects nest at most this deep, so a hostile archive cannot exhaust the stack.
constexpr int kMaxDepth = 1000;

// Dates lie within the years 1 to 9999 (seconds since 1970), so every date can be shown.
constexpr double kEarliestDate = -62135596800.0;
constexpr double kLatestDate = 253402300799.0;

// A fault in the archive; the unarchiver turns it into its error text.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void reject(const std::string& why) { throw DecodeError(why); }

const char* kindOf(Element e) {
    switch (e.type()) {
    case ElementType::NULL_VALUE: return "no object";
    case ElementType::BOOL: return "a boolean";
    case ElementType::INT64:
    case ElementType::UINT64: return "an integer";
    case ElementType::DOUBLE: return "a number";
    case ElementType::STRING: return "text";
    case ElementType::ARRAY: return "a list";
    default: return "an object entry";
    }
}

// The list or keyed object of an element known to be one (by value: a range over a temporary
// result would dangle).
simdjson::dom::array listOf(Element e) { return e.get_array().value_unsafe(); }
simdjson::dom::object keysOf(Element e) { return e.get_object().value_unsafe(); }

// The value under `key` of an object element, if the element is an object and has it.
std::optional<Element> member(Element e, std::string_view key) {
    Element found;
    if (!e.is_object() || keysOf(e).at_key(key).get(found)) return std::nullopt;
    return found;
}

// The value of a one-key object entry {"<key>": value}.
std::optional<Element> tagged(Element e, const char* key) {
    if (!e.is_object() || keysOf(e).size() != 1) return std::nullopt;
    return member(e, key);
}

// The number of an entry known to be a number (integers convert).
double numberOf(Element e) { return e.get_double().value_unsafe(); }

std::string_view textOf(Element e) { return e.get_string().value_unsafe(); }

std::optional<double> doubleEntry(Element e) {
    auto d = tagged(e, kDoubleKey);
    if (!d || !d->is_number()) return std::nullopt;
    return numberOf(*d);
}

std::string unhex(std::string_view text) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2) reject("data of odd hex length");
    std::string out;
    out.reserve(text.size() / 2);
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
        std::size_t frame = 0;  // while decoding, its place in `frames`
    };

    explicit State(const ClassRegistry& r) : registry(r) {}

    const ClassRegistry& registry;
    simdjson::dom::parser parser;  // owns the parsed archive the elements below point into
    std::vector<Element> objects;  // the object table, for access by index
    std::vector<Slot> slots;
    Element current;
    std::size_t decoding = SIZE_MAX;  // index of the object being decoded; SIZE_MAX at the top level
    int depth = 0;
    Coder* coder = nullptr;
    std::vector<bool> frames;  // for each object being decoded, outermost first: whether it is a collection

    void parse(std::string_view data) {
        if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);  // a UTF-8 byte order mark, as editors write
        Element archive;
        if (auto error = parser.parse(data.data(), data.size()).get(archive))
            reject(format("the archive is malformed or truncated (%s)", simdjson::error_message(error)));
        auto name = member(archive, kFormatKey);
        if (!name || !name->is_string() || textOf(*name) != kFormatName) reject("the data is no keyed archive");
        auto version = member(archive, kVersionKey);
        if (!version || !version->is_number() || numberOf(*version) != kVersion)
            reject(format("the archive has version %s; this program reads version %d",
                          version ? simdjson::minify(*version) : "null", kVersion));
        auto top = member(archive, kTopKey);
        auto table = member(archive, kObjectsKey);
        if (!top || !top->is_object() || !table || !table->is_array())
            reject("the archive lacks its top level or its object table");
        current = *top;
        for (Element e : listOf(*table)) objects.push_back(e);
        slots.resize(objects.size());
    }

    // Where decoding is, for messages.
    std::string where() const {
        if (decoding == SIZE_MAX) return "the top level";
        return format("%s (object %d)", std::string(textOf(*member(objects[decoding], kClassKey))), decoding);
    }

    [[noreturn]] void wrongKind(const std::string& key, Element e, const char* expected) const {
        reject(format("%s: the key %s holds %s, not %s", where(), key, kindOf(e), expected));
    }

    std::optional<Element> find(const std::string& key) const { return member(current, key); }

    double number(const std::string& key, Element e, const char* expected) const {
        if (e.is_number()) return numberOf(e);
        if (e.is_bool()) return e.get_bool().value_unsafe() ? 1 : 0;
        if (auto d = doubleEntry(e)) return *d;
        wrongKind(key, e, expected);
    }

    template <std::size_t Count>
    std::array<float, Count> floats(const std::string& key, const char* expected) const {
        std::array<float, Count> out{};
        auto e = find(key);
        if (!e) return out;
        if (!e->is_array() || listOf(*e).size() != Count) wrongKind(key, *e, expected);
        std::size_t i = 0;
        for (Element f : listOf(*e)) {
            if (!f.is_number()) wrongKind(key, *e, expected);
            out[i++] = static_cast<float>(numberOf(f));
        }
        return out;
    }

    Ref<Object> entry(Element e, const std::string& key) {
        switch (e.type()) {
        case ElementType::NULL_VALUE: return nullptr;
        case ElementType::BOOL: return Number::withBool(e.get_bool().value_unsafe());
        case ElementType::INT64: return Number::withInt(e.get_int64().value_unsafe());
        case ElementType::UINT64: reject(format("%s: the integer under key %s is out of range", where(), key));
        case ElementType::DOUBLE: return Number::withFloat(static_cast<float>(numberOf(e)));
        case ElementType::STRING: return str(std::string(textOf(e)));
        default: break;
        }
        if (auto d = doubleEntry(e)) return Number::withDouble(*d);
        if (auto ref = tagged(e, kRefKey)) {
            if (ref->is_int64() && ref->get_int64().value_unsafe() >= 0)
                return object(static_cast<unsigned long long>(ref->get_int64().value_unsafe()), key);
            if (ref->is_uint64()) return object(ref->get_uint64().value_unsafe(), key);
            reject(format("%s: the key %s refers to %s, not an object index", where(), key, simdjson::minify(*ref)));
        }
        wrongKind(key, e, "an object");
    }

    Ref<Object> object(unsigned long long index, const std::string& key) {
        if (index >= slots.size())
            reject(format("%s: the key %s refers to object %d; the archive has %d", where(), key, index, slots.size()));
        Slot& slot = slots[index];
        if (slot.stage == Stage::Done) return slot.object;
        if (slot.stage == Stage::Decoding) {
            if (slot.object && holdsItselfThroughCollections(slot))
                reject(format("%s: the key %s makes the collection (object %d) hold itself", where(), key, index));
            if (slot.object) return slot.object;  // a cycle back to an object being decoded
            reject(format("%s: the key %s refers back to object %d, a list or dictionary that holds it", where(),
                          key, index));
        }
        if (depth >= kMaxDepth) reject(format("the archive nests objects deeper than %d", kMaxDepth));
        Element table = objects[index];
        auto name = member(table, kClassKey);
        if (!name || !name->is_string()) reject(format("object %d of the archive has no class name", index));
        const std::string className(textOf(*name));
        Class* cls = registry.classNamed(className);
        if (!cls || !registry.isCodable(*cls))
            reject(format("the archive holds an object of class %s, which this program does not decode", className));

        // Decode with the table entry as the current keys; restore on the way out.
        struct Enter {
            State& s;
            Element current;
            std::size_t decoding;
            Enter(State& st, Element c, std::size_t i, bool collection)
                : s(st), current(st.current), decoding(st.decoding) {
                s.current = c;
                s.decoding = i;
                ++s.depth;
                s.slots[i].frame = s.frames.size();
                s.frames.push_back(collection);
            }
            ~Enter() {
                s.current = current;
                s.decoding = decoding;
                --s.depth;
                s.frames.pop_back();
            }
        } enter(*this, table, index, isCollection(*cls));

        slot.stage = Stage::Decoding;
        Ref<Object> result = contents(*cls, slot);
        slot.object = result;
        slot.stage = Stage::Done;
        return result;
    }

    static bool isCollection(const Class& cls) {
        return &cls == &Array::staticClass() || &cls == &MutableArray::staticClass() || &cls == &Set::staticClass() ||
               &cls == &Dictionary::staticClass() || &cls == &MutableDictionary::staticClass();
    }

    // A reference back to a collection being decoded that passes only through collections would make
    // it contain itself, and its description, equality and hash would never end. Cycles through other
    // objects (a game and its pending sends) are kept.
    bool holdsItselfThroughCollections(const Slot& slot) const {
        for (std::size_t i = slot.frame; i < frames.size(); ++i)
            if (!frames[i]) return false;
        return true;
    }

    // After a failed decoding: what was made may hold itself in cycles (a game, its pending sends,
    // each holding the game); emptying every object's fields and every collection frees it all.
    void releaseAll() {
        for (Slot& slot : slots) {
            Object* o = slot.object.get();
            if (!o) continue;
            if (auto* a = as<MutableArray>(o)) a->removeAllObjects();
            else if (auto* set = as<Set>(o)) set->removeAllObjects();
            else if (auto* d = as<MutableDictionary>(o)) d->removeAllObjects();
            else if (!isNativeClass(o->objClass()))
                for (const Class* c = &o->objClass(); c; c = c->superclass())
                    for (const Field& f : c->fields())
                        if (f.isObject()) {
                            try {
                                f.set(*o, nullptr);
                            } catch (const Failure&) {
                            }
                        }
        }
        slots.clear();
    }

    static bool isNativeClass(const Class& cls) {
        return isCollection(cls) || &cls == &Null::staticClass() || &cls == &Date::staticClass() ||
               &cls == &Data::staticClass() || &cls == &Color::staticClass();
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
            auto t = find("time");
            if (!t || !t->is_number()) reject(format("%s: a date needs its time in seconds", where()));
            const double seconds = numberOf(*t);
            if (!(seconds >= kEarliestDate && seconds <= kLatestDate))
                reject(format("%s: the date %g (seconds since 1970) lies outside the years 1 to 9999", where(), seconds));
            return Date::withTimeIntervalSince1970(seconds);
        }
        if (&cls == &Data::staticClass()) {
            auto h = find("hex");
            if (!h || !h->is_string()) reject(format("%s: data needs its bytes in hex", where()));
            return Data::withBytes(unhex(textOf(*h)));
        }
        if (&cls == &Color::staticClass()) {
            auto c = floats<4>("rgba", "four colour components");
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
        auto list = find("items");
        if (!list || !list->is_array()) reject(format("%s: a collection needs its list of items", where()));
        std::vector<Ref<Object>> out;
        out.reserve(listOf(*list).size());
        for (Element e : listOf(*list)) {
            Ref<Object> item = entry(e, "items");
            if (!item) reject(format("%s: a collection cannot hold no object", where()));
            out.push_back(std::move(item));
        }
        return out;
    }

    void fillDictionary(MutableDictionary& d) {
        auto pairs = find("entries");
        if (!pairs || !pairs->is_array()) reject(format("%s: a dictionary needs its list of entries", where()));
        for (Element pair : listOf(*pairs)) {
            if (!pair.is_array() || listOf(pair).size() != 2)
                reject(format("%s: a dictionary entry is no [key, value] pair", where()));
            auto both = listOf(pair);
            Ref<Object> key = entry(both.at(0).value_unsafe(), "entries");
            Ref<Object> value = entry(both.at(1).value_unsafe(), "entries");
            if (!key || !value) reject(format("%s: a dictionary cannot hold no object", where()));
            d.setObjectForKey(value, key);
        }
    }
};

KeyedUnarchiver::KeyedUnarchiver(std::unique_ptr<State> s) : s_(std::move(s)) { s_->coder = this; }
KeyedUnarchiver::~KeyedUnarchiver() = default;

Ref<Object> KeyedUnarchiver::unarchive(const std::string& data, const ClassRegistry& registry, std::string* error) {
    std::string why;
    KeyedUnarchiver u(std::make_unique<State>(registry));
    try {
        u.s_->parse(data);
        if (!u.containsValueForKey("rootObject")) reject("the archive holds no root object");
        Ref<Object> root = u.decodeObject("rootObject");
        if (error) error->clear();
        return root;
    } catch (const DecodeError& e) {
        why = e.what();
    } catch (const Failure& e) {
        why = e.what();
    }
    u.s_->releaseAll();
    if (error) *error = why;
    return nullptr;
}

bool KeyedUnarchiver::containsValueForKey(const std::string& key) const { return s_->find(key).has_value(); }

Ref<Object> KeyedUnarchiver::decodeObject(const std::string& key) {
    auto e = s_->find(key);
    return e ? s_->entry(*e, key) : nullptr;
}

bool KeyedUnarchiver::decodeBool(const std::string& key) {
    auto e = s_->find(key);
    return e && s_->number(key, *e, "a boolean") != 0;
}

long long KeyedUnarchiver::decodeInt(const std::string& key) {
    auto e = s_->find(key);
    if (!e) return 0;
    if (e->is_int64()) return e->get_int64().value_unsafe();
    double d = s_->number(key, *e, "an integer");
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) s_->wrongKind(key, *e, "an integer in range");
    return static_cast<long long>(d);
}

float KeyedUnarchiver::decodeFloat(const std::string& key) {
    auto e = s_->find(key);
    return e ? static_cast<float>(s_->number(key, *e, "a number")) : 0.0f;
}

double KeyedUnarchiver::decodeDouble(const std::string& key) {
    auto e = s_->find(key);
    return e ? s_->number(key, *e, "a number") : 0.0;
}

Point KeyedUnarchiver::decodePoint(const std::string& key) {
    auto f = s_->floats<2>(key, "a point [x, y]");
    return {f[0], f[1]};
}

Size KeyedUnarchiver::decodeSize(const std::string& key) {
    auto f = s_->floats<2>(key, "a size [width, height]");
    return {f[0], f[1]};
}

Rect KeyedUnarchiver::decodeRect(const std::string& key) {
    auto f = s_->floats<4>(key, "a rectangle [x, y, width, height]");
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



}  // namespace earlier

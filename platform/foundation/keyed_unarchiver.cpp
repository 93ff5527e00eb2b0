#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/archive_format.h"
#include "platform/foundation/keyed_archiver.h"
#include "platform/runtime/runtime.h"

namespace pf {

using namespace archive;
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

// The key and value of a one-key object entry {"<key>": value}.
std::optional<simdjson::dom::key_value_pair> onlyKey(Element e) {
    if (!e.is_object() || keysOf(e).size() != 1) return std::nullopt;
    return *keysOf(e).begin();
}

// The value of a one-key object entry {"<key>": value}.
std::optional<Element> tagged(Element e, std::string_view key) {
    auto only = onlyKey(e);
    if (!only || only->key != key) return std::nullopt;
    return only->value;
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
    std::size_t decoding = SIZE_MAX;  // index of the object being decoded; SIZE_MAX at the top level
    int depth = 0;
    Coder* coder = nullptr;
    std::vector<bool> frames;  // for each object being decoded, outermost first: whether it is a collection
    // A codable class met in the archive, with what decoding asks of it at every object.
    struct ClassInfo {
        Class* cls;
        bool collection;  // a list, set or dictionary of the runtime
        bool native;      // a class of the runtime that the archive codes with its own keys
    };
    std::unordered_map<std::string_view, ClassInfo> classes;  // by the names in the archive

    // The keys of an object being decoded, listed once as decoding enters it. A class reads its keys
    // in about the order it wrote them, so each look-up starts where the last one ended. An object
    // with keys that could be equal (written by hand) or with very many is asked itself, which
    // answers the first of equal keys.
    struct KeyList {
        struct Key {
            std::string_view name;
            Element value;
        };
        Element object;
        std::vector<Key> keys;
        bool direct = true;
        mutable std::size_t next = 0;
    };
    static constexpr std::size_t kListedKeys = 64;
    std::vector<KeyList> keyLists;  // by depth, the top level's first; each keeps its room for reuse

    void listKeys(Element object) {
        if (keyLists.size() <= static_cast<std::size_t>(depth)) keyLists.resize(depth + 1);
        KeyList& list = keyLists[depth];
        list.object = object;
        list.keys.clear();
        list.direct = true;
        list.next = 0;
        if (!object.is_object() || keysOf(object).size() > kListedKeys) return;
        for (auto field : keysOf(object)) {
            for (const KeyList::Key& k : list.keys)
                if (k.name == field.key) return;
            list.keys.push_back({field.key, field.value});
        }
        list.direct = false;
    }

    // `spare`: how many bytes past the data may be read; with simdjson's padding the data is parsed
    // where it stands rather than copied.
    void parse(std::string_view data, std::size_t spare) {
        if (data.starts_with("\xEF\xBB\xBF")) data.remove_prefix(3);  // a UTF-8 byte order mark, as editors write
        Element archive;
        const bool copy = spare < simdjson::SIMDJSON_PADDING;
        if (auto error = parser.parse(data.data(), data.size(), copy).get(archive))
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
        listKeys(*top);
        objects.reserve(listOf(*table).size());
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

    std::optional<Element> find(const std::string& key) const {
        const KeyList& list = keyLists[depth];
        if (list.direct) return member(list.object, key);
        const std::size_t n = list.keys.size();
        for (std::size_t step = 0, i = list.next; step < n; ++step, i = i + 1 == n ? 0 : i + 1) {
            if (list.keys[i].name != key) continue;
            list.next = i;
            return list.keys[i].value;
        }
        return std::nullopt;
    }

    // The class an object of the table names, when this program decodes it.
    const ClassInfo& classOf(std::size_t index) {
        auto name = member(objects[index], kClassKey);
        if (!name || !name->is_string()) reject(format("object %d of the archive has no class name", index));
        const std::string_view text = textOf(*name);
        if (auto known = classes.find(text); known != classes.end()) return known->second;
        const std::string className(text);
        Class* cls = registry.classNamed(className);
        if (!cls || !registry.isCodable(*cls))
            reject(format("the archive holds an object of class %s, which this program does not decode", className));
        return classes.emplace(text, ClassInfo{cls, isCollection(*cls), isNativeClass(*cls)}).first->second;
    }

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
        if (auto only = onlyKey(e)) {  // {"$double": n} or {"$ref": n}
            if (only->key == kDoubleKey && only->value.is_number()) return Number::withDouble(numberOf(only->value));
            if (only->key == kRefKey) return referenced(only->value, key);
        }
        wrongKind(key, e, "an object");
    }

    // The object a {"$ref": n} entry under `key` refers to.
    Ref<Object> referenced(Element ref, const std::string& key) {
        if (ref.is_int64() && ref.get_int64().value_unsafe() >= 0)
            return object(static_cast<unsigned long long>(ref.get_int64().value_unsafe()), key);
        if (ref.is_uint64()) return object(ref.get_uint64().value_unsafe(), key);
        reject(format("%s: the key %s refers to %s, not an object index", where(), key, simdjson::minify(ref)));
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
        const ClassInfo& info = classOf(index);

        // Decode with the table entry's keys as the current ones; back to the outer ones on the way out.
        struct Enter {
            State& s;
            std::size_t decoding;
            Enter(State& st, Element keys, std::size_t i, bool collection) : s(st), decoding(st.decoding) {
                s.decoding = i;
                ++s.depth;
                s.listKeys(keys);
                s.slots[i].frame = s.frames.size();
                s.frames.push_back(collection);
            }
            ~Enter() {
                s.decoding = decoding;
                --s.depth;
                s.frames.pop_back();
            }
        } enter(*this, objects[index], index, info.collection);

        slot.stage = Stage::Decoding;
        Ref<Object> result = info.native ? nativeContents(*info.cls, slot) : codedContents(*info.cls, slot);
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
    // each holding the game); letting go of every object's holdings frees it all.
    void releaseAll() {
        for (Slot& slot : slots)
            if (slot.object) letGoOfHoldings(*slot.object);
        slots.clear();
    }

    // After a successful decoding. An object that the archive reaches only through weak fields but
    // that sits in a ring of strong ones (an aspect whose pending differences hold a list holding
    // it) would outlive the decoding with nothing to reach it. Every made object's holds are counted
    // against those the made objects' strong fields and members account for: one held more often
    // is held from outside (the caller, or a member no field declares), and so is all it holds. The
    // others hold only one another and are let go of as after a failure.
    void releaseUnheld() {
        const std::size_t n = slots.size();
        std::pmr::monotonic_buffer_resource arena;
        std::pmr::unordered_map<const Object*, std::uint32_t> made(&arena);  // each object's first slot
        made.reserve(n);
        std::vector<std::uint32_t> first(n);  // for each slot, the first that holds its object
        std::vector<int> holds(n, 0);          // the slots' and the made objects' holds
        for (std::size_t i = 0; i < n; ++i)
            if (const Object* o = slots[i].object.get()) {
                first[i] = made.emplace(o, static_cast<std::uint32_t>(i)).first->second;
                ++holds[first[i]];
            }
        // What each made object holds of the made ones: held[start[i] .. start[i + 1]).
        std::vector<std::uint32_t> start(n + 1, 0), held;
        std::vector<bool> heldByMade(n, false);
        held.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            start[i] = static_cast<std::uint32_t>(held.size());
            const Object* o = slots[i].object.get();
            if (!o || first[i] != i) continue;
            forEachHeld(*o, [&](const Object* h) {
                if (auto found = h ? made.find(h) : made.end(); found != made.end()) {
                    ++holds[found->second];
                    held.push_back(found->second);
                    heldByMade[found->second] = true;
                }
            });
        }
        start[n] = static_cast<std::uint32_t>(held.size());
        std::vector<bool> reached(n, false);
        std::vector<std::uint32_t> work;
        for (std::size_t i = 0; i < n; ++i)
            if (slots[i].object && first[i] == i && slots[i].object->retainCount() > holds[i]) {
                reached[i] = true;
                work.push_back(static_cast<std::uint32_t>(i));
            }
        while (!work.empty()) {
            const std::uint32_t i = work.back();
            work.pop_back();
            for (std::uint32_t k = start[i]; k < start[i + 1]; ++k)
                if (!reached[held[k]]) {
                    reached[held[k]] = true;
                    work.push_back(held[k]);
                }
        }
        for (std::size_t i = 0; i < n; ++i)
            if (heldByMade[i] && !reached[i]) letGoOfHoldings(*slots[i].object);  // the rest goes with the slots
    }

    // The strong fields of each class met, its superclasses' included.
    std::unordered_map<const Class*, std::vector<const Field*>> strongFields;

    const std::vector<const Field*>& strongFieldsOf(const Class& cls) {
        auto [found, added] = strongFields.try_emplace(&cls);
        if (added)
            for (const Class* c = &cls; c; c = c->superclass())
                for (const Field& f : c->fields())
                    if (f.ownership == Ownership::Strong) found->second.push_back(&f);
        return found->second;
    }

    // Calls `visit` with every object `o` holds that can be a made one: a collection's members (a
    // dictionary's keys and values) or the values of its strong fields (a copied field holds text).
    template <class Visit>
    void forEachHeld(const Object& o, Visit&& visit) {
        const Class& cls = o.objClass();
        if (isCollection(cls)) {
            if (auto* list = as<Array>(&o)) {
                for (const Ref<Object>& member : *list) visit(member.get());
            } else if (auto* set = as<Set>(&o)) {
                for (const Ref<Object>& member : *set) visit(member.get());
            } else if (auto* d = as<Dictionary>(&o)) {
                for (const auto& [key, value] : *d) {
                    visit(key.get());
                    visit(value.get());
                }
            }
        } else if (!isNativeClass(cls)) {
            for (const Field* f : strongFieldsOf(cls)) {
                try {
                    visit(f->get(o).get());
                } catch (const Failure&) {
                }
            }
        }
    }

    static void letGoOfHoldings(Object& o) {
        if (auto* a = as<MutableArray>(&o)) a->removeAllObjects();
        else if (auto* set = as<Set>(&o)) set->removeAllObjects();
        else if (auto* d = as<MutableDictionary>(&o)) d->removeAllObjects();
        else if (!isNativeClass(o.objClass()))
            for (const Class* c = &o.objClass(); c; c = c->superclass())
                for (const Field& f : c->fields())
                    if (f.isObject()) {
                        try {
                            f.set(o, nullptr);
                        } catch (const Failure&) {
                        }
                    }
    }

    static bool isNativeClass(const Class& cls) {
        return isCollection(cls) || &cls == &Null::staticClass() || &cls == &Date::staticClass() ||
               &cls == &Data::staticClass() || &cls == &Color::staticClass();
    }

    // An object of a runtime class the archive codes with its own keys.
    Ref<Object> nativeContents(const Class& cls, Slot& slot) {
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
        reject(format("%s: %s is no class the archive codes with its own keys", where(), cls.name()));
    }

    // An object that codes itself.
    Ref<Object> codedContents(const Class& cls, Slot& slot) {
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

Ref<Object> KeyedUnarchiver::unarchive(const std::string& data, const ClassRegistry& registry, std::string* error,
                                       const Class* rootClass) {
    std::string why;
    KeyedUnarchiver u(std::make_unique<State>(registry));
    try {
        u.s_->parse(data, data.capacity() - data.size());
        if (!u.containsValueForKey("rootObject")) reject("the archive holds no root object");
        Ref<Object> root = u.decodeObject("rootObject");
        if (rootClass && !(root && root->isKindOf(*rootClass)))
            reject(format("the archive holds %s, not a %s", root ? root->objClass().name() : std::string("nothing"),
                          rootClass->name()));
        u.s_->releaseUnheld();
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

}  // namespace pf

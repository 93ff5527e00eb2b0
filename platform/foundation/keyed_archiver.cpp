#include "platform/foundation/keyed_archiver.h"

#include <simdjson.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/detail/conversions/to_chars.hpp>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/foundation/archive_format.h"
#include "platform/runtime/runtime.h"

namespace pf {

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

constexpr char kHexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, const std::string& bytes) {
    out.reserve(out.size() + bytes.size() * 2 + 2);
    for (unsigned char c : bytes) {
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 15];
    }
}

template <class Integer>
void appendInteger(std::string& out, Integer n) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, n).ptr);
}

// A double as JSON text: the shortest digits that read back as the same double, "1.0" for one
// (nlohmann-json's number form, which archives have always used). `d` is finite.
void appendDouble(std::string& out, double d) {
    char text[64];
    out.append(text, nlohmann::detail::to_chars(text, text + sizeof text, d));
}

// A float as the double whose text is the float's shortest text. A whole float below 2^24 is
// that whole number, so its text is its digits and ".0" without the round trip through text;
// the text of other floats, which repeat in a game (scales, weights, angles), is kept for the
// last float met of each of a few hundred kinds.
class FloatWriter {
public:
    void append(std::string& out, float f) {
        constexpr float kExactWholes = 16777216.0f;
        if (f == std::trunc(f) && std::fabs(f) < kExactWholes && f != 0) {
            appendInteger(out, static_cast<long>(f));
            out += ".0";
            return;
        }
        const auto bits = std::bit_cast<std::uint32_t>(f);
        Known& known = known_[(bits * 2654435761u) >> 24];
        if (known.length == 0 || known.bits != bits) {
            char* end = nlohmann::detail::to_chars(known.text, known.text + sizeof known.text, readableFloat(f));
            known.bits = bits;
            known.length = static_cast<unsigned char>(end - known.text);
        }
        out.append(known.text, known.length);
    }

private:
    struct Known {
        std::uint32_t bits = 0;
        unsigned char length = 0;  // none yet
        char text[64];
    };
    std::array<Known, 256> known_{};
};

// The JSON escapes: quote, backslash, the named control characters; others below 0x20 as \u00xx.
const char* escapeFor(unsigned char c) {
    switch (c) {
    case '"': return "\\\"";
    case '\\': return "\\\\";
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    default: return nullptr;
    }
}

// What each byte needs inside a JSON string: nothing, an escape, or a check of the UTF-8 it begins.
enum class ByteKind : unsigned char { Plain, Escaped, NotAscii };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (int c = 0; c < 256; ++c)
        kinds[c] = c >= 0x80 ? ByteKind::NotAscii
                   : (c < 0x20 || c == '"' || c == '\\') ? ByteKind::Escaped
                                                         : ByteKind::Plain;
    return kinds;
}();

// Appends `text` quoted and escaped; false, with nothing appended, when it is not UTF-8.
bool appendString(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out += '"';
    bool ascii = true;
    std::size_t run = 0;  // start of the bytes not yet copied
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const ByteKind kind = kByteKinds[c];
        if (kind == ByteKind::Plain) continue;
        if (kind == ByteKind::NotAscii) {
            ascii = false;
            continue;
        }
        out.append(text.data() + run, i - run);
        run = i + 1;
        if (const char* escape = escapeFor(c)) {
            out += escape;
        } else {
            const char code[] = {'\\', 'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 15]};
            out.append(code, sizeof code);
        }
    }
    if (!ascii && !simdjson::validate_utf8(text)) {
        out.resize(start);
        return false;
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
    return true;
}

// The start of an object whose first key is `key`: {"<key>":
std::string opening(std::string_view key) { return "{\"" + std::string(key) + "\":"; }
const std::string kRefOpening = opening(kRefKey);
const std::string kDoubleOpening = opening(kDoubleKey);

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

// The archive is written as text straight away: each object's keys go into the text as they are
// coded, one object per line, so a changed object shows as one changed line.
struct KeyedArchiver::State {
    // Where a key and its value stand in the text of the object being written.
    struct Written {
        std::size_t keyBegin, keyEnd, valueEnd;  // the quoted key; its value runs from keyEnd + 1
    };

    ArchiverDelegate* delegate;
    std::string top = "{";  // the keys coded at the top level
    std::string text;       // the objects written so far
    std::string* out = &top;
    std::vector<Written> written;     // the keys of the object being written
    std::vector<Written> topWritten;  // those of the top level
    std::vector<Ref<Object>> objects;  // the table; holding them keeps their addresses unique
    std::size_t nextToCode = 0;
    AddressIndex indexOf;  // table objects and the originals they replace
    std::vector<Ref<Object>> replacedOriginals;  // keeps those originals' addresses unique
    bool plainEntriesReplaced = false;  // whether a number or text is among those originals
    // What writing an object of a class needs, found once for each class.
    struct ClassEntry {
        std::string opening;  // {"$class":"<name>"
        bool native;          // a runtime class the archive codes with its own keys
    };
    std::unordered_map<const Class*, ClassEntry> classEntries;
    FloatWriter floatWriter;
    std::size_t coding = SIZE_MAX;  // index of the object being coded; SIZE_MAX at the top level
    bool finished = false;

    // Where coding is, for messages.
    std::string where() const {
        if (coding == SIZE_MAX) return "the top level";
        return format("%s (object %d)", objects[coding]->objClass().name(), coding);
    }

    const ClassEntry& classEntry(const Class& c) {
        auto [it, added] = classEntries.try_emplace(&c);
        if (added) {
            it->second = {opening(kClassKey), isNativeClass(c)};
            if (!appendString(it->second.opening, c.name())) ZU_FAIL("the class name %s is not UTF-8", c.name());
        }
        return it->second;
    }

    void string(std::string_view s, const std::string& key) {
        if (!appendString(*out, s)) ZU_FAIL("%s: the text under key %s is not UTF-8 and cannot be archived", where(), key);
    }

    void ref(std::size_t index) {
        *out += kRefOpening;
        appendInteger(*out, index);
        *out += '}';
    }

    void real(double d, const std::string& key) {
        ZU_ASSERT(std::isfinite(d), "%s: the number %g under key %s cannot be archived", where(), d, key);
        appendDouble(*out, d);
    }

    void floatValue(float f, const std::string& key) {
        ZU_ASSERT(std::isfinite(f), "%s: the number %g under key %s cannot be archived", where(), f, key);
        floatWriter.append(*out, f);
    }

    void floats(std::initializer_list<float> values, const std::string& key) {
        *out += '[';
        for (const float* f = values.begin(); f != values.end(); ++f) {
            if (f != values.begin()) *out += ',';
            floatValue(*f, key);
        }
        *out += ']';
    }

    // The delegate is asked once for each object that goes into the table: its answer is recorded
    // for the object. Numbers and strings have no identity in the archive and are asked each time.
    void entry(const Object* o, const std::string& key) {
        if (!o) {
            *out += "null";
            return;
        }
        // Only a number or text the delegate replaced by a table object can be in the index.
        if (plainEntriesReplaced || !isPlain(*o))
            if (auto found = indexOf.find(o)) return ref(*found);
        Ref<Object> r = delegate ? delegate->willEncodeObject(const_cast<Object*>(o)) : Ref<Object>(const_cast<Object*>(o));
        if (!r) {
            *out += "null";
            return;
        }
        // Both classes are final, so comparing classes is enough (and cheaper than a cast).
        if (&r->objClass() == &Number::staticClass()) return number(static_cast<const Number&>(*r), key);
        if (&r->objClass() == &String::staticClass()) return string(static_cast<const String&>(*r).str(), key);
        if (r.get() == o) return ref(add(r, key));  // not stored yet, as looked up above
        // A replacement only this call holds (a wrapper the delegate just made) is in no table and
        // can be met nowhere else: it needs no place in the index.
        std::size_t index = r->retainCount() == 1 ? addUnshared(r, key) : indexFor(r, key);
        replacedOriginals.emplace_back(const_cast<Object*>(o));
        indexOf.insert(o, index);
        plainEntriesReplaced = plainEntriesReplaced || isPlain(*o);
        ref(index);
    }

    // Numbers and strings are entries of their own, not table objects.
    static bool isPlain(const Object& o) {
        return &o.objClass() == &Number::staticClass() || &o.objClass() == &String::staticClass();
    }

    void number(const Number& n, const std::string& key) {
        switch (n.kind()) {
        case Number::Kind::Bool: *out += n.boolValue() ? "true" : "false"; return;
        case Number::Kind::Int: appendInteger(*out, n.longValue()); return;
        case Number::Kind::Float: floatValue(n.floatValue(), key); return;
        case Number::Kind::Double:
            *out += kDoubleOpening;
            real(n.doubleValue(), key);
            *out += '}';
            return;
        }
        *out += "null";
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
        if (!o->supportsCoding() && !isNativeClass(o->objClass())) {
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

    // Writes the key and then, through `value`, its value. A key coded again keeps its place and
    // takes the new value.
    template <class WriteValue>
    void put(const std::string& key, WriteValue&& value) {
        ZU_ASSERT(!finished, "a keyed archiver cannot code %s after finishing", key);
        ZU_ASSERT(key.empty() || key[0] != '$', "%s: the key %s is reserved for the archive", where(), key);
        std::string& o = *out;
        std::vector<Written>& keys = out == &top ? topWritten : written;
        const std::size_t mark = o.size();
        if (o.back() != '{') o += ',';
        const std::size_t keyBegin = o.size();
        string(key, key);
        const std::size_t keyEnd = o.size();
        o += ':';
        value();
        const std::string_view quoted(o.data() + keyBegin, keyEnd - keyBegin);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            Written& w = keys[i];
            if (std::string_view(o.data() + w.keyBegin, w.keyEnd - w.keyBegin) != quoted) continue;
            std::string newValue = o.substr(keyEnd + 1);
            o.resize(mark);
            const std::size_t oldLength = w.valueEnd - w.keyEnd - 1;
            o.replace(w.keyEnd + 1, oldLength, newValue);
            const std::ptrdiff_t shift = static_cast<std::ptrdiff_t>(newValue.size()) - static_cast<std::ptrdiff_t>(oldLength);
            w.valueEnd += shift;
            for (std::size_t j = i + 1; j < keys.size(); ++j) {
                keys[j].keyBegin += shift;
                keys[j].keyEnd += shift;
                keys[j].valueEnd += shift;
            }
            return;
        }
        keys.push_back({keyBegin, keyEnd, o.size()});
    }

    // A native key of a runtime class: written once, so never coded again.
    void nativeKey(const char* key) {
        *out += ",\"";
        *out += key;
        *out += "\":";
    }

    void codeContents(const Object& o, bool native, Coder& coder) {
        if (!native) {
            o.encodeWithCoder(coder);
        } else if (auto* a = as<Array>(&o)) {
            items(*a, "items");
        } else if (auto* s = as<Set>(&o)) {
            items(*s, "items");
        } else if (auto* d = as<Dictionary>(&o)) {
            nativeKey("entries");
            *out += '[';
            bool first = true;
            for (const auto& [k, v] : *d) {
                *out += first ? "[" : ",[";
                first = false;
                entry(k, "entries");
                *out += ',';
                entry(v, "entries");
                *out += ']';
            }
            *out += ']';
        } else if (auto* date = as<Date>(&o)) {
            nativeKey("time");
            real(date->timeIntervalSince1970(), "time");
        } else if (auto* data = as<Data>(&o)) {
            nativeKey("hex");
            *out += '"';
            appendHex(*out, data->bytes());
            *out += '"';
        } else if (auto* color = as<Color>(&o)) {
            nativeKey("rgba");
            floats({color->red(), color->green(), color->blue(), color->alpha()}, "rgba");
        }
    }

    template <class Collection>
    void items(const Collection& collection, const char* key) {
        nativeKey(key);
        *out += '[';
        bool first = true;
        for (const auto& item : collection) {
            if (!first) *out += ',';
            first = false;
            entry(item, key);
        }
        *out += ']';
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
    State& s = *s_;
    s.top += '}';
    // The header as it has always been written, then each object in turn; objects met while
    // coding others join the end of the table.
    s.text.reserve(64 * s.objects.size() + 256);
    s.text += "{\"";
    s.text += kFormatKey;
    s.text += "\":\"";
    s.text += kFormatName;
    s.text += "\",\"";
    s.text += kVersionKey;
    s.text += "\":";
    s.text += std::to_string(kVersion);
    s.text += ",\n\"";
    s.text += kTopKey;
    s.text += "\": ";
    s.text += s.top;
    s.text += ",\n\"";
    s.text += kObjectsKey;
    s.text += "\": [";
    s.out = &s.text;
    while (s.nextToCode < s.objects.size()) {
        std::size_t i = s.nextToCode++;
        const Object& o = *s.objects[i];
        s.coding = i;
        const State::ClassEntry& entry = s.classEntry(o.objClass());
        s.text += i ? ",\n" : "\n";
        s.text += entry.opening;
        s.written.clear();
        s.codeContents(o, entry.native, *this);
        s.text += '}';
    }
    s.finished = true;
    s.text += "\n]}\n";
    return std::move(s.text);
}

void KeyedArchiver::encodeObject(const Object* o, const std::string& key) {
    s_->put(key, [&] { s_->entry(o, key); });
}
void KeyedArchiver::encodeBool(bool v, const std::string& key) {
    s_->put(key, [&] { *s_->out += v ? "true" : "false"; });
}
void KeyedArchiver::encodeInt(long long v, const std::string& key) {
    s_->put(key, [&] { appendInteger(*s_->out, v); });
}
void KeyedArchiver::encodeFloat(float v, const std::string& key) {
    s_->put(key, [&] { s_->floatValue(v, key); });
}
void KeyedArchiver::encodeDouble(double v, const std::string& key) {
    s_->put(key, [&] { s_->real(v, key); });
}
void KeyedArchiver::encodePoint(Point p, const std::string& key) {
    s_->put(key, [&] { s_->floats({p.x, p.y}, key); });
}
void KeyedArchiver::encodeSize(Size sz, const std::string& key) {
    s_->put(key, [&] { s_->floats({sz.width, sz.height}, key); });
}
void KeyedArchiver::encodeRect(Rect r, const std::string& key) {
    s_->put(key, [&] { s_->floats({r.origin.x, r.origin.y, r.size.width, r.size.height}, key); });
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

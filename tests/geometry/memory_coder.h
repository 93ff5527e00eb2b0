/*
 * Keeps encoded values in a public map that a test can edit between encoding and decoding.
 * Integers and booleans share one kind of entry and points have another; the other kinds throw as
 * soon as they are used. The test switches direction itself by setting decoding, and the same
 * object then serves both halves of a round trip.
 */
#pragma once
// A keyed coder over a plain map, for coding tests that need to write or spoil single keys.

#include <map>
#include <string>
#include <variant>

#include "platform/runtime/coder.h"

class MemoryCoder : public pf::Coder {
public:
    using Entry = std::variant<long long, pf::Point>;
    std::map<std::string, Entry> entries;
    bool decoding = false;

    bool isDecoding() const override { return decoding; }
    void encodeObject(const pf::Object*, const std::string& key) override { unsupported(key); }
    // Stored as 0 or 1 among the integers, which is why decodeBool can go through decodeInt.
    void encodeBool(bool v, const std::string& key) override { entries[key] = static_cast<long long>(v); }
    void encodeInt(long long v, const std::string& key) override { entries[key] = v; }
    void encodeFloat(float, const std::string& key) override { unsupported(key); }
    void encodeDouble(double, const std::string& key) override { unsupported(key); }
    void encodePoint(pf::Point p, const std::string& key) override { entries[key] = p; }
    void encodeSize(pf::Size, const std::string& key) override { unsupported(key); }
    void encodeRect(pf::Rect, const std::string& key) override { unsupported(key); }

    // Tells only that the key exists, not which kind of value it holds.
    bool containsValueForKey(const std::string& key) const override { return entries.count(key) != 0; }
    pf::Ref<pf::Object> decodeObject(const std::string& key) override { unsupported(key); }
    bool decodeBool(const std::string& key) override { return decodeInt(key) != 0; }
    long long decodeInt(const std::string& key) override { return get<long long>(key); }
    float decodeFloat(const std::string& key) override { unsupported(key); }
    double decodeDouble(const std::string& key) override { unsupported(key); }
    pf::Point decodePoint(const std::string& key) override { return get<pf::Point>(key); }
    pf::Size decodeSize(const std::string& key) override { unsupported(key); }
    pf::Rect decodeRect(const std::string& key) override { unsupported(key); }

private:
    template <class T>
    T get(const std::string& key) const {
        auto it = entries.find(key);
        // A missing key or one of the other kind gives a default value without any error, so a
        // decoder that must notice a gap has to ask containsValueForKey.
        if (it == entries.end() || !std::holds_alternative<T>(it->second)) return T{};
        return std::get<T>(it->second);
    }
    // Being noreturn lets the overrides that must return a value consist of this call alone.
    [[noreturn]] static void unsupported(const std::string& key) {
        throw std::logic_error("MemoryCoder has no such kind of value for " + key);
    }
};

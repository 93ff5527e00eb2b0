/*
 * Declares two coders behind the one pf::Coder interface: one turns an object tree into a string,
 * the other turns such a string back into objects. Code that is handed a pf::Coder can ask
 * isDecoding() which way it goes, so both classes override the encoding and the decoding half.
 * Each keeps its working data in a private State of its own, and the header shows nothing of it.
 */
#pragma once
// The keyed archiver and unarchiver as they were before the archiver wrote the archive's text
// directly, kept to time the current ones against and to check that they answer alike. Same
// format, same interface as pf's.

#include <memory>
#include <string>

#include "platform/foundation/keyed_archiver.h"

namespace earlier {

// There are two ways to use it: archivedData() goes from a root object to the finished text in one
// call, while an archiver made by hand takes encode calls by key and then finishEncoding().
class KeyedArchiver final : public pf::Coder {
public:
    explicit KeyedArchiver(pf::ArchiverDelegate* delegate = nullptr);
    // Has to be defined where State is complete, since the unique_ptr cannot delete a type that is
    // only declared.
    ~KeyedArchiver() override;

    static std::string archivedData(pf::Object* root, pf::ArchiverDelegate* delegate);
    std::string finishEncoding();

    bool isDecoding() const override { return false; }
    void encodeObject(const pf::Object* o, const std::string& key) override;
    void encodeBool(bool v, const std::string& key) override;
    void encodeInt(long long v, const std::string& key) override;
    void encodeFloat(float v, const std::string& key) override;
    void encodeDouble(double v, const std::string& key) override;
    void encodePoint(pf::Point p, const std::string& key) override;
    void encodeSize(pf::Size s, const std::string& key) override;
    void encodeRect(pf::Rect r, const std::string& key) override;

    bool containsValueForKey(const std::string& key) const override;
    pf::Ref<pf::Object> decodeObject(const std::string& key) override;
    bool decodeBool(const std::string& key) override;
    long long decodeInt(const std::string& key) override;
    float decodeFloat(const std::string& key) override;
    double decodeDouble(const std::string& key) override;
    pf::Point decodePoint(const std::string& key) override;
    pf::Size decodeSize(const std::string& key) override;
    pf::Rect decodeRect(const std::string& key) override;

private:
    struct State;
    // The unique_ptr rules out copying, and the declared destructor keeps moves from being
    // generated, so an archiver stays where it was made.
    std::unique_ptr<State> s_;
};

class KeyedUnarchiver final : public pf::Coder {
public:
    // The constructor is private, so callers start here and receive the decoded root, not the
    // coder. The registry comes in as const: decoding can look classes up in it but not add to it.
    static pf::Ref<pf::Object> unarchive(const std::string& data, const pf::ClassRegistry& registry,
                                         std::string* error);
    ~KeyedUnarchiver() override;

    bool isDecoding() const override { return true; }
    bool containsValueForKey(const std::string& key) const override;
    pf::Ref<pf::Object> decodeObject(const std::string& key) override;
    bool decodeBool(const std::string& key) override;
    long long decodeInt(const std::string& key) override;
    float decodeFloat(const std::string& key) override;
    double decodeDouble(const std::string& key) override;
    pf::Point decodePoint(const std::string& key) override;
    pf::Size decodeSize(const std::string& key) override;
    pf::Rect decodeRect(const std::string& key) override;

    void encodeObject(const pf::Object* o, const std::string& key) override;
    void encodeBool(bool v, const std::string& key) override;
    void encodeInt(long long v, const std::string& key) override;
    void encodeFloat(float v, const std::string& key) override;
    void encodeDouble(double v, const std::string& key) override;
    void encodePoint(pf::Point p, const std::string& key) override;
    void encodeSize(pf::Size s, const std::string& key) override;
    void encodeRect(pf::Rect r, const std::string& key) override;

private:
    struct State;
    explicit KeyedUnarchiver(std::unique_ptr<State> s);
    std::unique_ptr<State> s_;
};

}  // namespace earlier

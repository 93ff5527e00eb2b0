#pragma once
// Keyed archives of object graphs, as JSON text.
//
//   {
//    "$archiver": "pf.KeyedArchiver", "$version": 1,
//    "top": {"rootObject": {"$ref": 0}},
//    "objects": [
//     {"$class": "ZuThing", "name": "door", "count": 3, "scale": 0.5, "time": {"$double": 12.5},
//      "point": {"$ref": 1}, "parent": null},
//     {"$class": "ZuEncodedCGPoint", "value": [10.0, 20.5]},
//     ...
//    ]
//   }
//
// "top" holds the keys coded at the top level; "objects" holds every object once, in the order
// it was first met, with its class name and its own keys in coding order. An entry is one of:
//   null                 no object
//   true / false         a boolean (decodeObject answers a boolean number)
//   12                   an integer
//   1.5                  a number of kind float (decodeDouble reads all its digits)
//   "text"               a string
//   {"$double": 1.5}     a number of kind double
//   {"$ref": n}          the object at index n of "objects"
//   [x, y] / [w, h] / [x, y, w, h]   a point, size or rectangle from encodePoint/Size/Rect
// Objects of the runtime's collection and value classes hold native keys:
//   Array, MutableArray, Set: "items": [entry, ...]
//   Dictionary, MutableDictionary: "entries": [[key entry, value entry], ...] in dictionary order
//   Null: nothing; Date: "time" (seconds since 1970); Data: "hex"; Color: "rgba": [r, g, b, a]
// Any other object codes itself (encodeWithCoder / initWithCoder). Geometry values (Value) are
// not codable: an archiver delegate replaces them (the engine's turns them into wrapper objects).
//
// Identity is kept: an object reached along several references, cycles included, is stored once
// and decodes as one object. A cycle through an immutable Array or Dictionary cannot be rebuilt
// (its elements exist before it) and is reported as a decoding error.

#include <memory>
#include <string>

#include "platform/runtime/class.h"
#include "platform/runtime/coder.h"

namespace pf {

class ArchiverDelegate {
public:
    virtual ~ArchiverDelegate() = default;
    // The object to store in place of `object` (the object itself to keep it), asked before it is
    // stored. Asked once for an object that goes into the object table (later references store the
    // same answer); numbers and strings, stored as plain entries, are asked each time they are met.
    virtual Ref<Object> willEncodeObject(Object* object) = 0;
};

class KeyedArchiver final : public Coder {
public:
    explicit KeyedArchiver(ArchiverDelegate* delegate = nullptr);
    ~KeyedArchiver() override;

    // The archive of `root` under "rootObject". An object that cannot be coded is a Failure.
    static std::string archivedData(Object* root, ArchiverDelegate* delegate);

    // Codes every object met so far and answers the archive; the archiver is spent afterwards.
    std::string finishEncoding();

    bool isDecoding() const override { return false; }
    void encodeObject(const Object* o, const std::string& key) override;
    void encodeBool(bool v, const std::string& key) override;
    void encodeInt(long long v, const std::string& key) override;
    void encodeFloat(float v, const std::string& key) override;
    void encodeDouble(double v, const std::string& key) override;
    void encodePoint(Point p, const std::string& key) override;
    void encodeSize(Size s, const std::string& key) override;
    void encodeRect(Rect r, const std::string& key) override;

    // Decoding operations fail: this coder only encodes.
    bool containsValueForKey(const std::string& key) const override;
    Ref<Object> decodeObject(const std::string& key) override;
    bool decodeBool(const std::string& key) override;
    long long decodeInt(const std::string& key) override;
    float decodeFloat(const std::string& key) override;
    double decodeDouble(const std::string& key) override;
    Point decodePoint(const std::string& key) override;
    Size decodeSize(const std::string& key) override;
    Rect decodeRect(const std::string& key) override;

private:
    struct State;
    std::unique_ptr<State> s_;
};

class KeyedUnarchiver final : public Coder {
public:
    // The object under "rootObject". Archives are outside input: only classes registered as
    // codable are created, and anything malformed, truncated or of the wrong type answers none
    // with the reason in `error` (when given); so does a root that is not of `rootClass`, when
    // given. Whatever a refused archive made is freed, rings of objects included.
    static Ref<Object> unarchive(const std::string& data, const ClassRegistry& registry, std::string* error,
                                 const Class* rootClass = nullptr);

    ~KeyedUnarchiver() override;

    // A missing key decodes as zero, no object or a zero struct; an entry of the wrong kind
    // ends the decoding with an error.
    bool isDecoding() const override { return true; }
    bool containsValueForKey(const std::string& key) const override;
    Ref<Object> decodeObject(const std::string& key) override;
    bool decodeBool(const std::string& key) override;
    long long decodeInt(const std::string& key) override;
    float decodeFloat(const std::string& key) override;
    double decodeDouble(const std::string& key) override;
    Point decodePoint(const std::string& key) override;
    Size decodeSize(const std::string& key) override;
    Rect decodeRect(const std::string& key) override;

    // Encoding operations fail: this coder only decodes.
    void encodeObject(const Object* o, const std::string& key) override;
    void encodeBool(bool v, const std::string& key) override;
    void encodeInt(long long v, const std::string& key) override;
    void encodeFloat(float v, const std::string& key) override;
    void encodeDouble(double v, const std::string& key) override;
    void encodePoint(Point p, const std::string& key) override;
    void encodeSize(Size s, const std::string& key) override;
    void encodeRect(Rect r, const std::string& key) override;

private:
    struct State;
    explicit KeyedUnarchiver(std::unique_ptr<State> s);
    std::unique_ptr<State> s_;
};

}  // namespace pf

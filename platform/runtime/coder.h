/*
 * Declares an abstract interface in which each value kind has an encode call and a decode call
 * that meet at the same string key. Values are found by key rather than by position, and
 * isDecoding tells which direction a coder runs.
 */
#pragma once
// The keyed coder that objects encode into and decode from. A missing key decodes as zero,
// no object, or a zero struct.

#include <string>

#include "platform/graphics/geometry.h"
#include "platform/runtime/object.h"

namespace pf {

class Coder {
public:
    virtual ~Coder() = default;
    virtual bool isDecoding() const = 0;

    virtual void encodeObject(const Object* o, const std::string& key) = 0;
    virtual void encodeBool(bool v, const std::string& key) = 0;
    // Integers of every width travel as long long, so a caller with a narrower field has to narrow
    // the result of decodeInt itself.
    virtual void encodeInt(long long v, const std::string& key) = 0;
    virtual void encodeFloat(float v, const std::string& key) = 0;
    virtual void encodeDouble(double v, const std::string& key) = 0;
    virtual void encodePoint(Point p, const std::string& key) = 0;
    virtual void encodeSize(Size s, const std::string& key) = 0;
    virtual void encodeRect(Rect r, const std::string& key) = 0;

    // Tells a stored zero from an absent key, which the decode calls alone cannot do.
    virtual bool containsValueForKey(const std::string& key) const = 0;
    virtual Ref<Object> decodeObject(const std::string& key) = 0;
    virtual bool decodeBool(const std::string& key) = 0;
    virtual long long decodeInt(const std::string& key) = 0;
    virtual float decodeFloat(const std::string& key) = 0;
    virtual double decodeDouble(const std::string& key) = 0;
    virtual Point decodePoint(const std::string& key) = 0;
    virtual Size decodeSize(const std::string& key) = 0;
    virtual Rect decodeRect(const std::string& key) = 0;
};

}  // namespace pf

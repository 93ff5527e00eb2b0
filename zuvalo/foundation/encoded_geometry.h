/*
 * Carries one geometry value per wrapper through an archive. On the way out the initialiser fills
 * value_ and encodeWithCoder writes it; on the way in initWithCoder reads it back and
 * awakeAfterUsingCoder gives a boxed pf::Value in the wrapper's place. The three classes differ
 * only in the geometry type and the coder calls that match it.
 */
#pragma once
// Codable stand-ins for point, rectangle and size values inside archives. The coder delegate puts
// one in place of each geometry value; decoded, each answers a plain value again
// (awakeAfterUsingCoder), so whoever decoded the entry receives the value.

#include "platform/runtime/runtime.h"

class ZuEncodedCGPoint final : public pf::Object {
    PF_OBJECT(ZuEncodedCGPoint, pf::Object)
public:
    ZuEncodedCGPoint() = default;
    void initWithCGPoint(pf::Point p) { value_ = p; }
    pf::Point value() const { return value_; }

    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override { coder.encodePoint(value_, "value"); }
    // Must use the key that encodeWithCoder writes. Renaming it on both sides would still leave
    // existing archives with the old key.
    void initWithCoder(pf::Coder& coder) override { value_ = coder.decodePoint("value"); }
    pf::Ref<pf::Object> awakeAfterUsingCoder(pf::Coder&) override { return pf::Value::withPoint(value_); }

private:
    pf::Point value_;
    static void describe(pf::ClassBuilder<ZuEncodedCGPoint>& c);
};

class ZuEncodedCGRect final : public pf::Object {
    PF_OBJECT(ZuEncodedCGRect, pf::Object)
public:
    ZuEncodedCGRect() = default;
    void initWithCGRect(pf::Rect r) { value_ = r; }
    pf::Rect value() const { return value_; }

    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override { coder.encodeRect(value_, "value"); }
    void initWithCoder(pf::Coder& coder) override { value_ = coder.decodeRect("value"); }
    // The plain value matters to ZuDiffCoding: its type check accepts only a pf::Value holding a
    // rectangle for a rectangle key, so a wrapper left in a delta would be skipped.
    pf::Ref<pf::Object> awakeAfterUsingCoder(pf::Coder&) override { return pf::Value::withRect(value_); }

private:
    pf::Rect value_;
    static void describe(pf::ClassBuilder<ZuEncodedCGRect>& c);
};

class ZuEncodedCGSize final : public pf::Object {
    PF_OBJECT(ZuEncodedCGSize, pf::Object)
public:
    ZuEncodedCGSize() = default;
    void initWithCGSize(pf::Size s) { value_ = s; }
    pf::Size value() const { return value_; }

    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override { coder.encodeSize(value_, "value"); }
    void initWithCoder(pf::Coder& coder) override { value_ = coder.decodeSize("value"); }
    pf::Ref<pf::Object> awakeAfterUsingCoder(pf::Coder&) override { return pf::Value::withSize(value_); }

private:
    pf::Size value_;
    static void describe(pf::ClassBuilder<ZuEncodedCGSize>& c);
};

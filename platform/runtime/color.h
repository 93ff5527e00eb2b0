#pragma once
// RGBA colours (floats 0..1) and the table of named colours a program defines.

#include <string>

#include "platform/runtime/object.h"

namespace pf {

class Color final : public Object {
    PF_OBJECT(Color, Object)
public:
    Color() = default;
    static Ref<Color> rgba(float r, float g, float b, float a = 1);
    // Named colours: "black", "white", "clear", "red", ... and any a program adds.
    static Ref<Color> named(const std::string& name);  // none when unknown
    static void defineNamed(const std::string& name, float r, float g, float b, float a = 1);

    float red() const { return r_; }
    float green() const { return g_; }
    float blue() const { return b_; }
    float alpha() const { return a_; }
    Ref<Color> withAlpha(float a) const;

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;
    bool supportsCoding() const override { return true; }

private:
    float r_ = 0, g_ = 0, b_ = 0, a_ = 0;
};

}  // namespace pf

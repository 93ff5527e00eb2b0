/*
 * Keeps one of four geometry kinds in a std::variant, so exactly one is active at a time. Callers
 * build a value through a with... factory, ask the holds... tests which kind is active, and read
 * it with the matching getter. The instance methods declared here are const, so a value keeps its
 * contents once a factory has returned it.
 */
#pragma once
// Boxed geometry: a point, size, rectangle or 3D transform. Equal by type and members.

#include <variant>

#include "platform/graphics/geometry.h"
#include "platform/runtime/object.h"

namespace pf {

// Each code is a struct name followed by its field types, with f for a float; the rectangle nests
// the other two, giving four floats.
inline constexpr const char* kPointCode = "{CGPoint=ff}";
inline constexpr const char* kSizeCode = "{CGSize=ff}";
inline constexpr const char* kRectCode = "{CGRect={CGPoint=ff}{CGSize=ff}}";
inline constexpr const char* kTransformCode = "{CATransform3D=ffffffffffffffff}";

class Value final : public Object {
    PF_OBJECT(Value, Object)
public:
    Value() = default;
    static Ref<Value> withPoint(Point p);
    static Ref<Value> withSize(Size s);
    static Ref<Value> withRect(Rect r);
    static Ref<Value> withTransform(const Transform3D& t);

    const char* typeCode() const;
    bool holdsPoint() const { return std::holds_alternative<Point>(v_); }
    bool holdsSize() const { return std::holds_alternative<Size>(v_); }
    bool holdsRect() const { return std::holds_alternative<Rect>(v_); }
    bool holdsTransform() const { return std::holds_alternative<Transform3D>(v_); }
    // Each fails when the value holds another type.
    Point pointValue() const;
    Size sizeValue() const;
    Rect rectValue() const;
    Transform3D transformValue() const;

    std::string description() const override;
    bool isEqual(const Object* other) const override;
    std::size_t hash() const override;
    Ref<Object> copy() const override;

private:
    // Point comes first, so a default-constructed Value holds a Point.
    std::variant<Point, Size, Rect, Transform3D> v_;
    static void describe(ClassBuilder<Value>& c);
};

}  // namespace pf

/*
 * Boxes a point, size, rectangle or transform in one variant, v_. Each factory makes a default
 * object and then stores its geometry in it; each accessor asserts that the variant holds the kind
 * asked for, with no conversion between kinds. Equality and hash cover the kind held as well as
 * the numbers.
 */
#include "platform/runtime/value.h"

#include <cstring>
#include <functional>

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"

namespace pf {

PF_DEFINE_CLASS(Value)

void Value::describe(ClassBuilder<Value>& c) {
    c.op("CGPointValue", &Value::pointValue).op("CGSizeValue", &Value::sizeValue).op("CGRectValue", &Value::rectValue);
}

Ref<Value> Value::withPoint(Point p) {
    auto v = make<Value>();
    v->v_ = p;
    return v;
}
Ref<Value> Value::withSize(Size s) {
    auto v = make<Value>();
    v->v_ = s;
    return v;
}
Ref<Value> Value::withRect(Rect r) {
    auto v = make<Value>();
    v->v_ = r;
    return v;
}
Ref<Value> Value::withTransform(const Transform3D& t) {
    auto v = make<Value>();
    v->v_ = t;
    return v;
}

const char* Value::typeCode() const {
    // The case numbers follow the order of the alternatives in v_, so a change to that order has
    // to be matched here.
    switch (v_.index()) {
    case 0: return kPointCode;
    case 1: return kSizeCode;
    case 2: return kRectCode;
    default: return kTransformCode;
    }
}

Point Value::pointValue() const {
    ZU_ASSERT(holdsPoint(), "%@ holds no point", this);
    return std::get<Point>(v_);
}
Size Value::sizeValue() const {
    ZU_ASSERT(holdsSize(), "%@ holds no size", this);
    return std::get<Size>(v_);
}
Rect Value::rectValue() const {
    ZU_ASSERT(holdsRect(), "%@ holds no rectangle", this);
    return std::get<Rect>(v_);
}
Transform3D Value::transformValue() const {
    ZU_ASSERT(holdsTransform(), "%@ holds no transform", this);
    return std::get<Transform3D>(v_);
}

std::string Value::description() const {
    if (auto* p = std::get_if<Point>(&v_)) return format("{%g, %g}", p->x, p->y);
    if (auto* s = std::get_if<Size>(&v_)) return format("{%g, %g}", s->width, s->height);
    if (auto* r = std::get_if<Rect>(&v_))
        return format("{{%g, %g}, {%g, %g}}", r->origin.x, r->origin.y, r->size.width, r->size.height);
    const auto& t = std::get<Transform3D>(v_);
    return format("[%g %g %g %g; %g %g %g %g; %g %g %g %g; %g %g %g %g]", t.m11, t.m12, t.m13, t.m14,
                  t.m21, t.m22, t.m23, t.m24, t.m31, t.m32, t.m33, t.m34, t.m41, t.m42, t.m43, t.m44);
}

bool Value::isEqual(const Object* other) const {
    auto* v = as<Value>(other);
    // Comparing variants checks the kind first, so the point {1, 2} does not equal the size {1,
    // 2}.
    return v && v->v_ == v_;
}

std::size_t Value::hash() const {
    // Hash the member floats; equal values have equal members (and +0/-0 compare equal, so skip bits).
    std::size_t h = v_.index();
    std::visit([&](const auto& g) {
        // Reads each alternative as a packed run of floats, two for a point and sixteen for a
        // transform, so a type with other members or padding would not fit this loop. Adding 0.0f
        // turns -0 into +0, which gives both the same hash.
        const float* f = reinterpret_cast<const float*>(&g);
        for (std::size_t i = 0; i < sizeof(g) / sizeof(float); ++i) h = h * 31 + std::hash<float>()(f[i] + 0.0f);
    }, v_);
    return h;
}

Ref<Object> Value::copy() const { return Ref<Object>(const_cast<Value*>(this)); }

}  // namespace pf

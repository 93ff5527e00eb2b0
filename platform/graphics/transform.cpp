/*
 * Builds 4×4 transforms for row vectors, multiplies them, and reduces them to double-precision 2D
 * maps that can be applied and inverted. Rows 0 to 2 of a matrix hold scale and rotation, row 3
 * the translation. Named components take a longer way: the transform is decomposed into scale,
 * angles and translation, the name selects among those numbers, and a write composes the matrix
 * again in the order the decomposition assumes.
 */
#include "platform/graphics/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace pf {
namespace {

using Matrix = std::array<std::array<float, 4>, 4>;

// The memcpy conversions below treat a Transform3D as sixteen packed floats in row order; this
// checks the size only, so the member order must be kept as well.
static_assert(sizeof(Transform3D) == sizeof(Matrix));

Matrix rows(const Transform3D& t) {
    Matrix m;
    std::memcpy(&m, &t, sizeof m);
    return m;
}

Transform3D fromRows(const Matrix& m) {
    Transform3D t;
    std::memcpy(static_cast<void*>(&t), &m, sizeof t);
    return t;
}

struct Parts {
    float scale[3];
    float rotation[3];  // radians about x, then y, then z
    float translation[3];
};

Parts decompose(const Transform3D& t) {
    Matrix m = rows(t);
    Parts p{};
    for (int i = 0; i < 3; ++i) {
        p.translation[i] = m[3][i];
        // Scale is applied before rotation, so row i is a unit row of the rotation times factor i,
        // and its length is that factor: (0, 2, 0) gives 2.
        p.scale[i] = std::sqrt(m[i][0] * m[i][0] + m[i][1] * m[i][1] + m[i][2] * m[i][2]);
    }
    float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Lengths carry no sign. For a mirrored matrix all three factors turn negative, which leaves r
    // a proper rotation: makeScale(-1, 1, 1) reads as scale (-1, -1, -1) with a half turn about x.
    if (det < 0)
        for (float& s : p.scale) s = -s;
    float r[3][3] = {};
    // A zero factor leaves its row of r at zero instead of dividing by it; with x flattened, the y
    // and z angles then read as 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = p.scale[i] != 0 ? m[i][j] / p.scale[i] : 0;
    // r = Rx·Ry·Rz for row vectors: r[0][2] = -sin y, r[1][2] = sin x cos y, r[2][2] = cos x cos y.
    float sinY = std::clamp(-r[0][2], -1.0f, 1.0f);
    // Without the clamp, rounding could push the sine just past 1 and asin would give NaN.
    p.rotation[1] = std::asin(sinY);
    // Within about a quarter degree of ±90° about y, cos y is so small that both atan2 calls below
    // would work on little more than rounding noise.
    if (std::abs(sinY) < 0.99999f) {
        p.rotation[0] = std::atan2(r[1][2], r[2][2]);
        p.rotation[2] = std::atan2(r[0][1], r[0][0]);
    } else {  // gimbal lock: fold the z turn into x
        p.rotation[0] = std::atan2(-r[2][1], r[1][1]);
        p.rotation[2] = 0;
    }
    return p;
}

Transform3D compose(const Parts& p) {
    Transform3D t = makeScale(p.scale[0], p.scale[1], p.scale[2]);
    t = concat(t, makeRotation(p.rotation[0], 1, 0, 0));
    t = concat(t, makeRotation(p.rotation[1], 0, 1, 0));
    t = concat(t, makeRotation(p.rotation[2], 0, 0, 1));
    // Translation comes last, so the scale and the turns do not move it.
    return concat(t, makeTranslation(p.translation[0], p.translation[1], p.translation[2]));
}

// The component a name selects; `all` for "scale", whose three factors move together.
struct Component {
    float* value;
    bool all;
};

// The result points into p, which must outlive it. A bare "translation" selects nothing, since its
// empty rest names no axis.
std::optional<Component> select(Parts& p, std::string_view name) {
    auto axis = [](std::string_view rest) -> int {
        if (rest == ".x") return 0;
        if (rest == ".y") return 1;
        if (rest == ".z") return 2;
        return -1;
    };
    struct Group {
        std::string_view prefix;
        float* values;
    };
    for (Group g : {Group{"rotation", p.rotation}, Group{"scale", p.scale}, Group{"translation", p.translation}}) {
        if (!name.starts_with(g.prefix)) continue;
        std::string_view rest = name.substr(g.prefix.size());
        if (rest.empty() && g.values == p.rotation) return Component{&p.rotation[2], false};
        if (rest.empty() && g.values == p.scale) return Component{p.scale, true};
        int i = axis(rest);
        if (i >= 0) return Component{&g.values[i], false};
    }
    return std::nullopt;
}

}  // namespace

Transform3D makeTranslation(float tx, float ty, float tz) {
    Transform3D t;
    t.m41 = tx;
    t.m42 = ty;
    t.m43 = tz;
    return t;
}

Transform3D makeScale(float sx, float sy, float sz) {
    Transform3D t;
    t.m11 = sx;
    t.m22 = sy;
    t.m33 = sz;
    return t;
}

Transform3D makeRotation(float radians, float x, float y, float z) {
    float len = std::sqrt(x * x + y * y + z * z);
    if (len == 0 || !std::isfinite(len)) return Transform3D::identity();
    x /= len;
    y /= len;
    z /= len;
    float c = std::cos(radians), s = std::sin(radians), k = 1 - c;
    Transform3D t;
    // Rodrigues' formula laid out for row vectors: a quarter turn about z has c = 0 and s = 1, so
    // m12 = 1 and (1, 0) maps to (0, 1).
    t.m11 = x * x * k + c;
    t.m12 = x * y * k + z * s;
    t.m13 = x * z * k - y * s;
    t.m21 = x * y * k - z * s;
    t.m22 = y * y * k + c;
    t.m23 = y * z * k + x * s;
    t.m31 = x * z * k + y * s;
    t.m32 = y * z * k - x * s;
    t.m33 = z * z * k + c;
    return t;
}

Transform3D concat(const Transform3D& a, const Transform3D& b) {
    Matrix x = rows(a), y = rows(b), r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += x[i][k] * y[k][j];
            r[i][j] = sum;
        }
    return fromRows(r);
}

Affine2D affinePart(const Transform3D& t) { return {t.m11, t.m12, t.m21, t.m22, t.m41, t.m42}; }

// Both maps are 3×3 matrices with an implied last column (0, 0, 1). The offset of m passes through
// n: a move by 10 followed by a scale of 2 ends as 20.
Affine2D concat(const Affine2D& m, const Affine2D& n) {
    return {m.a * n.a + m.b * n.c,          m.a * n.b + m.b * n.d,          m.c * n.a + m.d * n.c,
            m.c * n.b + m.d * n.d,          m.tx * n.a + m.ty * n.c + n.tx, m.tx * n.b + m.ty * n.d + n.ty};
}

Point apply(const Affine2D& m, Point p) {
    return {static_cast<float>(m.a * p.x + m.c * p.y + m.tx), static_cast<float>(m.b * p.x + m.d * p.y + m.ty)};
}

std::optional<Affine2D> invert(const Affine2D& m) {
    double det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    Affine2D r{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
    // The offset is undone through the inverted linear part: x' = 2x + 10 gives a = 0.5 and tx =
    // -5.
    r.tx = -(m.tx * r.a + m.ty * r.c);
    r.ty = -(m.tx * r.b + m.ty * r.d);
    // A tiny determinant passes the zero test, yet dividing by it can still overflow to infinity.
    for (double v : {r.a, r.b, r.c, r.d, r.tx, r.ty})
        if (!std::isfinite(v)) return std::nullopt;
    return r;
}

std::optional<double> transformComponent(const Transform3D& t, std::string_view name) {
    Parts p = decompose(t);
    auto c = select(p, name);
    if (!c) return std::nullopt;
    if (c->all) return (c->value[0] + c->value[1] + c->value[2]) / 3.0;
    return *c->value;
}

bool setTransformComponent(Transform3D& t, std::string_view name, double value) {
    Parts p = decompose(t);
    auto c = select(p, name);
    if (!c) return false;
    // For "scale" all three factors take the value: (1, 2, 3) reads as 2, and writing 2 back makes
    // it (2, 2, 2).
    for (int i = 0; i < (c->all ? 3 : 1); ++i) c->value[i] = static_cast<float>(value);
    t = compose(p);
    return true;
}

}  // namespace pf

#pragma once
// Building and combining 3D transforms, their flat 2D part, and the named components that key
// paths such as "transform.rotation.x" read and write.

#include <optional>
#include <string_view>

#include "platform/graphics/geometry.h"

namespace pf {

Transform3D makeTranslation(float tx, float ty, float tz = 0);
Transform3D makeScale(float sx, float sy, float sz = 1);
// A rotation by `radians` about the axis (x, y, z); a zero axis gives the identity. About (0, 0, 1) a
// positive angle turns the picture clockwise on the y-down screen.
Transform3D makeRotation(float radians, float x, float y, float z);
// First a, then b: a point p maps to p·a·b.
Transform3D concat(const Transform3D& a, const Transform3D& b);

// The 2D affine map x' = a·x + c·y + tx, y' = b·x + d·y + ty, in double precision.
struct Affine2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const Affine2D&, const Affine2D&) = default;
};

// The part of a transform that acts on the z = 0 plane seen along z: depth and perspective dropped.
Affine2D affinePart(const Transform3D& t);
// First m, then n.
Affine2D concat(const Affine2D& m, const Affine2D& n);
Point apply(const Affine2D& m, Point p);
// None when the map collapses the plane onto a line or a point (or holds a non-finite number).
std::optional<Affine2D> invert(const Affine2D& m);

// Named components: "rotation.x", "rotation.y", "rotation.z" and "rotation" (= z) in radians;
// "scale.x", "scale.y", "scale.z" and "scale" (the mean of the three); "translation.x", ".y", ".z".
// Reading decomposes the transform into scale, rotation (x, then y, then z) and translation;
// writing replaces the one component and composes again, which drops skew and perspective.
std::optional<double> transformComponent(const Transform3D& t, std::string_view name);
// False for an unknown name; the transform is then unchanged.
bool setTransformComponent(Transform3D& t, std::string_view name, double value);

}  // namespace pf

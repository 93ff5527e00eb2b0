#pragma once
// The engine's angle convention: whole degrees counted counter-clockwise on the screen from the
// direction of growing x (0 right, 90 up towards smaller y, 180 left, 270 down), normalised to 0..359.

#include "platform/graphics/geometry.h"

inline constexpr double kZuPi = 3.141592653589793;

// radians × 180 / π in double, truncated towards zero, then normalised.
int ZuRadiansToDegrees(float radians);
// deg × π / 180 in double, rounded to float.
float ZuDegreesToRadians(float deg);
int ZuNormalizeAngleInDegrees(int angle);
// The direction from `from` to `to`; 0 for equal points.
int ZuGetAngleInDegrees(pf::Point from, pf::Point to);

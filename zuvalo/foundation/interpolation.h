#pragma once
// Linear interpolation over game time, without easing. The times are game seconds: the current
// time, the start time and the duration. A duration of exactly 0, or a current time at or past the
// end, gives the target; a current time before the start extrapolates beyond the start value.

#include "platform/graphics/geometry.h"

// (T − S) as an integer, times the fraction and plus S in double, truncated towards zero
// (saturated at the int range).
int ZuInterpolateInt(int start, int target, double currentTime, double startTime, double duration);
// (T − S) in float, times the fraction and plus S in double, rounded to float.
float ZuInterpolateCGFloat(float start, float target, double currentTime, double startTime, double duration);
double ZuInterpolateDouble(double start, double target, double currentTime, double startTime, double duration);
double ZuInterpolateTimeInterval(double start, double target, double currentTime, double startTime, double duration);
// Per coordinate: (T − S) in float, times the fraction rounded to float, plus S in float.
pf::Point ZuInterpolatePoint(pf::Point startPoint, pf::Point destinationPoint, double currentTime, double startTime,
                             double duration);

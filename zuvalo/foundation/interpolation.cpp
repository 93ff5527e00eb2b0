/*
 * Turns the time into a fraction of the duration and applies it to the span between start and
 * target. An empty fraction makes each function return the target itself, so the end value is
 * exact and free of rounding.
 */
#include "zuvalo/foundation/interpolation.h"

#include <climits>
#include <optional>

namespace {

// The fraction of the duration that has passed, or none when the target is reached.
std::optional<double> fraction(double currentTime, double startTime, double duration) {
    if (duration == 0) return std::nullopt;
    // Start 10, duration 4 and time 11 give 0.25. Time 9 gives -0.25, which takes 0 to 100 down to
    // -25.
    double percent = (currentTime - startTime) / duration;
    if (percent >= 1) return std::nullopt;
    return percent;
}

int truncatedToInt(double v) {
    // Converting a double outside the int range is undefined, so the ends are clamped first. A NaN
    // fails both tests and becomes 0.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return v == v ? static_cast<int>(v) : 0;
}

}  // namespace

int ZuInterpolateInt(int start, int target, double currentTime, double startTime, double duration) {
    auto percent = fraction(currentTime, startTime, duration);
    if (!percent) return target;
    long long span = static_cast<long long>(target) - start;  // no overflow for distant ends
    // Halfway from 0 to -7 is -3.5, which gives -3.
    return truncatedToInt(start + static_cast<double>(span) * *percent);
}

float ZuInterpolateCGFloat(float start, float target, double currentTime, double startTime, double duration) {
    auto percent = fraction(currentTime, startTime, duration);
    if (!percent) return target;
    float span = target - start;
    return static_cast<float>(start + span * *percent);
}

double ZuInterpolateDouble(double start, double target, double currentTime, double startTime, double duration) {
    auto percent = fraction(currentTime, startTime, duration);
    if (!percent) return target;
    return start + (target - start) * *percent;
}

double ZuInterpolateTimeInterval(double start, double target, double currentTime, double startTime, double duration) {
    return ZuInterpolateDouble(start, target, currentTime, startTime, duration);
}

pf::Point ZuInterpolatePoint(pf::Point startPoint, pf::Point destinationPoint, double currentTime, double startTime,
                             double duration) {
    auto percent = fraction(currentTime, startTime, duration);
    if (!percent) return destinationPoint;
    auto along = [&](float s, float t) {
        float span = t - s;
        // The product is rounded to float before the addition, unlike in ZuInterpolateCGFloat, so
        // the last digit can differ between the two.
        return s + static_cast<float>(span * *percent);
    };
    return {along(startPoint.x, destinationPoint.x), along(startPoint.y, destinationPoint.y)};
}

#include "zuvalo/foundation/angles.h"

#include <cmath>

int ZuRadiansToDegrees(float radians) {
    double degrees = static_cast<double>(radians) * 180 / kZuPi;
    if (!std::isfinite(degrees)) return 0;
    // Reducing before the conversion keeps huge angles defined; the remainder is the same.
    return ZuNormalizeAngleInDegrees(static_cast<int>(std::fmod(std::trunc(degrees), 360.0)));
}

float ZuDegreesToRadians(float deg) { return static_cast<float>(static_cast<double>(deg) * kZuPi / 180); }

int ZuNormalizeAngleInDegrees(int angle) {
    int r = angle % 360;  // the same as adding 360 while negative, without the loop
    return r < 0 ? r + 360 : r;
}

int ZuGetAngleInDegrees(pf::Point from, pf::Point to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    double degree = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180 / kZuPi;
    if (degree < 0) degree += 360;
    if (degree != 0) degree = 360 - degree;
    // A direction a hair below the x axis rounds to 360 in double; its truncation is 359.
    return degree >= 360 ? 359 : static_cast<int>(degree);
}

#pragma once
// View animations. Between begin and commit, a change of a view's frame or centre moves the view
// there linearly over the duration, from where it shows at the time of the change; its model
// values (and so hit tests) change at once. A change of size takes effect at once. Animations nest;
// an inner one starts with the duration of the one around it.

#include "platform/graphics/geometry.h"

namespace pf {

class Layer;

class ViewAnimation {
public:
    static void begin();
    // Fails when no animation is open.
    static void commit();
    // Seconds; 0.2 unless set, and zero or less moves at once. Fails outside an open animation.
    static void setDuration(double seconds);

    static bool isOpen();
    static double duration();

    // Called by views after they moved their layer: animates the layer's position from where it
    // showed before the change, when an animation is open and the position changed.
    static void animatePosition(Layer& layer, Point shownBefore);
};

// While one exists, layer changes show at once: layers make no implicit animations of them.
class ImplicitAnimationsOff {
public:
    ImplicitAnimationsOff();
    ~ImplicitAnimationsOff();
    ImplicitAnimationsOff(const ImplicitAnimationsOff&) = delete;
    ImplicitAnimationsOff& operator=(const ImplicitAnimationsOff&) = delete;
};

}  // namespace pf

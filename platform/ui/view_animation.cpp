/*
 * Keeps a stack with one duration for each open animation, and turns a change of position into an
 * explicit layer animation while the stack is not empty. The stack is static, so nested animations
 * in different callers share it and must be committed innermost first.
 */
#include "platform/ui/view_animation.h"

#include <vector>

#include "platform/layers/animation.h"
#include "platform/layers/layer.h"
#include "platform/layers/transaction.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/value.h"

namespace pf {
namespace {

constexpr double kDefaultDuration = 0.2;

std::vector<double>& open() {
    static std::vector<double> durations;
    return durations;
}

}  // namespace

// duration() is evaluated before the push, so it reads the surrounding animation, or the default
// when there is none.
void ViewAnimation::begin() { open().push_back(duration()); }

void ViewAnimation::commit() {
    ZU_ASSERT(!open().empty(), "view animations committed without a begin");
    open().pop_back();
}

void ViewAnimation::setDuration(double seconds) {
    ZU_ASSERT(!open().empty(), "no view animation is open to set a duration of %g s on", seconds);
    open().back() = seconds;
}

bool ViewAnimation::isOpen() { return !open().empty(); }

double ViewAnimation::duration() { return open().empty() ? kDefaultDuration : open().back(); }

void ViewAnimation::animatePosition(Layer& layer, Point shownBefore) {
    if (!isOpen() || duration() <= 0 || shownBefore == layer.position()) return;
    auto a = BasicAnimation::withKeyPath("position");
    // Only the start is given: the layer's model position is already the new one and serves as the
    // end.
    a->setFromValue(Value::withPoint(shownBefore));
    a->setDuration(duration());
    layer.addAnimation(a, "position");
}

ImplicitAnimationsOff::ImplicitAnimationsOff() {
    Transaction::begin();
    Transaction::setDisableActions(true);
}

ImplicitAnimationsOff::~ImplicitAnimationsOff() { Transaction::commit(); }

}  // namespace pf

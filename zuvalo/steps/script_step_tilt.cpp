/*
 * Drives the tilt of the player's context from tick to tick. Activation records the starting
 * angle, ticks apply interpolated angles until the target is reached, and commit and cleanup jump
 * straight to the target. The context is looked up again for each change, so a tilt without a
 * player context has no effect.
 */
#include "zuvalo/steps/script_step_tilt.h"

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/interpolation.h"
#include "zuvalo/steps/step_context.h"

PF_DEFINE_CLASS(ZuScriptStepTiltContext)

pf::Ref<pf::Object> ZuScriptStepTiltContext::copy() const {
    // fromAngle_ is not copied, because activate reads it afresh from the context.
    pf::Ref<pf::Object> copied = ZuTickingScriptStep::copy();
    auto* step = pf::as<ZuScriptStepTiltContext>(copied.get());
    step->duration_ = duration_;
    step->toAngle_ = toAngle_;
    return copied;
}

void ZuScriptStepTiltContext::activate() {
    ZuContext* context = zuStepPlayerContext(*this, "tiltDegrees");
    // The start is stored before the base activation, so it is ready for any tick that follows;
    // without a context it is 0.
    fromAngle_ = context ? context->tiltDegrees() : 0;
    ZuTickingScriptStep::activate();
}

void ZuScriptStepTiltContext::tick(double time) {
    ZuTickingScriptStep::tick(time);
    // The base tick may leave the step inactive, and then the view must not be moved.
    if (!isActive()) return;
    pf::Ref<ZuScriptStepTiltContext> keep(this);
    float angle = ZuInterpolateCGFloat(fromAngle_, toAngle_, time, activationTime(), duration_);
    tiltTo(angle);
    // The comparison is exact, so the interpolation has to return toAngle_ itself at the end for
    // the step to finish.
    if (angle == toAngle_) stepDidFinishNormally();
}

void ZuScriptStepTiltContext::commit() { tiltTo(toAngle_); }

void ZuScriptStepTiltContext::cleanup() {
    ZuTickingScriptStep::cleanup();
    tiltTo(toAngle_);
}

void ZuScriptStepTiltContext::tiltTo(float degrees) {
    if (ZuContext* context = zuStepPlayerContext(*this, "tiltTo:")) context->tiltTo(degrees);
}

void ZuScriptStepTiltContext::describe(pf::ClassBuilder<ZuScriptStepTiltContext>& c) {
    c.field("duration", &ZuScriptStepTiltContext::duration_)
        .field("toAngle", &ZuScriptStepTiltContext::toAngle_)
        .field("fromAngle", &ZuScriptStepTiltContext::fromAngle_)
        .op("duration", &ZuScriptStepTiltContext::duration)
        .op("setDuration:", &ZuScriptStepTiltContext::setDuration)
        .op("toAngle", &ZuScriptStepTiltContext::toAngle)
        .op("setToAngle:", &ZuScriptStepTiltContext::setToAngle)
        .op("fromAngle", &ZuScriptStepTiltContext::fromAngle)
        .op("setFromAngle:", &ZuScriptStepTiltContext::setFromAngle);
}

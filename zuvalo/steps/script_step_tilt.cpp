#include "zuvalo/steps/script_step_tilt.h"

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/interpolation.h"
#include "zuvalo/steps/step_context.h"

PF_DEFINE_CLASS(ZuScriptStepTiltContext)

pf::Ref<pf::Object> ZuScriptStepTiltContext::copy() const {
    pf::Ref<pf::Object> copied = ZuTickingScriptStep::copy();
    auto* step = pf::as<ZuScriptStepTiltContext>(copied.get());
    step->duration_ = duration_;
    step->toAngle_ = toAngle_;
    return copied;
}

void ZuScriptStepTiltContext::activate() {
    pf::Ref<pf::Object> answer = zuTellContext(*this, "tiltDegrees");
    auto* degrees = pf::as<pf::Number>(answer.get());
    fromAngle_ = degrees ? degrees->floatValue() : 0;
    ZuTickingScriptStep::activate();
}

void ZuScriptStepTiltContext::tick(double time) {
    ZuTickingScriptStep::tick(time);
    if (!isActive()) return;
    pf::Ref<ZuScriptStepTiltContext> keep(this);
    float angle = ZuInterpolateCGFloat(fromAngle_, toAngle_, time, activationTime(), duration_);
    tiltTo(angle);
    if (angle == toAngle_) stepDidFinishNormally();
}

void ZuScriptStepTiltContext::commit() { tiltTo(toAngle_); }

void ZuScriptStepTiltContext::cleanup() {
    ZuTickingScriptStep::cleanup();
    tiltTo(toAngle_);
}

void ZuScriptStepTiltContext::tiltTo(float degrees) {
    zuTellContext(*this, "tiltTo:", {pf::Number::withFloat(degrees).get()});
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

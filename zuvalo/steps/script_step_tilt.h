#pragma once
// Turns the context's view about its horizontal axis from its current angle to `toAngle` over
// `duration` seconds of game time, one tilt a round. Skipping or aborting leaves the view at the
// target angle.

#include "zuvalo/scripts/script_step_composed.h"

class ZuScriptStepTiltContext final : public ZuTickingScriptStep {
    PF_OBJECT(ZuScriptStepTiltContext, ZuTickingScriptStep)
public:
    ZuScriptStepTiltContext() = default;

    pf::Ref<pf::Object> copy() const override;
    void addAffectedItemsTo(pf::Set*) override {}
    // Takes the context's current angle as the start; the first change comes with the next tick.
    void activate() override;
    void tick(double time) override;
    void commit() override;
    void cleanup() override;

    double duration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }
    float toAngle() const { return toAngle_; }
    void setToAngle(float degrees) { toAngle_ = degrees; }
    float fromAngle() const { return fromAngle_; }
    void setFromAngle(float degrees) { fromAngle_ = degrees; }

private:
    void tiltTo(float degrees);

    double duration_ = 0;
    float toAngle_ = 0;
    float fromAngle_ = 0;
    static void describe(pf::ClassBuilder<ZuScriptStepTiltContext>& c);
};

#pragma once
// Turning: the item's orientation goes to a target over a duration or at a turning speed. Each of the
// numbers is a randomizable number, read once per activation.

#include "zuvalo/behaviors/behavior.h"

class ZuRotateBehavior final : public ZuBehavior {
    PF_OBJECT(ZuRotateBehavior, ZuBehavior)
public:
    ZuRotateBehavior() = default;

    // The turn's target, by the first that is set: a change relative to the item's orientation (made
    // exactly as given), an absolute orientation, or the direction of the face item (of the point
    // (0, 0) without one); the two absolute targets are reached the shortest way.
    ZuItem* faceItem() const { return faceItem_.get(); }
    void setFaceItem(ZuItem* item) { faceItem_ = item; }
    pf::Object* targetOrientation() const { return targetOrientation_.get(); }
    void setTargetOrientation(pf::Object* degrees) { targetOrientation_ = degrees; }
    pf::Object* changeInOrientation() const { return changeInOrientation_.get(); }
    void setChangeInOrientation(pf::Object* degrees) { changeInOrientation_ = degrees; }
    // The turning speed; when none is set, the turn takes `duration` seconds (0 without one).
    pf::Object* degreesPerSecond() const { return degreesPerSecond_.get(); }
    void setDegreesPerSecond(pf::Object* speed) { degreesPerSecond_ = speed; }
    pf::Object* duration() const { return duration_.get(); }
    void setDuration(pf::Object* seconds) { duration_ = seconds; }

private:
    pf::Ref<ZuItem> faceItem_;
    pf::Ref<pf::Object> targetOrientation_;
    pf::Ref<pf::Object> changeInOrientation_;
    pf::Ref<pf::Object> degreesPerSecond_;
    pf::Ref<pf::Object> duration_;
    static void describe(pf::ClassBuilder<ZuRotateBehavior>& c);
};

class ZuActiveRotateBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveRotateBehavior, ZuActiveBehavior)
public:
    ZuActiveRotateBehavior() = default;

    // Reads the source, the target and the turning time.
    void activate() override;
    // The interpolated orientation; finishes once the turning time has passed.
    void tick(double time) override;

    int sourceOrientation() const { return sourceOrientation_; }
    // May lie outside 0..359.
    int targetOrientation() const { return targetOrientation_; }
    double duration() const { return duration_; }

private:
    // The absolute target moved by ±360 so that the turn takes the shorter way.
    void takeShortestWay(pf::String* itemName);

    int sourceOrientation_ = 0;
    int targetOrientation_ = 0;
    double duration_ = 0;
    static void describe(pf::ClassBuilder<ZuActiveRotateBehavior>& c);
};

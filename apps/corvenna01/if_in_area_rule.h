#pragma once
// Runs one of two scripts, chosen by whether the player of the event's context stands in an area.

#include "zuvalo/rules/rule.h"
#include "zuvalo/sprites/polygon.h"

class IfInAreaRule final : public ZuRule {
    PF_OBJECT(IfInAreaRule, ZuRule)
public:
    IfInAreaRule() = default;

    pf::Array* notificationNames() override { return notificationNames_.get(); }
    // Runs thenScript when the player is in the area (a vertex counts), else elseScript; a missing
    // script runs nothing. Always handles the event.
    bool executeWithNotification(ZuNotification* notification) override;

    void setNotificationNames(pf::Array* names);
    ZuPolygon* area() const { return area_.get(); }
    void setArea(ZuPolygon* area) { area_ = area; }
    pf::Object* thenScript() const { return thenScript_.get(); }
    void setThenScript(pf::Object* script) { thenScript_ = script; }
    pf::Object* elseScript() const { return elseScript_.get(); }
    void setElseScript(pf::Object* script) { elseScript_ = script; }

private:
    pf::Ref<pf::Array> notificationNames_;
    pf::Ref<ZuPolygon> area_;
    pf::Ref<pf::Object> thenScript_;
    pf::Ref<pf::Object> elseScript_;
    static void describe(pf::ClassBuilder<IfInAreaRule>& c);
};

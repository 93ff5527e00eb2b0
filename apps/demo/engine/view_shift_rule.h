#pragma once
// Shifts the view of its context when the player leaves a view-shift area; it never handles the
// exit event, so the other rules still see it.

#include "apps/demo/engine/rule.h"

namespace demo {

class ZuViewShiftRule final : public ZuRule {
    PF_OBJECT(ZuViewShiftRule, ZuRule)
public:
    ZuViewShiftRule() = default;

    void initWithContext(pf::Object* context);
    pf::Ref<pf::Array> notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

    pf::Object* context() const { return context_.get(); }

private:
    // Not retained: the context owns the rule.
    pf::Weak<pf::Object> context_;
    static void describe(pf::ClassBuilder<ZuViewShiftRule>& c);
};

}  // namespace demo

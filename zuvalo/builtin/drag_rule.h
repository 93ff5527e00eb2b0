#pragma once
// Moves the picture of a dragged item with the finger and shows the item's description while it
// moves. It never ends the visit, so the other rules see the drag events too.

#include "zuvalo/rules/rule.h"

class ZuDragRule final : public ZuRule {
    PF_OBJECT(ZuDragRule, ZuRule)
public:
    ZuDragRule() = default;
    pf::Array* notificationNames() override;
    // Always NO. A source whose usable aspect has no draggable is a broken contract.
    bool executeWithNotification(ZuNotification* notification) override;

private:
    pf::Ref<pf::Array> names_;
};

#pragma once
// Moves the picture of a dragged item with the finger and shows the item's description in the
// ribbon while it moves. The draggable is the source's usable role's. It never ends the visit, so
// the other rules see the drag events too.

#include "apps/demo/engine/rule.h"

namespace demo {

class ZuDragRule final : public ZuRule {
    PF_OBJECT(ZuDragRule, ZuRule)
public:
    ZuDragRule() = default;
    pf::Ref<pf::Array> notificationNames() override;
    // Always NO. A source without a draggable is a broken contract.
    bool executeWithNotification(ZuNotification* notification) override;

private:
    static void describe(pf::ClassBuilder<ZuDragRule>& c);
};

}  // namespace demo

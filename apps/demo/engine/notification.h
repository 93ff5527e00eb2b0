#pragma once
// An in-world event of the earlier generation, dispatched at once to the rules installed on its
// target item, newest first, then on each item that contains it, then on the game, until one rule
// handles it.

#include "platform/runtime/runtime.h"
#include "apps/demo/engine/item.h"
#include "zuvalo/world/notification_record.h"

namespace demo {

class ZuNotification final : public ZuNotificationRecord<ZuNotification, ZuItem> {
    PF_OBJECT(ZuNotification, ZuCodingReflective)
public:
    ZuNotification() = default;

    // Answers whether a rule handled the event.
    bool dispatch();

private:
    static void describe(pf::ClassBuilder<ZuNotification>& c);
};

}  // namespace demo

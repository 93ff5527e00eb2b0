#pragma once
// An in-world event, dispatched at once to the rules of its target item, of each item that contains
// it, and of the game, until one rule handles it.

#include "platform/runtime/runtime.h"
#include "zuvalo/world/item.h"
#include "zuvalo/world/notification_record.h"

class ZuNotification : public ZuNotificationRecord<ZuNotification, ZuItem> {
    PF_OBJECT(ZuNotification, ZuCodingReflective)
public:
    ZuNotification() = default;

    // Offers the event to the rules, newest first on each owner; the first that handles it ends the walk.
    // Defined by the rules library, which adds it as the operation "dispatch".
    void dispatch();
    // A notification of the same class with name, target, source, context, input event and point.
    pf::Ref<pf::Object> copy() const override;

private:
    static void describe(pf::ClassBuilder<ZuNotification>& c);
};

/*
 * Copies notifications and registers the class, adding setters and a shorter initialiser to what
 * the shared record registers.
 */
#include "zuvalo/world/notification.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuNotification)

pf::Ref<pf::Object> ZuNotification::copy() const {
    // Allocating through the object's own class makes the copy of a subclass an instance of that
    // subclass. The old position and the dialog choice are not passed on.
    pf::Ref<pf::Object> made = objClass().alloc();
    auto* n = pf::as<ZuNotification>(made.get());
    n->initWithNameTargetSourceContextInputEventPoint(name(), target(), source(), context(), inputEvent(), point());
    return made;
}

void ZuNotification::describe(pf::ClassBuilder<ZuNotification>& c) {
    // The record registers the fields, and with them their saved order.
    describeRecord(c);
    c.op("initWithName:target:", &ZuNotification::initWithNameTarget)
        .op("setName:", &ZuNotification::setName)
        .op("setTarget:", &ZuNotification::setTarget)
        .op("setSource:", &ZuNotification::setSource)
        .op("setContext:", &ZuNotification::setContext)
        .op("setInputEvent:", &ZuNotification::setInputEvent)
        .op("setPoint:", &ZuNotification::setPoint)
        .op("setOldPosition:", &ZuNotification::setOldPosition)
        .op("setDialogChoiceId:", &ZuNotification::setDialogChoiceId);
}

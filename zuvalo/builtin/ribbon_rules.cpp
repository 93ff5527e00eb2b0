/*
 * Answers hint events by writing to the ribbon or clearing it. ZuAboutToRule does the work for a
 * pair of events, one that shows and one that clears; its two subclasses only supply a format key
 * and the event names through their init. ZuDescribeItemRule has a fixed pair and, unlike the
 * others, doesn't handle every event it gets.
 */
#include "zuvalo/builtin/ribbon_rules.h"

#include <vector>

#include "platform/runtime/builder.h"
#include "zuvalo/builtin/rule_context.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuAboutToRule)
PF_DEFINE_CLASS(ZuAboutToTakeItemRule)
PF_DEFINE_CLASS(ZuAboutToUseItemWithRule)
PF_DEFINE_CLASS(ZuDescribeItemRule)

void ZuAboutToRule::initWithMessageFormatKeyActivateEventNameOffEventName(pf::String* key, pf::String* activate,
                                                                          pf::String* off) {
    // The call names ZuRule because init is virtual: a plain init() on a ZuAboutToTakeItemRule
    // would run that class's init, which calls this method again without end.
    ZuRule::init();
    messageFormatKey_ = key;
    activateEventName_ = activate;
    offEventName_ = off;
    names_ = nullptr;
}

// The list is made anew on every call, since the setters may have changed the names in between. A
// name that isn't set is left out, so the list can hold two, one or no entries. Each call replaces
// the array the rule held before.
pf::Array* ZuAboutToRule::notificationNames() {
    std::vector<pf::Ref<pf::Object>> list;
    for (pf::String* name : {activateEventName_.get(), offEventName_.get()})
        if (name) list.push_back(pf::Ref<pf::Object>(name));
    names_ = pf::Array::withVector(std::move(list));
    return names_.get();
}

bool ZuAboutToRule::executeWithNotification(ZuNotification* notification) {
    // Whatever isn't the activate event clears the ribbon; with no activate name set, that goes
    // for every event.
    if (activateEventName_ && notification->nameText() == activateEventName_->str()) {
        zuDisplayInRibbon(notification->context(),
                          zuLocalizedFormat(messageFormatKey_ ? messageFormatKey_->str() : std::string(),
                                            zuMonikerOf(notification->source()), zuMonikerOf(notification->target())));
    } else {
        zuClearRibbon(notification->context());
    }
    return true;
}

void ZuAboutToRule::describe(pf::ClassBuilder<ZuAboutToRule>& c) {
    // The list in names_ has no entry here, as it can be made from the two event names whenever it
    // is asked for.
    c.field("messageFormatKey", &ZuAboutToRule::messageFormatKey_)
        .field("activateEventName", &ZuAboutToRule::activateEventName_)
        .field("offEventName", &ZuAboutToRule::offEventName_)
        .op("initWithMessageFormatKey:activateEventName:offEventName:",
            &ZuAboutToRule::initWithMessageFormatKeyActivateEventNameOffEventName)
        .op("messageFormatKey", &ZuAboutToRule::messageFormatKey)
        .op("setMessageFormatKey:", &ZuAboutToRule::setMessageFormatKey)
        .op("activateEventName", &ZuAboutToRule::activateEventName)
        .op("setActivateEventName:", &ZuAboutToRule::setActivateEventName)
        .op("offEventName", &ZuAboutToRule::offEventName)
        .op("setOffEventName:", &ZuAboutToRule::setOffEventName);
}

// With these values the about-to-take event shows the "take" format with both monikers, and the
// off event clears it.
void ZuAboutToTakeItemRule::init() {
    initWithMessageFormatKeyActivateEventNameOffEventName(pf::str("take"), pf::str(kZuAboutToTakeItemEvent),
                                                          pf::str(kZuOffTakeItemEvent));
}

void ZuAboutToUseItemWithRule::init() {
    initWithMessageFormatKeyActivateEventNameOffEventName(pf::str("use.with"), pf::str(kZuAboutToUseItemWithEvent),
                                                          pf::str(kZuOffUseItemWithEvent));
}

pf::Array* ZuDescribeItemRule::notificationNames() {
    return zuEventNames(names_, {kZuDescribeItemEvent, kZuOffDescribeItemEvent});
}

bool ZuDescribeItemRule::executeWithNotification(ZuNotification* notification) {
    if (notification->nameText() != kZuDescribeItemEvent) {
        zuClearRibbon(notification->context());
        // Clearing returns false, so other rules still see the off event.
        return false;
    }
    ZuItem* target = notification->target();
    // A target without a name leaves the ribbon's present text alone and the event unhandled.
    if (!target || !target->name()) return false;
    zuDisplayInRibbon(notification->context(), target->localizedDescription());
    return true;
}

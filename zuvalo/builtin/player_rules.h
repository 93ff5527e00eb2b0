#pragma once
// Rules that set the player going: a walk to a tapped point, taking an item, looking at an item, and
// a spoken answer for a use that no other rule handled. Each handles its events.

#include "zuvalo/rules/rule.h"

// Walks the player to the notification's point, twice as fast for a double tap.
class ZuWalkRule final : public ZuRule {
    PF_OBJECT(ZuWalkRule, ZuRule)
public:
    ZuWalkRule() = default;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

private:
    pf::Ref<pf::Array> names_;
};

// Takes the source into the inventory with a polite script, unless it is there already.
class ZuTakeItemRule final : public ZuRule {
    PF_OBJECT(ZuTakeItemRule, ZuRule)
public:
    ZuTakeItemRule() = default;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

private:
    pf::Ref<pf::Array> names_;
};

// The player says one of three fallback lines, picked at random.
class ZuUnhandledUseEventsRule final : public ZuRule {
    PF_OBJECT(ZuUnhandledUseEventsRule, ZuRule)
public:
    ZuUnhandledUseEventsRule() = default;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

private:
    pf::Ref<pf::Array> names_;
};

// The player approaches the target, turns to it and says its description.
class ZuLookAtItemRule final : public ZuRule {
    PF_OBJECT(ZuLookAtItemRule, ZuRule)
public:
    ZuLookAtItemRule() = default;
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

private:
    pf::Ref<pf::Array> names_;
};

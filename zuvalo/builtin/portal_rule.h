#pragma once
// Takes the player through an enabled portal: into the destination room at the portal's point, and
// announces the arrival with "kZuItemEnteredRoomEvent" five rounds later, when the new room is shown.

#include "zuvalo/rules/rule.h"

class ZuPortalRule final : public ZuRule {
    PF_OBJECT(ZuPortalRule, ZuRule)
public:
    ZuPortalRule() = default;
    pf::Array* notificationNames() override;
    // NO for a target without an enabled portal; a destination that names no item is a broken contract.
    bool executeWithNotification(ZuNotification* notification) override;

private:
    pf::Ref<pf::Array> names_;
};

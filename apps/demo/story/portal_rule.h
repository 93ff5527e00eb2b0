#pragma once
// Takes the player through an enabled portal it stops on: into the destination room, read on
// demand, at the destination point, with the destination view origin on show. Then the room is
// told "kZuItemEnteredRoomEvent" with the player as the source.

#include "apps/demo/engine/rule.h"

namespace demo {

class ZuPortalRule final : public ZuRule {
    PF_OBJECT(ZuPortalRule, ZuRule)
public:
    ZuPortalRule() = default;
    pf::Ref<pf::Array> notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

private:
    static void describe(pf::ClassBuilder<ZuPortalRule>& c);
};

}  // namespace demo

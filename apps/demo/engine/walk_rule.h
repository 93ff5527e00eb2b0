#pragma once
// Walks the context's player to the point of a walk event, twice as fast for a quick walk, on the
// shared path finder.

#include "apps/demo/engine/rule.h"

namespace demo {

class ZuWalkRule final : public ZuRule {
    PF_OBJECT(ZuWalkRule, ZuRule)
public:
    ZuWalkRule() = default;
    pf::Ref<pf::Array> notificationNames() override;
    // Handled whenever the event's context has a player.
    bool executeWithNotification(ZuNotification* notification) override;

private:
    static void describe(pf::ClassBuilder<ZuWalkRule>& c);
};

}  // namespace demo

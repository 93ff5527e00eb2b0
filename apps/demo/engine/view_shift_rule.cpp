/*
 * Turns the player's exit from an area into an animated change of the view origin. The event's
 * target supplies the view-shift role, the direction of the player's move selects an origin name
 * from that role, and the context given at initialisation performs the change.
 */
#include "apps/demo/engine/view_shift_rule.h"

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/notification.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/angles.h"

namespace demo {

PF_DEFINE_CLASS(ZuViewShiftRule)

void ZuViewShiftRule::initWithContext(pf::Object* context) { context_ = context; }

pf::Ref<pf::Array> ZuViewShiftRule::notificationNames() { return pf::Array::of({pf::str(kZuCollideWhenExitedEvent)}); }

bool ZuViewShiftRule::executeWithNotification(ZuNotification* n) {
    ZuItem* target = n->target();
    auto* context = pf::as<ZuContext>(context_.get());
    // The context is held weakly, so it can be gone; then, as for a target without a role, nothing
    // shifts.
    if (!target || !target->viewShiftRole() || !context) return false;
    ZuItem* player = context->player();
    if (!player || n->source() != player) return false;
    // The angle runs from where the player was before the move to where it stands now, which gives
    // the direction of leaving.
    int angle = ZuGetAngleInDegrees(n->oldPosition(), player->position());
    context->changeViewOriginWithNameAnimated(target->viewShiftRole()->originNameWhenExitingWithAngle(angle), true);
    return false;
}

void ZuViewShiftRule::describe(pf::ClassBuilder<ZuViewShiftRule>& c) {
    c.field("context", &ZuViewShiftRule::context_).op("initWithContext:", &ZuViewShiftRule::initWithContext);
}

}  // namespace demo

/*
 * Carries a dragged item's picture along: the start event hangs the draggable's layer on the
 * context's root layer, further ones move it, and the end event lets the draggable finish and
 * empties the ribbon.
 */
#include "apps/demo/engine/drag_rule.h"

#include "apps/demo/engine/context.h"
#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/notification.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuDragRule)

pf::Ref<pf::Array> ZuDragRule::notificationNames() {
    return pf::Array::of({pf::str(kZuStartDragEvent), pf::str(kZuDraggingEvent), pf::str(kZuEndDragEvent)});
}

bool ZuDragRule::executeWithNotification(ZuNotification* n) {
    ZuItem* source = n->source();
    ZuDraggable* draggable = source && source->usableRole() ? source->usableRole()->draggable() : nullptr;
    ZU_ASSERT(draggable, "drag event for non-draggable source");
    auto* event = pf::as<ZuInputEvent>(n->inputEvent());
    ZU_ASSERT(event, "drag event %@ without an input event", n);
    auto* context = pf::as<ZuContext>(n->context());
    const std::string name = n->nameText();
    if (name == kZuStartDragEvent) {
        ZuWrapLayer* layer = draggable->startDrag();
        // The root layer takes the picture, not the room layer, so the room's view origin does not
        // shift it.
        if (context) context->rootLayer()->addSublayer(layer);
        layer->setPosition(event->point());
        if (context) context->displayInRibbon(pf::str(source->localizedDescription()));
    } else if (name == kZuDraggingEvent) {
        // When the draggable has no layer, the move is dropped.
        if (ZuWrapLayer* layer = draggable->layer()) layer->setPosition(event->point());
    } else {
        draggable->endDrag();
        if (context) context->clearRibbon();
    }
    return false;
}

void ZuDragRule::describe(pf::ClassBuilder<ZuDragRule>&) {}

}  // namespace demo

/*
 * Follows a drag from start to end: the draggable of the event's source supplies a layer, which is
 * placed, moved and finally ended, while the ribbon shows the source's description. The layer is
 * kept by the draggable and not by the rule, so the events of one drag reach the same picture only
 * through the source item. Each event has to pass the same checks first, the end event included.
 */
#include "zuvalo/builtin/drag_rule.h"

#include "platform/layers/layer.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/builtin/rule_context.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuDragRule)

pf::Array* ZuDragRule::notificationNames() {
    return zuEventNames(names_, {kZuStartDragEvent, kZuDraggingEvent, kZuEndDragEvent});
}

bool ZuDragRule::executeWithNotification(ZuNotification* notification) {
    ZuItem* source = notification->source();
    auto* usable = source ? source->aspect<ZuUsableAspect>() : nullptr;
    ZuDraggable* draggable = usable ? usable->draggable() : nullptr;
    ZU_ASSERT(draggable, "drag event for non-draggable source");
    auto* event = pf::as<ZuInputEvent>(notification->inputEvent());
    ZU_ASSERT(event, "drag event %@ without an input event", notification);
    pf::Point point = event->point();
    pf::Object* context = notification->context();

    const std::string name = notification->nameText();
    if (name == kZuStartDragEvent) {
        pf::Layer* layer = draggable->startDrag();
        ZuContext* playerContext = zuAsContext(context);
        // Without a root layer the picture is still started and placed, only not added anywhere.
        if (pf::Layer* root = playerContext ? playerContext->rootLayer() : nullptr) root->addSublayer(layer);
        layer->setPosition(point);
        zuDisplayInRibbon(context, source->localizedDescription());
    } else if (name == kZuDraggingEvent) {
        if (pf::Layer* layer = draggable->layer()) layer->setPosition(point);
    } else {
        // The list from notificationNames leaves just the end event for this branch.
        draggable->endDrag();
        zuClearRibbon(context);
    }
    return false;
}

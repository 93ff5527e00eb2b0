#include "zuvalo/aspects/usable_aspect.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuUsableAspect)

void ZuUsableAspect::describe(pf::ClassBuilder<ZuUsableAspect>& c) {
    c.field("draggable", &ZuUsableAspect::draggable_)
        .op("draggable", &ZuUsableAspect::draggable)
        .op("setDraggable:", &ZuUsableAspect::setDraggable);
}

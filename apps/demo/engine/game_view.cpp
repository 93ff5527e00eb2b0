/*
 * Connects a context's layers to a view and passes input events on to the running game. The
 * context arrives through changeToContext or from an archive; in the second case awakeFromCoder
 * wakes it before its layers are added. Events leave wrapped in notifications and wait in the
 * game's pending list, so no rule runs inside a touch callback here.
 */
#include "apps/demo/engine/game_view.h"

#include "apps/demo/engine/game.h"
#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"

namespace demo {

PF_DEFINE_CLASS(ZuGameUIView)

void ZuGameUIView::initWithFrame(pf::Rect frame) {
    pf::View::initWithFrame(frame);
    dwellThreshold_ = kDwellThreshold;
    // The context's root layer is pinned at the top-left corner; the frame stays where it was asked.
    layer()->setAnchorPoint({0, 0});
    // Moving the anchor shifts a layer's frame: at origin (10, 20) and size 100x50 it would land
    // at (60, 45).
    setFrame(frame);
}

void ZuGameUIView::initWithCoder(pf::Coder& coder) {
    pf::View::initWithCoder(coder);
    ZuDecodeBasedOnKeys(this, encodeKeys(), coder);
    layer()->setAnchorPoint({0, 0});
}

void ZuGameUIView::awakeFromCoder() {
    if (context_) context_->awakeFromCoder();
    addContextLayers();
}

void ZuGameUIView::changeToContext(ZuContext* context) {
    // Keeps the new context alive should the old one, released below, have been its owner.
    pf::Ref<ZuContext> keep(context);
    if (context_ && context_->rootLayer()) context_->rootLayer()->removeFromSuperlayer();
    context_ = context;
    addContextLayers();
}

void ZuGameUIView::postPendingEvent(ZuInputEvent* event) {
    // With no running game the event is dropped.
    if (ZuGame* game = ZuGame::game()) game->addPendingNotification(pf::Notification::create(event->notificationName(), event));
}

void ZuGameUIView::describe(pf::ClassBuilder<ZuGameUIView>& c) {
    c.field("dwellThreshold", &ZuGameUIView::dwellThreshold_)
        .field("context", &ZuGameUIView::context_)
        .field("beginPoint", &ZuGameUIView::beginPoint_)
        .field("dragEvent", &ZuGameUIView::dragEvent_)
        .op("awakeFromCoder", &ZuGameUIView::awakeFromCoder)
        .op("changeToContext:", &ZuGameUIView::changeToContext)
        .op("context", &ZuGameUIView::context)
        .op("touchesDwelled:", &ZuGameUIView::touchesDwelled)
        .op("dwellThreshold", &ZuGameUIView::dwellThreshold)
        .op("setDwellThreshold:", &ZuGameUIView::setDwellThreshold);
}

}  // namespace demo

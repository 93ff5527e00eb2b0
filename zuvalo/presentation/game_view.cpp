/*
 * Joins the inherited touch handling to the running game: it shows one context's root layer and
 * queues input events. Drag steps go straight to postPendingEvent, while a tap waits in
 * touchTapped on the main run loop and reaches the same queue through lastClick. The run loop
 * calls back by registered name, so describe is part of that path as well as of saving. Decoding
 * restores the fields only; awakeFromCoder then attaches the context's layers.
 */
#include "zuvalo/presentation/game_view.h"

#include "platform/foundation/notification_center.h"
#include "platform/foundation/run_loop.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuGameUIView)

namespace {

pf::Sel lastClickSelector() {
    static const pf::Sel s = pf::sel("lastClick:");
    return s;
}

}  // namespace

ZuGameUIView::~ZuGameUIView() = default;

void ZuGameUIView::initWithFrame(pf::Rect frame) {
    pf::View::initWithFrame(frame);
    // Both thresholds are 0 until this point; a decoded view takes them from its saved fields
    // instead.
    dwellThreshold_ = kDwellThreshold;
    clickThreshold_ = kClickThreshold;
    // Multiple touch needs no switch: the application delivers one touch at a time.
    skippableHandler_ = pf::allocRegistered<ZuSkippableHandler>();
    skippableHandler_->initWithGameUIView(this);
    reinit();
}

void ZuGameUIView::setSkippableHandler(ZuSkippableHandler* handler) { skippableHandler_ = handler; }

// With the anchor at the corner, the position means the top-left point, not the centre. The layer
// is not saved, so decoding calls this too.
void ZuGameUIView::reinit() {
    layer()->setAnchorPoint({0, 0});
    layer()->setPosition({0, 0});
}

void ZuGameUIView::initWithCoder(pf::Coder& coder) {
    pf::View::initWithCoder(coder);
    ZuDecodeBasedOnKeys(this, encodeKeys(), coder);
    ZuCheckDecodedClassNamed(skippableHandler_, "skippableHandler", "ZuSkippableHandler");
    reinit();
}

void ZuGameUIView::awakeFromCoder() {
    if (context_) context_->wakeOnce();
    addContextLayers();
    if (skippableHandler_) skippableHandler_->awakeFromCoder();
}

void ZuGameUIView::changeToContext(ZuContext* context) {
    // Holds the new context while the old one is let go, in case the old one held the last
    // reference to it.
    pf::Ref<ZuContext> keep(context);
    if (context_ && context_->rootLayer()) context_->rootLayer()->removeFromSuperlayer();
    context_ = context;
    if (context_) context_->adaptToScreenBounds(frame());
    if (skippableHandler_) skippableHandler_->adaptToScreenBounds(frame());
    addContextLayers();
}

void ZuGameUIView::setFrame(pf::Rect frame) {
    pf::View::setFrame(frame);
    // Uses the frame as the base class stored it; the parameter hides the method, hence the
    // explicit this.
    if (context_) context_->adaptToScreenBounds(this->frame());
    if (skippableHandler_) skippableHandler_->adaptToScreenBounds(this->frame());
}

void ZuGameUIView::postPendingEvent(ZuInputEvent* event) {
    ZuGame* game = ZuGame::game();
    if (!event || !game) return;
    game->addPendingNotification(pf::Notification::create(event->notificationName(), event));
}

void ZuGameUIView::touchTapped(ZuClickEvent* click) {
    // With the default 0.1 s, a tap lifts at 0.00 and a new touch at 0.06 cancels its click in
    // touchesBegan; the second tap then posts its own.
    pf::RunLoop::main().performAfterDelay(this, lastClickSelector(), click, clickThreshold_);
}

void ZuGameUIView::lastClick(ZuClickEvent* click) { postPendingEvent(click); }

// Swaps the reference only; changeToContext also exchanges the layers and adapts the sizes.
void ZuGameUIView::setContext(ZuContext* context) { context_ = context; }

void ZuGameUIView::describe(pf::ClassBuilder<ZuGameUIView>& c) {
    // These names are also the coding keys, and zuGameViewEncodeKeys removes "beginPoint" and
    // "dragEvent" by exactly this spelling.
    c.field("dwellThreshold", &ZuGameUIView::dwellThreshold_)
        .field("clickThreshold", &ZuGameUIView::clickThreshold_)
        .field("context", &ZuGameUIView::context_)
        .field("skippableHandler", &ZuGameUIView::skippableHandler_)
        .field("beginPoint", &ZuGameUIView::beginPoint_)
        .field("dragEvent", &ZuGameUIView::dragEvent_)
        .op("initWithFrame:", &ZuGameUIView::initWithFrame)
        .op("reinit", &ZuGameUIView::reinit)
        .op("encodeKeys", &ZuGameUIView::encodeKeys)
        .op("awakeFromCoder", &ZuGameUIView::awakeFromCoder)
        .op("changeToContext:", &ZuGameUIView::changeToContext)
        .op("addContextLayers", &ZuGameUIView::addContextLayers)
        .fn("pointFromTouch:", [](const ZuGameUIView& v, pf::ViewTouch* touch) {
            return touch ? v.pointFromTouch(*touch) : pf::Point{};
        })
        .op("postPendingEvent:", &ZuGameUIView::postPendingEvent)
        .op("touchesDwelled:", &ZuGameUIView::touchesDwelled)
        .op("lastClick:", &ZuGameUIView::lastClick)
        .op("dwellThreshold", &ZuGameUIView::dwellThreshold)
        .op("setDwellThreshold:", &ZuGameUIView::setDwellThreshold)
        .op("clickThreshold", &ZuGameUIView::clickThreshold)
        .op("setClickThreshold:", &ZuGameUIView::setClickThreshold)
        .op("context", &ZuGameUIView::context)
        .op("setContext:", &ZuGameUIView::setContext)
        .op("skippableHandler", &ZuGameUIView::skippableHandler)
        .op("setSkippableHandler:", &ZuGameUIView::setSkippableHandler)
        .op("dragEvent", &ZuGameUIView::dragEvent)
        .op("setDragEvent:", &ZuGameUIView::setDragEvent);
}

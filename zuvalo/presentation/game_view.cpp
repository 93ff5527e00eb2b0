#include "zuvalo/presentation/game_view.h"

#include "platform/foundation/notification_center.h"
#include "platform/foundation/run_loop.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuGameUIView)

namespace {

pf::Sel dwelledSelector() {
    static const pf::Sel s = pf::sel("touchesDwelled:");
    return s;
}

pf::Sel lastClickSelector() {
    static const pf::Sel s = pf::sel("lastClick:");
    return s;
}

}  // namespace

ZuGameUIView::~ZuGameUIView() = default;

void ZuGameUIView::initWithFrame(pf::Rect frame) {
    pf::View::initWithFrame(frame);
    dwellThreshold_ = kDwellThreshold;
    clickThreshold_ = kClickThreshold;
    // Multiple touch needs no switch: the application delivers one touch at a time.
    skippableHandler_ = pf::newObjectOfClassNamed("ZuSkippableHandler", "initWithGameUIView:", {this});
    reinit();
}

void ZuGameUIView::reinit() {
    layer()->setAnchorPoint({0, 0});
    layer()->setPosition({0, 0});
}

pf::Ref<pf::MutableArray> ZuGameUIView::encodeKeys() const {
    auto keys = pf::MutableArray::make();
    ZuAddReflectionKeys(&objClass(), &pf::View::staticClass(), std::nullopt, true, keys);
    keys->removeObject(pf::str("beginPoint"));
    keys->removeObject(pf::str("dragEvent"));
    return keys;
}

void ZuGameUIView::encodeWithCoder(pf::Coder& coder) const { ZuEncodeBasedOnKeys(this, encodeKeys(), coder); }

void ZuGameUIView::initWithCoder(pf::Coder& coder) {
    pf::View::initWithCoder(coder);
    ZuDecodeBasedOnKeys(this, encodeKeys(), coder);
    ZuCheckDecodedClassNamed(skippableHandler_, "skippableHandler", "ZuSkippableHandler");
    reinit();
}

void ZuGameUIView::awakeFromCoder() {
    if (context_) context_->wakeOnce();
    addContextLayers();
    zuPerformIfAnswered(skippableHandler_, "awakeFromCoder");
}

void ZuGameUIView::changeToContext(ZuContext* context) {
    pf::Ref<ZuContext> keep(context);
    if (context_ && context_->rootLayer()) context_->rootLayer()->removeFromSuperlayer();
    context_ = context;
    if (context_) context_->adaptToScreenBounds(frame());
    zuPerformIfAnswered(skippableHandler_, "adaptToScreenBounds:", {pf::Value::withRect(frame())});
    addContextLayers();
}

void ZuGameUIView::addContextLayers() {
    pf::Layer* root = context_ ? context_->rootLayer() : nullptr;
    if (!root) return;
    layer()->addSublayer(root);
    root->setAnchorPoint({0, 0});
    root->setPosition({0, 0});
}

void ZuGameUIView::setFrame(pf::Rect frame) {
    pf::View::setFrame(frame);
    if (context_) context_->adaptToScreenBounds(this->frame());
    zuPerformIfAnswered(skippableHandler_, "adaptToScreenBounds:", {pf::Value::withRect(this->frame())});
}

pf::Point ZuGameUIView::pointFromTouch(const pf::ViewTouch& touch) const {
    pf::Point inView = touch.locationInView(this);
    pf::Layer* root = context_ ? context_->rootLayer() : nullptr;
    return root ? root->convertPointFromLayer(inView, layer()) : inView;
}

void ZuGameUIView::postPendingEvent(ZuInputEvent* event) {
    ZuGame* game = ZuGame::game();
    if (!event || !game) return;
    game->addPendingNotification(pf::Notification::create(event->notificationName(), event));
}

void ZuGameUIView::cancelPendingPerforms() { pf::RunLoop::main().cancelPerforms(this); }

void ZuGameUIView::postDragEvent(pf::Point point, int state) {
    auto event = pf::make<ZuDragEvent>();
    event->initWithContextPreviousDragEventPointState(context_, dragEvent_, point, state);
    dragEvent_ = event;
    postPendingEvent(event);
}

void ZuGameUIView::touchesBegan(pf::ViewTouch& touch) {
    if (!context_) return;
    cancelPendingPerforms();
    dragEvent_ = nullptr;
    beginPoint_ = pointFromTouch(touch);
    pf::RunLoop::main().performAfterDelay(this, dwelledSelector(), nullptr, dwellThreshold_);
}

void ZuGameUIView::touchesDwelled(pf::Object*) {
    if (!context_) return;
    postDragEvent(beginPoint_, ZuDragEvent::kMoving);
}

void ZuGameUIView::touchesMoved(pf::ViewTouch& touch) {
    if (!context_) return;
    cancelPendingPerforms();
    postDragEvent(pointFromTouch(touch), ZuDragEvent::kMoving);
}

void ZuGameUIView::touchesEnded(pf::ViewTouch& touch) {
    if (!context_) return;
    cancelPendingPerforms();
    if (dragEvent_) {
        postDragEvent(pointFromTouch(touch), ZuDragEvent::kEnded);
        dragEvent_ = nullptr;
        return;
    }
    pf::Ref<ZuClickEvent> click = ZuClickEvent::eventWithContextPointClickCount(context_, beginPoint_, touch.tapCount());
    pf::RunLoop::main().performAfterDelay(this, lastClickSelector(), click, clickThreshold_);
}

void ZuGameUIView::touchesCancelled(pf::ViewTouch& touch) {
    if (!context_) return;
    cancelPendingPerforms();
    if (!dragEvent_) return;
    postDragEvent(pointFromTouch(touch), ZuDragEvent::kCancelled);
    dragEvent_ = nullptr;
}

void ZuGameUIView::lastClick(ZuClickEvent* click) { postPendingEvent(click); }

void ZuGameUIView::setContext(ZuContext* context) { context_ = context; }

void ZuGameUIView::setDragEvent(ZuDragEvent* event) { dragEvent_ = event; }

void ZuGameUIView::describe(pf::ClassBuilder<ZuGameUIView>& c) {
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

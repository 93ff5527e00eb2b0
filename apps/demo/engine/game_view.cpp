#include "apps/demo/engine/game_view.h"

#include "apps/demo/engine/game.h"
#include "platform/foundation/notification_center.h"
#include "platform/foundation/run_loop.h"
#include "platform/runtime/builder.h"
#include "zuvalo/presentation/game_view_coding.h"

namespace demo {

PF_DEFINE_CLASS(ZuGameUIView)

namespace {

pf::Sel dwelledSelector() {
    static const pf::Sel s = pf::sel("touchesDwelled:");
    return s;
}

}  // namespace

void ZuGameUIView::initWithFrame(pf::Rect frame) {
    pf::View::initWithFrame(frame);
    dwellThreshold_ = kDwellThreshold;
    // The context's root layer is pinned at the top-left corner; the frame stays where it was asked.
    layer()->setAnchorPoint({0, 0});
    setFrame(frame);
}

pf::Ref<pf::MutableArray> ZuGameUIView::encodeKeys() const { return zuGameViewEncodeKeys(objClass()); }

void ZuGameUIView::encodeWithCoder(pf::Coder& coder) const { ZuEncodeBasedOnKeys(this, encodeKeys(), coder); }

void ZuGameUIView::initWithCoder(pf::Coder& coder) {
    pf::View::initWithCoder(coder);
    ZuDecodeBasedOnKeys(this, encodeKeys(), coder);
    layer()->setAnchorPoint({0, 0});
}

void ZuGameUIView::awakeFromCoder() {
    if (context_) context_->awakeFromCoder();
    showContextLayers();
}

void ZuGameUIView::changeToContext(ZuContext* context) {
    pf::Ref<ZuContext> keep(context);
    if (context_ && context_->rootLayer()) context_->rootLayer()->removeFromSuperlayer();
    context_ = context;
    showContextLayers();
}

void ZuGameUIView::showContextLayers() {
    pf::Layer* root = context_ ? context_->rootLayer() : nullptr;
    if (!root) return;
    layer()->addSublayer(root);
    root->setAnchorPoint({0, 0});
    root->setPosition({0, 0});
}

pf::Point ZuGameUIView::pointFromTouch(const pf::ViewTouch& touch) const {
    pf::Point inView = touch.locationInView(this);
    pf::Layer* root = context_ ? context_->rootLayer() : nullptr;
    return root ? root->convertPointFromLayer(inView, layer()) : inView;
}

void ZuGameUIView::postPendingEvent(ZuInputEvent* event) {
    if (ZuGame* game = ZuGame::game()) game->addPendingNotification(pf::Notification::create(event->notificationName(), event));
}

void ZuGameUIView::postDragEvent(pf::Point point, int state) {
    auto event = pf::make<ZuDragEvent>();
    event->initWithContextPreviousDragEventPointState(context_, dragEvent_, point, state);
    dragEvent_ = event;
    postPendingEvent(event);
}

void ZuGameUIView::touchesBegan(pf::ViewTouch& touch) {
    if (!context_) return;
    pf::RunLoop::main().cancelPerforms(this);
    dragEvent_ = nullptr;
    beginPoint_ = pointFromTouch(touch);
    pf::RunLoop::main().performAfterDelay(this, dwelledSelector(), nullptr, dwellThreshold_);
}

void ZuGameUIView::touchesDwelled(pf::Object*) {
    if (context_) postDragEvent(beginPoint_, ZuDragEvent::kMoving);
}

void ZuGameUIView::touchesMoved(pf::ViewTouch& touch) {
    if (!context_) return;
    pf::RunLoop::main().cancelPerforms(this);
    postDragEvent(pointFromTouch(touch), ZuDragEvent::kMoving);
}

void ZuGameUIView::touchesEnded(pf::ViewTouch& touch) {
    if (!context_) return;
    pf::RunLoop::main().cancelPerforms(this);
    if (dragEvent_) {
        postDragEvent(pointFromTouch(touch), ZuDragEvent::kEnded);
        dragEvent_ = nullptr;
        return;
    }
    postPendingEvent(ZuClickEvent::eventWithContextPointClickCount(context_, beginPoint_, touch.tapCount()));
}

void ZuGameUIView::touchesCancelled(pf::ViewTouch& touch) {
    if (!context_) return;
    pf::RunLoop::main().cancelPerforms(this);
    if (!dragEvent_) return;
    postDragEvent(pointFromTouch(touch), ZuDragEvent::kCancelled);
    dragEvent_ = nullptr;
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

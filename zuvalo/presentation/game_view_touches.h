#pragma once
// What the game views of both engine generations do alike, over the view class: they show one
// context's root layer pinned at their top-left corner and turn touches into input events. A touch
// that moves, or is held still for dwellThreshold seconds, becomes a chain of drag events; one that
// lifts before that is a tap, which the view turns into a click its own way. While the view has no
// context, touches do nothing. A view is saved by its own fields less the touch in progress.
//
// Self answers context() (whose rootLayer() is shown), postPendingEvent(ZuInputEvent*) (queues the
// event with the running game) and touchTapped(ZuClickEvent*), and registers "touchesDwelled:" so
// that the dwell timer reaches it.

#include "platform/foundation/run_loop.h"
#include "platform/ui/view.h"
#include "platform/ui/view_touch.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/game_view_coding.h"
#include "zuvalo/presentation/input_event.h"

template <class Self>
class ZuGameViewTouches : public pf::View {
public:
    pf::Ref<pf::MutableArray> encodeKeys() const { return zuGameViewEncodeKeys(objClass()); }
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override { ZuEncodeBasedOnKeys(this, encodeKeys(), coder); }

    // Pins the context's root layer at the view's top-left corner.
    void addContextLayers() {
        pf::Layer* root = rootLayer();
        if (!root) return;
        layer()->addSublayer(root);
        root->setAnchorPoint({0, 0});
        root->setPosition({0, 0});
    }
    // The touch's place in the context's root layer.
    pf::Point pointFromTouch(const pf::ViewTouch& touch) const {
        pf::Point inView = touch.locationInView(this);
        pf::Layer* root = rootLayer();
        return root ? root->convertPointFromLayer(inView, layer()) : inView;
    }

    void touchesBegan(pf::ViewTouch& touch) override {
        if (!self().context()) return;
        cancelPendingPerforms();
        dragEvent_ = nullptr;
        beginPoint_ = pointFromTouch(touch);
        static const pf::Sel dwelled = pf::sel("touchesDwelled:");
        pf::RunLoop::main().performAfterDelay(this, dwelled, nullptr, dwellThreshold_);
    }
    // The delayed end of the dwell timer: the touch has been held still.
    void touchesDwelled(pf::Object*) {
        if (self().context()) postDragEvent(beginPoint_, ZuDragEvent::kMoving);
    }
    void touchesMoved(pf::ViewTouch& touch) override {
        if (!self().context()) return;
        cancelPendingPerforms();
        postDragEvent(pointFromTouch(touch), ZuDragEvent::kMoving);
    }
    void touchesEnded(pf::ViewTouch& touch) override {
        if (!self().context()) return;
        cancelPendingPerforms();
        if (dragEvent_) {
            postDragEvent(pointFromTouch(touch), ZuDragEvent::kEnded);
            dragEvent_ = nullptr;
            return;
        }
        self().touchTapped(ZuClickEvent::eventWithContextPointClickCount(self().context(), beginPoint_, touch.tapCount()));
    }
    void touchesCancelled(pf::ViewTouch& touch) override {
        if (!self().context()) return;
        cancelPendingPerforms();
        if (!dragEvent_) return;
        postDragEvent(pointFromTouch(touch), ZuDragEvent::kCancelled);
        dragEvent_ = nullptr;
    }

    double dwellThreshold() const { return dwellThreshold_; }
    void setDwellThreshold(double seconds) { dwellThreshold_ = seconds; }
    pf::Point beginPoint() const { return beginPoint_; }
    ZuDragEvent* dragEvent() const { return dragEvent_.get(); }
    void setDragEvent(ZuDragEvent* event) { dragEvent_ = event; }

protected:
    // Drops a waiting dwell, and whatever else the view waits for.
    void cancelPendingPerforms() { pf::RunLoop::main().cancelPerforms(this); }

    double dwellThreshold_ = 0;
    pf::Point beginPoint_;
    pf::Ref<ZuDragEvent> dragEvent_;

private:
    Self& self() { return static_cast<Self&>(*this); }
    pf::Layer* rootLayer() const {
        auto* context = static_cast<const Self&>(*this).context();
        return context ? context->rootLayer() : nullptr;
    }
    // The next drag event of the touch, posted and kept (and let go when the touch is over).
    void postDragEvent(pf::Point point, int state) {
        auto event = pf::make<ZuDragEvent>();
        event->initWithContextPreviousDragEventPointState(self().context(), dragEvent_, point, state);
        dragEvent_ = event;
        self().postPendingEvent(event);
    }
};

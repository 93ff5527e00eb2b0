#pragma once
// The earlier generation's game view: it shows the root layer of one context and turns touches into
// input events, queued with the running game for its next round. A tap becomes a click with its tap
// count when it lifts; a touch that moves, or is held still for dwellThreshold seconds, becomes a
// chain of drag events instead. Without a context, touches do nothing.

#include "apps/demo/engine/context.h"
#include "platform/ui/view.h"
#include "platform/ui/view_touch.h"
#include "zuvalo/presentation/input_event.h"

namespace demo {

class ZuGameUIView final : public pf::View {
    PF_OBJECT(ZuGameUIView, pf::View)
public:
    static constexpr double kDwellThreshold = 1.0;

    ZuGameUIView() = default;

    void initWithFrame(pf::Rect frame) override;
    // The view's own fields less "beginPoint" and "dragEvent"; the frame, layer and subviews are not saved.
    pf::Ref<pf::MutableArray> encodeKeys() const;
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;
    // After a load: the context wakes and its root layer is shown again.
    void awakeFromCoder();

    // The old context's root layer leaves; the new one's is pinned at the view's top-left corner.
    void changeToContext(ZuContext* context);
    // The touch's place in the context's root layer.
    pf::Point pointFromTouch(const pf::ViewTouch& touch) const;

    void touchesBegan(pf::ViewTouch& touch) override;
    void touchesMoved(pf::ViewTouch& touch) override;
    void touchesEnded(pf::ViewTouch& touch) override;
    void touchesCancelled(pf::ViewTouch& touch) override;
    // The delayed end of the dwell timer: the touch has been held still.
    void touchesDwelled(pf::Object* ignored);

    double dwellThreshold() const { return dwellThreshold_; }
    void setDwellThreshold(double seconds) { dwellThreshold_ = seconds; }
    ZuContext* context() const { return context_.get(); }
    pf::Point beginPoint() const { return beginPoint_; }
    ZuDragEvent* dragEvent() const { return dragEvent_.get(); }

private:
    void showContextLayers();
    void postPendingEvent(ZuInputEvent* event);
    void postDragEvent(pf::Point point, int state);

    double dwellThreshold_ = 0;
    pf::Ref<ZuContext> context_;
    pf::Point beginPoint_;
    pf::Ref<ZuDragEvent> dragEvent_;
    static void describe(pf::ClassBuilder<ZuGameUIView>& c);
};

}  // namespace demo

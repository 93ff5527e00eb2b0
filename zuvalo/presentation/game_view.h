#pragma once
// ZuGameUIView: the one view in which a game is shown and touched. It shows the root layer of one
// context and turns touches into input events, which it queues with the running game for its next
// round. A still touch becomes a click `clickThreshold` seconds after it lifts, unless a new touch
// begins first (a second tap then posts one click with its own tap count); a touch that moves, or
// is held still for `dwellThreshold` seconds, becomes a chain of drag events instead. While the
// view has no context, touches do nothing.
//
// The view owns the skip overlay's handler, made from the class the program registers under the
// name ZuSkippableHandler (that class or one derived from it; a class missing or of another kind
// is a failure naming it).
//
// The view codes itself by the names of its own fields, less the touch in progress; the frame,
// the layer and the subviews are not saved.

#include "platform/runtime/array.h"
#include "platform/ui/view.h"
#include "platform/ui/view_touch.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/presentation/skip_overlay.h"

class ZuGameUIView final : public pf::View {
    PF_OBJECT(ZuGameUIView, pf::View)
public:
    static constexpr double kDwellThreshold = 1.0;
    static constexpr double kClickThreshold = 0.1;

    ZuGameUIView() = default;
    ~ZuGameUIView() override;

    // The thresholds, the skip handler, then reinit.
    void initWithFrame(pf::Rect frame) override;
    // The view's layer is anchored at its top-left corner.
    void reinit();

    // The view's own field names, less "beginPoint" and "dragEvent".
    pf::Ref<pf::MutableArray> encodeKeys() const;
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;
    // After a load: the context wakes and its layers are attached again, then the skip handler wakes.
    void awakeFromCoder();

    // Shows another context: the old one's root layer leaves, the new one adapts to the frame.
    void changeToContext(ZuContext* context);
    // Pins the context's root layer at the view's top-left corner.
    void addContextLayers();
    // The context and the skip handler adapt to the new frame.
    void setFrame(pf::Rect frame) override;
    // The touch's place in the context's root layer.
    pf::Point pointFromTouch(const pf::ViewTouch& touch) const;
    // Queues the event with the running game; dropped when no game runs.
    void postPendingEvent(ZuInputEvent* event);

    void touchesBegan(pf::ViewTouch& touch) override;
    void touchesMoved(pf::ViewTouch& touch) override;
    void touchesEnded(pf::ViewTouch& touch) override;
    void touchesCancelled(pf::ViewTouch& touch) override;
    // The delayed ends of the timers: the touch has been held still; the tap was not followed.
    void touchesDwelled(pf::Object* ignored);
    void lastClick(ZuClickEvent* click);

    double dwellThreshold() const { return dwellThreshold_; }
    void setDwellThreshold(double seconds) { dwellThreshold_ = seconds; }
    double clickThreshold() const { return clickThreshold_; }
    void setClickThreshold(double seconds) { clickThreshold_ = seconds; }
    ZuContext* context() const { return context_.get(); }
    void setContext(ZuContext* context);
    ZuSkippableHandler* skippableHandler() const { return skippableHandler_.get(); }
    void setSkippableHandler(ZuSkippableHandler* handler);
    pf::Point beginPoint() const { return beginPoint_; }
    ZuDragEvent* dragEvent() const { return dragEvent_.get(); }
    void setDragEvent(ZuDragEvent* event);

private:
    // Drops a waiting dwell and a waiting click.
    void cancelPendingPerforms();
    // The next drag event of the touch, posted and kept (and let go when the touch is over).
    void postDragEvent(pf::Point point, int state);

    double dwellThreshold_ = 0;
    double clickThreshold_ = 0;
    pf::Ref<ZuContext> context_;
    pf::Ref<ZuSkippableHandler> skippableHandler_;
    pf::Point beginPoint_;
    pf::Ref<ZuDragEvent> dragEvent_;
    static void describe(pf::ClassBuilder<ZuGameUIView>& c);
};

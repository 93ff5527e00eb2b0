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
// the layer and the subviews are not saved. The game asks it for its context as a ZuPlayerView.

#include "platform/runtime/array.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/game_view_touches.h"
#include "zuvalo/presentation/skip_overlay.h"
#include "zuvalo/world/player_view.h"

class ZuGameUIView final : public ZuGameViewTouches<ZuGameUIView>, public ZuPlayerView {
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

    void initWithCoder(pf::Coder& coder) override;
    // After a load: the context wakes and its layers are attached again, then the skip handler wakes.
    void awakeFromCoder();

    // Shows another context: the old one's root layer leaves, the new one adapts to the frame.
    void changeToContext(ZuContext* context);
    // The context and the skip handler adapt to the new frame.
    void setFrame(pf::Rect frame) override;
    // Queues the event with the running game; dropped when no game runs.
    void postPendingEvent(ZuInputEvent* event);
    // A tap becomes a click once clickThreshold seconds pass without a new touch.
    void touchTapped(ZuClickEvent* click);
    // The delayed end of the click timer: the tap was not followed.
    void lastClick(ZuClickEvent* click);

    double clickThreshold() const { return clickThreshold_; }
    void setClickThreshold(double seconds) { clickThreshold_ = seconds; }
    ZuContext* context() const override { return context_.get(); }
    void setContext(ZuContext* context);
    ZuSkippableHandler* skippableHandler() const { return skippableHandler_.get(); }
    void setSkippableHandler(ZuSkippableHandler* handler);

private:
    double clickThreshold_ = 0;
    pf::Ref<ZuContext> context_;
    pf::Ref<ZuSkippableHandler> skippableHandler_;
    static void describe(pf::ClassBuilder<ZuGameUIView>& c);
};

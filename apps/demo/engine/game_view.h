#pragma once
// The earlier generation's game view: it shows the root layer of one context and turns touches into
// input events, queued with the running game for its next round. A tap becomes a click with its tap
// count when it lifts; a touch that moves, or is held still for dwellThreshold seconds, becomes a
// chain of drag events instead. Without a context, touches do nothing.

#include "apps/demo/engine/context.h"
#include "zuvalo/presentation/game_view_touches.h"

namespace demo {

class ZuGameUIView final : public ZuGameViewTouches<ZuGameUIView> {
    PF_OBJECT(ZuGameUIView, pf::View)
public:
    static constexpr double kDwellThreshold = 1.0;

    ZuGameUIView() = default;

    void initWithFrame(pf::Rect frame) override;
    void initWithCoder(pf::Coder& coder) override;
    // After a load: the context wakes and its root layer is shown again.
    void awakeFromCoder();

    // The old context's root layer leaves; the new one's is pinned at the view's top-left corner.
    void changeToContext(ZuContext* context);
    // Queues the event with the running game.
    void postPendingEvent(ZuInputEvent* event);
    // A tap is a click with its tap count at once.
    void touchTapped(ZuClickEvent* click) { postPendingEvent(click); }

    ZuContext* context() const { return context_.get(); }

private:
    pf::Ref<ZuContext> context_;
    static void describe(pf::ClassBuilder<ZuGameUIView>& c);
};

}  // namespace demo

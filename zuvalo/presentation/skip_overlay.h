#pragma once
// The skip overlay: covers the game view while at least one skippable script block runs. Its control
// queues "kZuSkippedNotification" for the game view's current context on the game's pending queue, so
// the blocks of that context are skipped in the next round. Nested blocks share one overlay.

#include "platform/ui/view.h"
#include "zuvalo/foundation/coding_reflective.h"

class ZuSkippableHandler : public ZuCodingReflective {
    PF_OBJECT(ZuSkippableHandler, ZuCodingReflective)
public:
    static constexpr const char* kSkippableInterface = "ZuSkippable";

    ZuSkippableHandler() = default;
    ~ZuSkippableHandler() override;

    // The overlay is rebuilt, never saved.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // The game view that owns the handler; none is a broken contract.
    virtual void initWithGameUIView(pf::View* view);
    // The first activation shows the overlay.
    virtual void activateSkippable();
    // The last deactivation removes it; one more than there were activations does nothing.
    virtual void deactivateSkippable();
    virtual bool isActive() const { return activeCounter_ != 0; }
    // Shows the "ZuSkippable" interface over the game view. Shown already is a broken contract.
    void loadNib();
    // The overlay's control: the skip reaches the current context in the next round.
    void skip(pf::Object* sender);
    // The overlay takes the size; nothing while none is shown.
    virtual void adaptToScreenBounds(pf::Rect bounds);
    // An overlay shown when the game was saved is shown again.
    void awakeFromCoder() override;

    int activeCounter() const { return activeCounter_; }
    void setActiveCounter(int count) { activeCounter_ = count; }
    // A back reference: the view owns the handler.
    pf::View* view() const { return view_.get(); }
    void setView(pf::View* view) { view_ = view; }
    pf::View* skippableView() const { return skippableView_.get(); }
    void setSkippableView(pf::View* overlay) { skippableView_ = overlay; }

private:
    void removeOverlay();

    int activeCounter_ = 0;
    pf::Weak<pf::View> view_;
    pf::Ref<pf::View> skippableView_;
    static void describe(pf::ClassBuilder<ZuSkippableHandler>& c);
};

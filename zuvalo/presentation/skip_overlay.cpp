/*
 * Keeps a skip button over the game view for as long as a counter of activations is above zero.
 * The first activation builds the overlay and the last deactivation takes it down; a press on the
 * button goes to skip, which queues a notification for the view's context instead of posting it at
 * once. The view has to be set before the first activation, because loadNib asserts it. Saving
 * keeps the counter and leaves out the overlay, which awakeFromCoder builds anew.
 */
#include "zuvalo/presentation/skip_overlay.h"

#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "platform/ui/button.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuSkippableHandler)

namespace {

constexpr pf::Size kButtonSize{80, 36};
constexpr float kButtonInset = 10;

// The "ZuSkippable" interface: a clear view that takes every touch, with a "Skip" button in its
// bottom right corner.
class ZuSkipOverlayView final : public pf::View {
    PF_OBJECT(ZuSkipOverlayView, pf::View)
public:
    ZuSkipOverlayView() = default;
    // In a 480 by 320 view the button's origin is (480 - 80 - 10, 320 - 36 - 10) = (390, 274). The
    // loop gives every subview this same frame, so a second subview would lie exactly over the
    // button.
    void layoutSubviews() override {
        pf::Size size = bounds().size;
        for (const pf::Ref<pf::View>& sub : subviews())
            sub->setFrame({{size.width - kButtonSize.width - kButtonInset, size.height - kButtonSize.height - kButtonInset},
                           kButtonSize});
    }
};

pf::Ref<pf::View> loadSkippableInterface(ZuSkippableHandler& owner) {
    // loadNib gives the overlay its size, and the button moves to its corner.
    auto overlay = pf::makeView<ZuSkipOverlayView>({});
    // Only the size counts here; layoutSubviews replaces the origin.
    auto button = pf::Button::withTitle("Skip", {{0, 0}, kButtonSize});
    button->setBackgroundColor(pf::Color::rgba(0, 0, 0, 0.5f));
    button->titleLabel()->setTextColor(pf::Color::rgba(1, 1, 1, 1));
    // The selector must match the "skip:" operation registered in describe.
    button->addTarget(&owner, pf::sel("skip:"));
    overlay->addSubview(button);
    return overlay;
}

}  // namespace

PF_DEFINE_CLASS(ZuSkipOverlayView)

ZuSkippableHandler::~ZuSkippableHandler() { removeOverlay(); }

void ZuSkippableHandler::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    // The base fills the list first, so that the removal below can take the overlay's key out of
    // it.
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("skippableView"));
}

void ZuSkippableHandler::initWithGameUIView(pf::View* view) {
    ZU_ASSERT(view, "skippable handler needs a view!");
    view_ = view;
}

void ZuSkippableHandler::activateSkippable() {
    // Two nested activations bring the counter to 2 but load only once; the overlay then stays
    // through the first deactivation and goes with the second.
    if (++activeCounter_ == 1) loadNib();
}

void ZuSkippableHandler::deactivateSkippable() {
    // Without this guard a surplus call would make the counter negative, and the next activation
    // would reach 0 instead of 1 and show nothing.
    if (activeCounter_ <= 0) return;
    if (--activeCounter_ == 0) removeOverlay();
}

void ZuSkippableHandler::removeOverlay() {
    // The member is emptied before the view is detached, and the local reference keeps the view
    // alive meanwhile. With no overlay this does nothing, so the destructor can call it in any
    // state.
    if (pf::Ref<pf::View> overlay = std::exchange(skippableView_, nullptr)) overlay->removeFromSuperview();
}

void ZuSkippableHandler::loadNib() {
    ZU_ASSERT(!skippableView_, "SkippableHandler had a skippable view already!");
    pf::View* gameView = view_.get();
    ZU_ASSERT(gameView, "skippable handler needs a view!");
    skippableView_ = loadSkippableInterface(*this);
    // With the anchor in the corner, the later setBounds in adaptToScreenBounds resizes the
    // overlay from its top left and not around its centre.
    skippableView_->layer()->setAnchorPoint({0, 0});
    // The overlay covers the game view: its frame is the game view's own area.
    skippableView_->setFrame({{0, 0}, gameView->bounds().size});
    gameView->addSubview(skippableView_);
}

void ZuSkippableHandler::skip(pf::Object*) {
    ZuGame* game = ZuGame::game();
    pf::View* owner = view_.get();
    // A press without a running game, or after the view is gone, is ignored; a view of another
    // class is a broken contract.
    if (!game || !owner) return;
    auto* gameView = pf::as<ZuGameUIView>(owner);
    ZU_ASSERT(gameView, "the skip overlay's view %@ is no game view", owner);
    ZuContext* context = gameView->context();
    if (!context) return;
    game->addPendingNotification(pf::Notification::create(kZuSkippedNotification, context));
}

void ZuSkippableHandler::adaptToScreenBounds(pf::Rect bounds) {
    // Only the size is taken over; the origin of the given bounds is dropped.
    if (skippableView_) skippableView_->setBounds({{0, 0}, bounds.size});
}

void ZuSkippableHandler::awakeFromCoder() {
    ZuCodingReflective::awakeFromCoder();
    // The decoded counter decides. A nonzero one needs the view back reference to be restored by
    // now, since loadNib asserts it.
    if (isActive()) loadNib();
}

void ZuSkippableHandler::describe(pf::ClassBuilder<ZuSkippableHandler>& c) {
    c.field("activeCounter", &ZuSkippableHandler::activeCounter_)
        .field("view", &ZuSkippableHandler::view_)
        .field("skippableView", &ZuSkippableHandler::skippableView_)
        .classOp("adjustEncodeKeyList:", &ZuSkippableHandler::adjustEncodeKeyList)
        .op("initWithGameUIView:", &ZuSkippableHandler::initWithGameUIView)
        .op("activateSkippable", &ZuSkippableHandler::activateSkippable)
        .op("deactivateSkippable", &ZuSkippableHandler::deactivateSkippable)
        .op("isActive", &ZuSkippableHandler::isActive)
        .op("loadNib", &ZuSkippableHandler::loadNib)
        .op("skip:", &ZuSkippableHandler::skip)
        .op("adaptToScreenBounds:", &ZuSkippableHandler::adaptToScreenBounds)
        .op("activeCounter", &ZuSkippableHandler::activeCounter)
        .op("setActiveCounter:", &ZuSkippableHandler::setActiveCounter)
        .op("view", &ZuSkippableHandler::view)
        .op("setView:", &ZuSkippableHandler::setView)
        .op("skippableView", &ZuSkippableHandler::skippableView)
        .op("setSkippableView:", &ZuSkippableHandler::setSkippableView);
}

/*
 * Decides whether an event belongs to the inventory panel, closes an open panel that was missed,
 * and hands hits to the base handler, which picks an action from the table below. Whether the
 * panel is open is not stored: isOpen compares the wrap layer's position with openPosition_, so
 * moving either one changes the answer. changeIsOpen sets the final position at once and lets an
 * animation show the way there. The take actions handle an item dragged in from another container.
 */
#include "zuvalo/presentation/inventory_input_handler.h"

#include "platform/foundation/notification_center.h"
#include "platform/layers/transaction.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuInventoryInputHandler)

namespace {

using namespace zu_actions;
// Each string must match a name registered with op, since the action is performed by name. The one
// for look is registered by the base's describeActions, the others in describe below.
constexpr const char* toggle = "toggle:point:event:";
constexpr const char* look = "look:point:event:";
constexpr const char* aboutTake = "aboutTake:point:event:";
constexpr const char* take = "take:point:event:";
constexpr const char* offTake = "offTake:point:event:";

// Columns: none, target, old, old + target, source, source + target, source + old, all three.
constexpr ZuInputStateTable kInventoryTable = {{
    {toggle, use, nA, nA, nA, nA, nA, nA},                                                // single click
    {none, look, nA, nA, nA, nA, nA, nA},                                                 // double click
    {none, startDrag, nA, nA, nA, nA, nA, nA},                                            // drag start
    {none, describeItem, offDescribe, describeItem, aboutTake, aboutUseW, offUseW, aboutUseW},  // drag move
    {none, none, offDescribe, offDescribe, take, useW, offUseW, useW},                    // drop
    {none, none, offDescribe, offDescribe, offTake, offUseW, offUseW, offUseW},           // drag cancelled
    {none, none, none, none, none, none, none, none},                                     // ignore
}};

constexpr pf::Point kOpenPosition{120, 100};
constexpr pf::Size kClosedInset{55, 65};

// Layer changes in its scope show at once.
struct ActionsOff {
    ActionsOff() {
        pf::Transaction::begin();
        // Follows begin so that it applies to the new transaction and not to an enclosing one.
        pf::Transaction::setDisableActions(true);
    }
    ~ActionsOff() { pf::Transaction::commit(); }
    // A copy would commit a second time for a single begin.
    ActionsOff(const ActionsOff&) = delete;
    ActionsOff& operator=(const ActionsOff&) = delete;
};

// Nothing for no context or one of another class.
pf::Size screenSizeOf(pf::Object* context) {
    auto* shown = pf::as<ZuContext>(context);
    // The empty size puts the closed position at (-55, -65) when there is no usable context.
    return shown ? shown->screenBounds() : pf::Size{};
}

}  // namespace

const ZuInputStateTable& ZuInventoryInputHandler::stateTable() { return kInventoryTable; }

void ZuInventoryInputHandler::initWithContext(pf::Object* context) {
    ZuBaseInputHandler::initWithContext(context);
    openPosition_ = kOpenPosition;
    pf::Size screen = screenSizeOf(context);
    // A 480 by 320 screen gives (425, 255).
    closedPosition_ = {screen.width - kClosedInset.width, screen.height - kClosedInset.height};
    // The base call has already run createLayers, but before closedPosition_ was computed. This
    // second call replaces that layer with one standing at the right place.
    createLayers();
}

void ZuInventoryInputHandler::createLayers() {
    ZuBaseInputHandler::createLayers();
    wraplayer()->setValueForKey(pf::str("inventorySuperlayer"), "ZuName");
    // Set directly, without changeIsOpen, so no slide runs and no notification follows.
    wraplayer()->setPosition(closedPosition_);
}

void ZuInventoryInputHandler::changeToContainer(ZuContainerAspect* container) {
    // Must be read before the positions change. If the panel stands open at (120, 100) and the new
    // inventory opens at (80, 90), isOpen would answer false once openPosition_ is replaced.
    bool wasOpen = isOpen();
    ZuBaseInputHandler::changeToContainer(container);
    if (container) {
        // A container given here has to be an inventory, as the result is used unchecked. With
        // none, the former positions stay in force.
        ZuInventoryAspect* inventory = container->asInventory();
        openPosition_ = inventory->openPosition();
        closedPosition_ = inventory->closedPosition();
    }
    changeIsOpen(wasOpen);
}

void ZuInventoryInputHandler::driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict,
                                                                           pf::Point point, ZuInputEvent* event) {
    driveStateMachineEventTypeDictPointEvent(kInventoryTable, type, dict, point, event);
}

// The exact comparison works because changeIsOpen assigns this very value. Calling setOpenPosition
// while the panel is open makes it count as closed until it is moved.
bool ZuInventoryInputHandler::isOpen() const { return wraplayer()->position() == openPosition_; }

void ZuInventoryInputHandler::changeIsOpen(bool open) {
    pf::Point destination = open ? openPosition_ : closedPosition_;
    ZuWrapLayer* panel = wraplayer();
    auto slide = pf::BasicAnimation::withKeyPath("position");
    // Reads the start point, so it has to come before setPosition below.
    slide->setFromValue(pf::Value::withPoint(panel->position()));
    slide->setToValue(pf::Value::withPoint(destination));
    slide->setDuration(kSlideDuration);
    slide->setDelegate(this);
    panel->addAnimation(slide, "open");
    ActionsOff atOnce;
    // The layer takes its final position now, with implicit actions off so that only the slide
    // above is seen. From here isOpen already gives the new state, while the panel is still
    // moving.
    panel->setPosition(destination);
}

// Ignores both arguments and reports where the panel stands now, so a slide cut short by a
// reversal announces the newer state. Layer changes that observers make during the post show at
// once.
void ZuInventoryInputHandler::animationDidStopFinished(pf::BasicAnimation*, bool) {
    ActionsOff atOnce;
    pf::NotificationCenter::defaultCenter().postNotification(
        isOpen() ? kZuInventoryDidOpenNotification : kZuInventoryDidCloseNotification, context());
}

bool ZuInventoryInputHandler::clickEvent(ZuClickEvent* event) {
    bool hit = containerItemContainsPointInLayer(event->point(), rootLayer());
    if (isOpen() && !hit) {
        changeIsOpen(false);
        return true;
    }
    // A closed panel that is missed leaves the click to the next handler. A hit with no usable
    // item under it reaches the toggle cell of the table, which is how a tap opens or closes the
    // panel.
    if (!hit) return false;
    return ZuBaseInputHandler::clickEvent(event);
}

bool ZuInventoryInputHandler::dragEvent(ZuDragEvent* event) {
    pf::Point p = wraplayer()->convertPointFromLayer(event->point(), rootLayer());
    bool hit = containerItemContainsPointInLayer(p, wraplayer());
    if (isOpen() && !hit) {
        changeIsOpen(false);
        // No previous event means that the drag begins here. The context still records the step,
        // with no target, but no action runs and the event counts as taken.
        if (!event->previousDragEvent()) {
            convertDragEvent(event);
            updateDragUserdataWithTarget(nullptr);
            return true;
        }
        pf::Ref<pf::MutableDictionary> dict = dragUserdata();
        // A drag already under way has left the panel, so its source hears that it will not be
        // taken. The panel now counts as closed, so further steps outside do not repeat this. The
        // event then falls through to the false answer below, unconverted, for the next handler.
        if (ZuItem* source = role(dict, kZuSrcKey))
            postObjectDictPointEvent(kZuOffTakeItemEvent, source, dict, p, event);
    }
    if (!hit) return false;
    return ZuBaseInputHandler::dragEvent(event);
}

void ZuInventoryInputHandler::toggle(pf::MutableDictionary*, pf::Point, ZuInputEvent*) { changeIsOpen(!isOpen()); }

void ZuInventoryInputHandler::offTakeOld(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    ZuItem* old = role(dict, kZuOldKey);
    // An old target that is the dragged item itself is passed over.
    if (old && role(dict, kZuSrcKey) != old) postObjectDictPointEvent(kZuOffTakeItemEvent, old, dict, point, event);
}

ZuItem* ZuInventoryInputHandler::sourceFromOutside(pf::MutableDictionary* dict) const {
    ZuItem* source = role(dict, kZuSrcKey);
    // An item already held by this container gives null, so moving it about inside the inventory
    // posts no take events.
    return source && zuContainerOf(*source) != container() ? source : nullptr;
}

void ZuInventoryInputHandler::aboutTake(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    offTakeOld(dict, point, event);
    if (ZuItem* source = sourceFromOutside(dict))
        postObjectDictPointEvent(kZuAboutToTakeItemEvent, source, dict, point, event);
}

void ZuInventoryInputHandler::take(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    offTakeOld(dict, point, event);
    if (ZuItem* source = sourceFromOutside(dict)) {
        // Written before posting because the notification takes its target from the dictionary;
        // the item is then both target and source. The entry stays, so the end-of-drag event that
        // driveDrag posts afterwards carries the same target.
        dict->setObjectForKey(source, kZuTargetKey);
        postObjectDictPointEvent(kZuTakeItemBeforeApproachEvent, source, dict, point, event);
    }
}

// Unlike take, leaves the target role as it was.
void ZuInventoryInputHandler::offTake(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
    offTakeOld(dict, point, event);
    if (ZuItem* source = sourceFromOutside(dict))
        postObjectDictPointEvent(kZuOffTakeItemEvent, source, dict, point, event);
}

void ZuInventoryInputHandler::describe(pf::ClassBuilder<ZuInventoryInputHandler>& c) {
    // createLayers reads this field when a loaded handler awakes.
    c.field("closedPosition", &ZuInventoryInputHandler::closedPosition_)
        .field("openPosition", &ZuInventoryInputHandler::openPosition_)
        .op("isOpen", &ZuInventoryInputHandler::isOpen)
        .op("changeIsOpen:", &ZuInventoryInputHandler::changeIsOpen)
        .op("animationDidStop:finished:", &ZuInventoryInputHandler::animationDidStopFinished)
        .op("toggle:point:event:", &ZuInventoryInputHandler::toggle)
        .op("aboutTake:point:event:", &ZuInventoryInputHandler::aboutTake)
        .op("take:point:event:", &ZuInventoryInputHandler::take)
        .op("offTake:point:event:", &ZuInventoryInputHandler::offTake)
        .op("closedPosition", &ZuInventoryInputHandler::closedPosition)
        .op("setClosedPosition:", &ZuInventoryInputHandler::setClosedPosition)
        .op("openPosition", &ZuInventoryInputHandler::openPosition)
        .op("setOpenPosition:", &ZuInventoryInputHandler::setOpenPosition);
}

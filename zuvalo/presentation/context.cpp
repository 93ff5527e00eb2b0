/*
 * Holds together what one player sees, hears and controls: the layer tree, the current camera, the
 * input handlers, the dialog controller and the jukebox. Clicks and drags arrive as notifications,
 * are filtered by context and offered to the handlers in list order until one takes them. Each
 * tick compares the camera's room with roomObserved_, and on a difference updateRoom points the
 * room handler, the observers, the music and the path layer at the new room. Layers are rebuilt by
 * reinit for new and decoded contexts alike, so it has to run before adaptToScreenBounds and
 * changeToCamera.
 */
#include "zuvalo/presentation/context.h"

#include <tuple>

#include "gellwin/arrays.h"
#include "gellwin/objects.h"
#include "platform/runtime/builder.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/sprite_aspect.h"
#include "zuvalo/aspects/usable_aspect.h"
#include "zuvalo/foundation/angles.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/pathfinding/path_finder.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/presentation/game_view.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/presentation/inventory_input_handler.h"
#include "zuvalo/presentation/modal_input_handler.h"
#include "zuvalo/presentation/room_input_handler.h"
#include "zuvalo/presentation/skip_overlay.h"
#include "zuvalo/presentation/text_layer.h"
#include "zuvalo/sound/jukebox.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuContext)

namespace {

// The ribbon is this much narrower than the screen, and this high.
constexpr float kRibbonMargin = 40;
constexpr float kRibbonHeight = 30;
// The tilt layer lies behind everything else in the root layer.
constexpr float kTiltLayerDepth = -1000;

pf::Ref<pf::Layer> namedLayer(const char* name, pf::Point anchor) {
    auto layer = pf::make<pf::Layer>();
    layer->setValueForKey(pf::str(name), "ZuName");
    layer->setAnchorPoint(anchor);
    return layer;
}

// A part of the context, of the class the program registers under T's name.
template <class T>
pf::Ref<T> madePart(ZuContext* context) {
    pf::Ref<T> part = pf::allocRegistered<T>();
    // Allocation and set-up are separate steps; the part is given its context before anyone else
    // gets hold of it.
    part->initWithContext(context);
    return part;
}

// A missing notification, a notification without user info and an absent key all give null, so
// handlers have one case to test.
pf::Object* userInfoValue(const pf::Notification* notification, const char* key) {
    pf::Dictionary* info = notification ? notification->userInfo() : nullptr;
    return info ? info->objectForKey(key) : nullptr;
}

}  // namespace

// The result is null both when the receiver is missing or does not respond and when the method
// itself returns null; a caller cannot tell these apart.
pf::Ref<pf::Object> zuPerformIfAnswered(pf::Object* receiver, const char* selector,
                                        std::initializer_list<pf::Object*> args) {
    pf::Sel s = pf::sel(selector);
    if (!receiver || !pf::respondsToSelector(receiver, s)) return nullptr;
    return pf::perform(receiver, s, args);
}

// Null passes through as no context, while an object of another class fails the assertion.
ZuContext* zuAsContext(pf::Object* object) {
    if (!object) return nullptr;
    auto* context = pf::as<ZuContext>(object);
    ZU_ASSERT(context, "%@ is no player's context", object);
    return context;
}

ZuContext::~ZuContext() {
    // Drops the registrations made in reinit and observeRoomItem, so that no notification is
    // delivered to a destroyed context.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (ribbonLayer_) ribbonLayer_->removeFromSuperlayer();
    if (rootLayer_) rootLayer_->removeFromSuperlayer();
}

// The layers are left out because reinit makes new ones. Without a saved roomObserved, the first
// tick that finds a room runs updateRoom, which sets up the handler, the observers and the music
// again. The screen size has to come from adaptToScreenBounds after loading. The text bubbles stay
// in the saved data, and awakeFromCoder hangs them in the new root layer.
void ZuContext::adjustEncodeKeyList(const pf::Class&, pf::MutableArray* keys) {
    for (const char* key : {"rootLayer", "ribbonLayer", "tiltLayer", "pathFinderLayer", "currentPathFinder",
                            "dragUserdata", "roomObserved", "screenBounds"})
        keys->removeObject(pf::str(key));
}

void ZuContext::initWithCoder(pf::Coder& coder) {
    ZuCodingReflective::initWithCoder(coder);
    using Part = std::tuple<const pf::Object*, const char*, const char*>;
    // Each row pairs a decoded part with its key and the class name it is checked against; this
    // can only happen after the base class has filled the fields.
    for (auto [part, key, className] : {Part{dialogController_.get(), "dialogController", "ZuDialogController"},
                                        {modalInputHandler_.get(), "modalInputHandler", "ZuModalInputHandler"},
                                        {inventoryInputHandler_.get(), "inventoryInputHandler", "ZuInventoryInputHandler"},
                                        {roomInputHandler_.get(), "roomInputHandler", "ZuRoomInputHandler"}})
        ZuCheckDecodedClassNamed(part, key, className);
}

void ZuContext::initWithPlayer(ZuItem* player) {
    tiltDegrees_ = 0;
    player_ = player;
    dialogController_ = madePart<ZuDialogController>(this);
    modalInputHandler_ = madePart<ZuModalInputHandler>(this);
    inventoryInputHandler_ = madePart<ZuInventoryInputHandler>(this);
    roomInputHandler_ = madePart<ZuRoomInputHandler>(this);
    inputEventHandlers_ = pf::MutableArray::make();
    // The order of this list is the order in which events are offered: the modal handler comes
    // first and so can keep a click from the inventory and the room, and the inventory comes
    // before the room.
    for (pf::Object* handler : {static_cast<pf::Object*>(modalInputHandler_.get()),
                                static_cast<pf::Object*>(inventoryInputHandler_.get()),
                                static_cast<pf::Object*>(roomInputHandler_.get())})
        inputEventHandlers_->addObject(handler);
    textBubblesByItem_ = pf::MutableArray::make();
    jukebox_ = pf::make<ZuJukebox>();
    jukebox_->initWithContext(this);
    // Comes last because reinit asks the inventory handler for its layer, which has to be in the
    // root layer from the start.
    reinit();
}

// Builds the layer tree anew and registers for the notifications that do not depend on a room. The
// ribbon and path layers are made here but not yet attached: displayInRibbon hangs the ribbon in
// the root layer, and changeToCamera puts the path layer into the camera's layer.
void ZuContext::reinit() {
    rootLayer_ = namedLayer("rootLayer", {0.5f, 0.5f});
    ribbonLayer_ = namedLayer("ribbonLayer", {0, 0});
    ribbonLayer_->setBackgroundColor(pf::Color::rgba(0, 0, 0));
    ribbonLayer_->setPosition({0, 0});
    tiltLayer_ = namedLayer("tiltLayer", {0.5f, 0.5f});
    rootLayer_->addSublayer(tiltLayer_);
    tiltLayer_->setZPosition(kTiltLayerDepth);
    if (pf::Ref<pf::Layer> inventory = superlayerOf(inventoryInputHandler_)) rootLayer_->addSublayer(inventory);
    pathFinderLayer_ = pf::make<pf::Layer>();
    // With anchor and position at (0, 0), the layer's corner lies on the corner of the camera
    // layer, whose coordinates are the room's.
    pathFinderLayer_->setAnchorPoint({0, 0});
    pathFinderLayer_->setPosition({0, 0});

    pf::NotificationCenter& center = pf::NotificationCenter::defaultCenter();
    // A null sender means these are heard from every sender, which is why clickEvent and dragEvent
    // compare the event's context with this one.
    center.addObserver(this, pf::sel("dragEvent:"), kZuDragEvent, nullptr);
    center.addObserver(this, pf::sel("clickEvent:"), kZuClickEvent, nullptr);
    center.addObserver(this, pf::sel("itemStartedSpeaking:"), kZuItemStartedSpeakingNotification, nullptr);
    center.addObserver(this, pf::sel("itemStoppedSpeaking:"), kZuItemStoppedSpeakingNotification, nullptr);
    // A new context already stands at 0 and returns at once. A decoded one with a saved tilt of 30
    // goes back to 0, in step with the fresh tilt layer, which has no rotation.
    tiltTo(0);
}

void ZuContext::awakeFromCoder() {
    ZuCodingReflective::awakeFromCoder();
    // The camera may be one the game's registry no longer names: it is woken here, once.
    for (ZuCodingReflective* part : {static_cast<ZuCodingReflective*>(camera_.get()),
                                     static_cast<ZuCodingReflective*>(roomInputHandler_.get()),
                                     static_cast<ZuCodingReflective*>(inventoryInputHandler_.get()),
                                     static_cast<ZuCodingReflective*>(dialogController_.get())})
        if (part) part->wakeOnce();
    // Runs after the parts are woken, since it takes the inventory handler's layer, and before the
    // bubbles are hung in the root layer it makes.
    reinit();
    // Decoded data may hold no bubble list; speech handling needs one, as it ignores notifications
    // without it.
    if (!textBubblesByItem_) textBubblesByItem_ = pf::MutableArray::make();
    for (const pf::Ref<pf::Object>& entry : textBubblesByItem_->items()) {
        auto* pair = pf::as<pf::Array>(entry.get());
        // Entries are pairs of item and bubble, as itemStartedSpeaking adds them; anything of
        // another shape is passed over.
        if (auto* bubble = pair && pair->count() == 2 ? pf::as<pf::Layer>(gw::_1(*pair)) : nullptr)
            rootLayer_->addSublayer(bubble);
    }
}

void ZuContext::adaptToScreenBounds(pf::Rect frame) {
    ZU_ASSERT(ribbonLayer_ && tiltLayer_, "no layer to adapt");
    screenBounds_ = frame.size;
    // A 1000 wide screen gets a ribbon of 960 by 30.
    ribbonLayer_->setBounds({{0, 0}, {frame.size.width - kRibbonMargin, kRibbonHeight}});
    // changeToCamera takes the camera's screen size from this layer's bounds, so the frame has to
    // be set before a camera is chosen.
    tiltLayer_->setFrame(frame);
    rootLayer_->setFrame(frame);
    if (dialogController_) dialogController_->adaptToScreenBounds(frame);
}

ZuGameUIView* ZuContext::view() const {
    ZuGame* game = ZuGame::game();
    return game ? pf::as<ZuGameUIView>(game->view()) : nullptr;
}

// Remembers the tilt in degrees and gives the layer radians, so 45 becomes about 0.785 around the
// x axis. An unchanged value returns early and leaves the layer alone; before the layer exists
// only the number is kept.
void ZuContext::tiltTo(float degrees) {
    if (degrees == tiltDegrees_) return;
    tiltDegrees_ = degrees;
    if (tiltLayer_)
        tiltLayer_->setValueForKeyPath(pf::Number::withDouble(ZuDegreesToRadians(degrees)), "transform.rotation.x");
}

// Asked of the camera at each call instead of being stored, so it changes as soon as the followed
// item moves to another room; roomObserved_ is the room last handled by updateRoom.
ZuRoomAspect* ZuContext::room() const { return camera_ ? camera_->room() : nullptr; }

ZuItem* ZuContext::roomItem() const {
    ZuRoomAspect* shown = room();
    return shown ? shown->item() : nullptr;
}

ZuContainerAspect* ZuContext::inventoryContainer() const {
    return inventoryInputHandler_ ? inventoryInputHandler_->container() : nullptr;
}

// Null can mean that there is no handler, that the handler has no container, or that the container
// is not an inventory.
ZuInventoryAspect* ZuContext::inventory() const {
    ZuContainerAspect* aspect = inventoryContainer();
    return aspect ? aspect->asInventory() : nullptr;
}

ZuItem* ZuContext::inventoryItem() const {
    ZuContainerAspect* aspect = inventoryContainer();
    return aspect ? aspect->item() : nullptr;
}

// Takes the old camera and the shared layers out of the tree, then hangs them under the new
// camera. A null camera leaves the view without a room, and updateRoom then clears the handler's
// container and the observers as well.
void ZuContext::changeToCamera(ZuCamera* camera) {
    pf::Ref<ZuCamera> keep(camera);
    // The old camera goes off before the new one goes on: if both show the same room they share
    // its sprite layer, and turning the old one off later would take that layer away from the new
    // one.
    if (camera_) camera_->turnOff();
    pathFinderLayer_->removeFromSuperlayer();
    // The reference keeps the layer alive while it is in no superlayer.
    pf::Ref<pf::Layer> roomWrap = superlayerOf(roomInputHandler_);
    if (roomWrap) roomWrap->removeFromSuperlayer();
    camera_ = camera;
    if (camera_) {
        // The size comes before turnOn, which clamps the view origin against it.
        camera_->adjustToScreenBounds(tiltLayer_->bounds().size);
        camera_->turnOn();
        pf::Layer* cameraLayer = camera_->layer();
        tiltLayer_->addSublayer(cameraLayer);
        if (roomWrap) {
            // turnOn has already added the room's sprite layer. Putting the handler's layer at
            // index 0 and the path layer directly above it leaves both behind the room's sprite
            // layer.
            cameraLayer->insertSublayerAtIndex(roomWrap, 0);
            cameraLayer->insertSublayerAbove(pathFinderLayer_, roomWrap);
        } else {
            cameraLayer->insertSublayerAtIndex(pathFinderLayer_, 0);
        }
    }
    updateRoom();
}

// Brings everything that depends on the shown room into line with it. tick calls this when the
// room differs from roomObserved_, and changeToCamera calls it on each change, even when the room
// stays the same.
void ZuContext::updateRoom() {
    pf::Ref<ZuContext> keep(this);
    pf::Ref<ZuRoomAspect> shown(room());
    if (roomInputHandler_) roomInputHandler_->changeToContainer(shown);
    observeRoomItem(shown ? shown->item() : nullptr);
    // The handler and the observers already belong to the new room when listeners hear of the
    // change.
    pf::NotificationCenter::defaultCenter().postNotification(kZuRoomChangedNotification, this);
    if (jukebox_) jukebox_->startDefaultMusicForRoomIfNeeded();
    // The delegate is the current path finder, so it is cleared before the context lets go of its
    // reference; the redraw request then gets rid of the old room's path.
    pathFinderLayer_->setDelegate(nullptr);
    currentPathFinder_ = nullptr;
    pathFinderLayer_->setNeedsDisplay();
    // Stores the room that was handled above and does not ask for it again. If a listener has
    // changed the room meanwhile, the next tick sees a difference and updates once more.
    roomObserved_ = shown;
}

void ZuContext::observeRoomItem(ZuItem* roomItem) {
    // Without a room item nothing is observed: an observation for no sender would hear every item.
    pf::NotificationCenter& center = pf::NotificationCenter::defaultCenter();
    // The null sender drops the observation whatever room item it was made for, so repeated
    // updates do not leave the same sound heard twice.
    center.removeObserver(this, kZuSoundOccurredNotification, nullptr);
    center.removeObserver(this, kZuPathComputedNotification, nullptr);
    if (!roomItem) return;
    center.addObserver(this, pf::sel("soundOccurred:"), kZuSoundOccurredNotification, roomItem);
    center.addObserver(this, pf::sel("pathComputed:"), kZuPathComputedNotification, roomItem);
}

void ZuContext::changeToInventory(ZuInventoryAspect* inventory) {
    if (inventoryInputHandler_) inventoryInputHandler_->changeToContainer(inventory);
}

void ZuContext::openInventory() {
    if (inventoryInputHandler_) inventoryInputHandler_->changeIsOpen(true);
}

void ZuContext::closeInventory() {
    if (inventoryInputHandler_) inventoryInputHandler_->changeIsOpen(false);
}

// A context without an inventory handler counts as closed.
bool ZuContext::inventoryIsOpen() const { return inventoryInputHandler_ && inventoryInputHandler_->isOpen(); }

// Adds the room's item, the inventory's item and what each holds directly; contents of nested
// containers are not followed. As the target is a set, a player who stands in the room and also
// owns the inventory is in it once.
void ZuContext::addActiveItems(pf::Set* items) {
    if (!items) return;
    for (ZuItem* holder : {roomItem(), inventoryItem()}) {
        if (!holder) continue;
        items->addObject(holder);
        ZuContainerAspect* container = zuContainer(*holder);
        pf::Ref<pf::Array> held = container ? container->containedItems() : nullptr;
        if (held)
            for (const pf::Ref<pf::Object>& item : held->items()) items->addObject(item);
    }
}

void ZuContext::tick(double time) {
    pf::Ref<ZuContext> keep(this);
    // The room is brought up to date first, so that the handlers below tick with the container
    // that is shown now.
    if (roomObserved_.get() != room()) updateRoom();
    if (camera_) camera_->tick(time);
    if (roomInputHandler_) roomInputHandler_->tick(time);
    if (inventoryInputHandler_) inventoryInputHandler_->tick(time);
}

// The event travels as the notification's object. Events of other contexts also arrive here and
// are dropped.
void ZuContext::clickEvent(pf::Notification* notification) {
    auto* event = notification ? pf::as<ZuInputEvent>(notification->object()) : nullptr;
    if (event && event->context() == this) delegateInputEventSelector(event, pf::sel("clickEvent:"));
}

void ZuContext::dragEvent(pf::Notification* notification) {
    auto* event = notification ? pf::as<ZuInputEvent>(notification->object()) : nullptr;
    if (event && event->context() == this) delegateInputEventSelector(event, pf::sel("dragEvent:"));
}

// Offers the event to the handlers one after another and stops at the first that returns true. A
// click that the modal and inventory handlers decline thus reaches the room handler.
void ZuContext::delegateInputEventSelector(ZuInputEvent* event, pf::Sel selector) {
    static const pf::Sel click = pf::sel("clickEvent:");
    static const pf::Sel drag = pf::sel("dragEvent:");
    ZU_ASSERT(selector == click || selector == drag, "input events are offered as clickEvent: or dragEvent:, not %s",
              selector.name());
    auto* clicked = pf::as<ZuClickEvent>(event);
    auto* dragged = pf::as<ZuDragEvent>(event);
    // The event's class has to fit the selector: a drag offered as clickEvent: is dropped without
    // asking a handler.
    if (!inputEventHandlers_ || (selector == click ? !clicked : !dragged)) return;
    pf::Ref<ZuContext> keep(this);
    // A handler may change the list while it handles the event.
    std::vector<pf::Ref<pf::Object>> handlers = inputEventHandlers_->items();
    for (const pf::Ref<pf::Object>& entry : handlers) {
        // List entries that are not input handlers give null here and are skipped.
        auto* handler = dynamic_cast<ZuInputEventHandler*>(entry.get());
        if (handler && (selector == click ? handler->clickEvent(clicked) : handler->dragEvent(dragged))) return;
    }
}

// Translates a raw drag event into a drag phase, using the presence of dragUserdata_ as the sign
// that a drag is under way. Two moving events and an ended one give kZuDragStart, kZuDragMove and
// kZuDrop. If the dictionary is set to null in between, the rest of the drag is ignored. It is not
// cleared here on a drop or a cancel, so the caller can still read it.
int ZuContext::convertDragEventToMidEventAndUpdateDragUserdata(ZuDragEvent* event) {
    if (!event) return kZuIgnoreEvent;
    switch (event->state()) {
    case ZuDragEvent::kMoving:
        // A moving event without a predecessor begins a drag, and its fresh dictionary discards
        // whatever an earlier drag left behind.
        if (!event->previousDragEvent()) {
            dragUserdata_ = pf::MutableDictionary::make();
            return kZuDragStart;
        }
        return dragUserdata_ ? kZuDragMove : kZuIgnoreEvent;
    case ZuDragEvent::kEnded: return dragUserdata_ ? kZuDrop : kZuIgnoreEvent;
    case ZuDragEvent::kCancelled: return dragUserdata_ ? kZuDragCancelled : kZuIgnoreEvent;
    }
    ZU_FAIL("Unknown input event state: %d (%@)", event->state(), event);
}

// Shifts the current target to the old one and stores the new target, so that a caller can compare
// the two. Moving over a lamp, then a door, then nothing gives target lamp without old, target
// door with old lamp, and no target with old door.
void ZuContext::updateDragUserdataWithTarget(ZuItem* item) {
    pf::MutableDictionary* userdata = dragUserdata_;
    if (!userdata) return;
    if (pf::Ref<pf::Object> target = userdata->objectForKey(kZuTargetKey)) userdata->setObjectForKey(target, kZuOldKey);
    else userdata->removeObjectForKey(kZuOldKey);
    bool dragging = userdata->objectForKey(kZuSrcKey) != nullptr;
    // Until a source item has been recorded, any item can be the target; once something is being
    // dragged, only a usable item can.
    bool qualifies = item && (!dragging || zuIsUsable(*item));
    if (qualifies) userdata->setObjectForKey(item, kZuTargetKey);
    else userdata->removeObjectForKey(kZuTargetKey);
}

// Clearing first means one text at a time, and a null text just empties the ribbon.
void ZuContext::displayInRibbon(pf::String* text) {
    clearRibbon();
    if (!text || !ribbonLayer_ || !rootLayer_) return;
    pf::Ref<pf::Layer> board =
        ZuTextLayer::billboard(text->str(), true, "Helvetica", 20, pf::Color::rgba(1, 1, 1), 10.0f, false);
    // The anchor in the middle of the top edge centres the text: on a 960 wide ribbon the board
    // hangs at x 480.
    board->setAnchorPoint({0.5f, 0});
    board->setPosition({ribbonLayer_->bounds().size.width / 2, 0});
    ribbonLayer_->addSublayer(board);
    // The ribbon is in the tree only while it shows text; adding it anew puts it after the other
    // sublayers of the root.
    rootLayer_->addSublayer(ribbonLayer_);
}

void ZuContext::clearRibbon() {
    if (!ribbonLayer_) return;
    ribbonLayer_->removeFromSuperlayer();
    ribbonLayer_->setSublayers({});
}

void ZuContext::itemStartedSpeaking(pf::Notification* notification) {
    pf::Object* colour = userInfoValue(notification, kZuSpeechColorKey);
    // A speech notification has to carry a colour; a missing text or item, by contrast, is passed
    // over without a bubble.
    ZU_ASSERT(colour, "No text color.");
    auto* color = pf::as<pf::Color>(colour);
    auto* text = pf::as<pf::String>(userInfoValue(notification, kZuLocalizedSpeechTextKey));
    auto* item = pf::as<ZuItem>(notification->object());
    if (!item || !text || !color || !rootLayer_ || !textBubblesByItem_) return;
    pf::Ref<pf::Layer> bubble =
        ZuTextLayer::textBubble(text->str(), color, speechBubblePointInRootLayer(item), screenBounds_, true);
    rootLayer_->addSublayer(bubble);
    // The pair is what itemStoppedSpeaking searches by item. An item that starts twice gets two
    // pairs, and both bubbles go when it stops.
    textBubblesByItem_->addObject(gw::pairedWith(item, bubble));
}

void ZuContext::itemStoppedSpeaking(pf::Notification* notification) {
    pf::Object* item = notification ? notification->object() : nullptr;
    if (!item || !textBubblesByItem_) return;
    // The loop walks a copy because it removes entries from the list itself.
    std::vector<pf::Ref<pf::Object>> entries = textBubblesByItem_->items();
    for (const pf::Ref<pf::Object>& entry : entries) {
        auto* pair = pf::as<pf::Array>(entry.get());
        // Items are compared by identity, not by equality.
        if (!pair || pair->count() != 2 || gw::_0(*pair) != item) continue;
        if (auto* bubble = pf::as<pf::Layer>(gw::_1(*pair))) bubble->removeFromSuperlayer();
        textBubblesByItem_->removeObjectIdenticalTo(entry);
    }
}

// Gives the middle of the frame's minY edge in root coordinates: a frame from x 100 to 140 with
// minY 200 gives (120, 200). An item without a sprite gives the middle of an empty rectangle.
pf::Point ZuContext::speechBubblePointInRootLayer(ZuItem* item) const {
    ZuSpriteAspect* sprite = item ? item->aspect<ZuSpriteAspect>() : nullptr;
    pf::Rect frame = sprite ? sprite->frameInLayer(rootLayer_) : pf::Rect{};
    return {frame.midX(), frame.minY()};
}

// Registered for the shown room's item only, so sounds posted by other rooms' items are not played
// here.
void ZuContext::soundOccurred(pf::Notification* notification) {
    if (auto* sound = pf::as<ZuSound>(userInfoValue(notification, kZuSoundKey))) sound->play();
}

void ZuContext::setIsModal(bool modal) {
    // Blocking works through the handler's first place in the list built by initWithPlayer.
    if (modalInputHandler_) modalInputHandler_->setIsBlocking(modal);
}

void ZuContext::resumeDialog(ZuDialog* dialog) {
    if (dialogController_) dialogController_->resumeDialog(dialog);
}

// Without a view, or with a view that has no skippable handler, this does nothing.
void ZuContext::activateSkippable() {
    ZuGameUIView* shown = view();
    if (ZuSkippableHandler* skip = shown ? shown->skippableHandler() : nullptr) skip->activateSkippable();
}

void ZuContext::deactivateSkippable() {
    ZuGameUIView* shown = view();
    if (ZuSkippableHandler* skip = shown ? shown->skippableHandler() : nullptr) skip->deactivateSkippable();
}

void ZuContext::pathComputed(pf::Notification* notification) {
    auto* finder = pf::as<ZuPathFinder>(userInfoValue(notification, kPathFinderKey));
    if (!finder || !pathFinderLayer_) return;
    // The context holds the finder for as long as the layer uses it as delegate; updateRoom ends
    // both together.
    currentPathFinder_ = finder;
    // Bounds of the room's size let the finder draw in room coordinates.
    pathFinderLayer_->setBounds({{0, 0}, finder->roomSize()});
    pathFinderLayer_->setDelegate(finder);
    pathFinderLayer_->setNeedsDisplay();
}

void ZuContext::dumpLayers() const {
    if (rootLayer_) zuDumpSublayers(*rootLayer_);
}

// Returns a counted reference, so that callers can move the layer from one superlayer to another
// without losing it.
pf::Ref<pf::Layer> ZuContext::superlayerOf(const ZuBaseInputHandler* handler) {
    return pf::Ref<pf::Layer>(handler ? handler->superlayer() : nullptr);
}

// These setters replace only the reference. inputEventHandlers_ is a separate list, so a replaced
// handler goes on receiving events, and the new one gets none, until that list is changed too.
void ZuContext::setDialogController(ZuDialogController* controller) { dialogController_ = controller; }
void ZuContext::setModalInputHandler(ZuModalInputHandler* handler) { modalInputHandler_ = handler; }
void ZuContext::setInventoryInputHandler(ZuInventoryInputHandler* handler) { inventoryInputHandler_ = handler; }
void ZuContext::setRoomInputHandler(ZuRoomInputHandler* handler) { roomInputHandler_ = handler; }

// Storing a room other than the shown one makes the next tick run updateRoom.
void ZuContext::setRoomObserved(ZuRoomAspect* room) { roomObserved_ = room; }

void ZuContext::setJukebox(ZuJukebox* jukebox) { jukebox_ = jukebox; }

// The names bind this class to strings used elsewhere: reinit and observeRoomItem register
// observers by the selector names, and adjustEncodeKeyList removes keys by the field names. A
// rename here has to be made there as well.
void ZuContext::describe(pf::ClassBuilder<ZuContext>& c) {
    c.field("screenBounds", &ZuContext::screenBounds_)
        .field("tiltDegrees", &ZuContext::tiltDegrees_)
        .field("camera", &ZuContext::camera_)
        .field("player", &ZuContext::player_)
        .field("roomObserved", &ZuContext::roomObserved_)
        .field("rootLayer", &ZuContext::rootLayer_)
        .field("tiltLayer", &ZuContext::tiltLayer_)
        .field("ribbonLayer", &ZuContext::ribbonLayer_)
        .field("dialogController", &ZuContext::dialogController_)
        .field("modalInputHandler", &ZuContext::modalInputHandler_)
        .field("inventoryInputHandler", &ZuContext::inventoryInputHandler_)
        .field("roomInputHandler", &ZuContext::roomInputHandler_)
        .field("pathFinderLayer", &ZuContext::pathFinderLayer_)
        .field("currentPathFinder", &ZuContext::currentPathFinder_)
        .field("jukebox", &ZuContext::jukebox_)
        .field("inputEventHandlers", &ZuContext::inputEventHandlers_)
        .field("dragUserdata", &ZuContext::dragUserdata_)
        .field("textBubblesByItem", &ZuContext::textBubblesByItem_)
        .field("viewOrigin", &ZuContext::viewOrigin_)
        .field("centeringRect", &ZuContext::centeringRect_)
        .classOp("adjustEncodeKeyList:", &ZuContext::adjustEncodeKeyList)
        .op("initWithPlayer:", &ZuContext::initWithPlayer)
        .op("reinit", &ZuContext::reinit)
        .op("adaptToScreenBounds:", &ZuContext::adaptToScreenBounds)
        .op("view", &ZuContext::view)
        .op("tiltTo:", &ZuContext::tiltTo)
        .op("room", &ZuContext::room)
        .op("roomItem", &ZuContext::roomItem)
        .op("inventory", &ZuContext::inventory)
        .op("inventoryItem", &ZuContext::inventoryItem)
        .op("changeToCamera:", &ZuContext::changeToCamera)
        .op("updateRoom", &ZuContext::updateRoom)
        .op("changeToInventory:", &ZuContext::changeToInventory)
        .op("openInventory", &ZuContext::openInventory)
        .op("closeInventory", &ZuContext::closeInventory)
        .op("inventoryIsOpen", &ZuContext::inventoryIsOpen)
        .op("addActiveItems:", &ZuContext::addActiveItems)
        .op("tick:", &ZuContext::tick)
        .op("clickEvent:", &ZuContext::clickEvent)
        .op("dragEvent:", &ZuContext::dragEvent)
        .op("delegateInputEvent:selector:", &ZuContext::delegateInputEventSelector)
        .op("convertDragEventToMidEventAndUpdateDragUserdata:",
            &ZuContext::convertDragEventToMidEventAndUpdateDragUserdata)
        .op("updateDragUserdataWithTarget:", &ZuContext::updateDragUserdataWithTarget)
        .op("displayInRibbon:", &ZuContext::displayInRibbon)
        .op("clearRibbon", &ZuContext::clearRibbon)
        .op("itemStartedSpeaking:", &ZuContext::itemStartedSpeaking)
        .op("itemStoppedSpeaking:", &ZuContext::itemStoppedSpeaking)
        .op("speechBubblePointInRootLayer:", &ZuContext::speechBubblePointInRootLayer)
        .op("soundOccurred:", &ZuContext::soundOccurred)
        .op("setIsModal:", &ZuContext::setIsModal)
        .op("resumeDialog:", &ZuContext::resumeDialog)
        .op("activateSkippable", &ZuContext::activateSkippable)
        .op("deactivateSkippable", &ZuContext::deactivateSkippable)
        .op("pathComputed:", &ZuContext::pathComputed)
        .op("dumpLayers", &ZuContext::dumpLayers)
        .op("screenBounds", &ZuContext::screenBounds)
        .op("setScreenBounds:", &ZuContext::setScreenBounds)
        .op("tiltDegrees", &ZuContext::tiltDegrees)
        .op("setTiltDegrees:", &ZuContext::setTiltDegrees)
        .op("camera", &ZuContext::camera)
        .op("setCamera:", &ZuContext::setCamera)
        .op("player", &ZuContext::player)
        .op("setPlayer:", &ZuContext::setPlayer)
        .op("roomObserved", &ZuContext::roomObserved)
        .op("setRoomObserved:", &ZuContext::setRoomObserved)
        .op("rootLayer", &ZuContext::rootLayer)
        .op("tiltLayer", &ZuContext::tiltLayer)
        .op("ribbonLayer", &ZuContext::ribbonLayer)
        .op("pathFinderLayer", &ZuContext::pathFinderLayer)
        .op("dialogController", &ZuContext::dialogController)
        .op("setDialogController:", &ZuContext::setDialogController)
        .op("modalInputHandler", &ZuContext::modalInputHandler)
        .op("setModalInputHandler:", &ZuContext::setModalInputHandler)
        .op("inventoryInputHandler", &ZuContext::inventoryInputHandler)
        .op("setInventoryInputHandler:", &ZuContext::setInventoryInputHandler)
        .op("roomInputHandler", &ZuContext::roomInputHandler)
        .op("setRoomInputHandler:", &ZuContext::setRoomInputHandler)
        .op("currentPathFinder", &ZuContext::currentPathFinder)
        .op("jukebox", &ZuContext::jukebox)
        .op("setJukebox:", &ZuContext::setJukebox)
        .op("inputEventHandlers", &ZuContext::inputEventHandlers)
        .op("setInputEventHandlers:", &ZuContext::setInputEventHandlers)
        .op("dragUserdata", &ZuContext::dragUserdata)
        .op("setDragUserdata:", &ZuContext::setDragUserdata)
        .op("textBubblesByItem", &ZuContext::textBubblesByItem)
        .op("setTextBubblesByItem:", &ZuContext::setTextBubblesByItem)
        .op("viewOrigin", &ZuContext::viewOrigin)
        .op("setViewOrigin:", &ZuContext::setViewOrigin)
        .op("centeringRect", &ZuContext::centeringRect)
        .op("setCenteringRect:", &ZuContext::setCenteringRect);
}

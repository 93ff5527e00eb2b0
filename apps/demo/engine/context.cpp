/*
 * Presents the game to one player: it keeps the room and inventory on view, the layers they appear
 * in, and the handlers that take the player's input. Clicks and drags arrive as notifications, are
 * filtered by context and offered to the dialog, inventory and room handlers in turn until one
 * takes them. Changing room or inventory swaps the container, remounts its layer and tells the
 * items involved. Layers are not saved, so a fresh context and a decoded one both build them
 * before anything is mounted.
 */
#include "apps/demo/engine/context.h"

#include <functional>

#include "apps/demo/engine/event_names.h"
#include "apps/demo/engine/game.h"
#include "platform/foundation/notification_center.h"
#include "platform/layers/animation.h"
#include "platform/runtime/builder.h"
#include "platform/ui/view.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/context.h"
#include "zuvalo/presentation/text_layer.h"

namespace demo {

PF_DEFINE_CLASS(ZuContext)

namespace {

// The item and everything it holds, containers before what they hold.
void forTree(ZuItem* item, const std::function<void(ZuItem&)>& visit) {
    // A null root is allowed, so the first change of room, with no old one, needs no special case.
    if (!item) return;
    visit(*item);
    for (const pf::Ref<ZuItem>& child : item->children()) forTree(child, visit);
}

pf::Ref<pf::Object> makeHandler(const char* className, ZuContext* context) {
    // Handlers are found by name and driven by selector, so this code needs none of their types. A
    // class that is not registered or cannot be allocated gives null, and the context works
    // without that handler.
    pf::Class* cls = pf::ClassRegistry::current().classNamed(className);
    if (!cls || !cls->canAlloc()) return nullptr;
    pf::Ref<pf::Object> handler = cls->alloc();
    pf::perform(handler, "initWithContext:", {context});
    return handler;
}

pf::Ref<pf::Layer> plainLayer(const char* name) {
    auto layer = pf::make<pf::Layer>();
    layer->setAnchorPoint({0, 0});
    layer->setName(name);
    return layer;
}

}  // namespace

ZuContext::~ZuContext() {
    // The observers capture a bare pointer to this context, so they must be gone before it is. The
    // rule is uninstalled only if a game still exists.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (ZuGame* game = ZuGame::game(); game && viewShiftRule_) game->uninstallRule(viewShiftRule_);
}

void ZuContext::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuCodingReflective::adjustEncodeKeyList(cls, keys);
    // These three layers are rebuilt by awakeFromCoder. The strings must match the field names in
    // describe, or the layers would stay in the list of saved keys.
    for (const char* key : {"rootLayer", "roomLayer", "ribbonLayer"}) keys->removeObject(pf::str(key));
}

pf::Ref<ZuContext> ZuContext::contextWithPlayerNamed(const std::string& name) {
    ZuGame* game = ZuGame::game();
    // The player is fetched or loaded through the game, so a game must be current before a context
    // can be made.
    ZU_ASSERT(game, "No game runs for the player %@", pf::str(name).get());
    auto context = pf::make<ZuContext>();
    context->initWithPlayer(game->getOrLoadItemWithName(name));
    return context;
}

void ZuContext::initWithPlayer(ZuItem* player) {
    player_ = player;
    dragUserdata_ = pf::MutableDictionary::make();
    // The layers come before the handlers, which receive this context, and before the mounting
    // below, which needs somewhere to put the handlers' layers.
    makeLayers();
    observeInputEvents();
    dialogInputHandler_ = makeHandler("ZuDialogInputHandler", this);
    inventoryInputHandler_ = makeHandler("ZuInventoryInputHandler", this);
    roomInputHandler_ = makeHandler("ZuRoomInputHandler", this);
    inputEventHandlers_ = pf::MutableArray::make();
    // This order is the order of input: the dialog handler is asked first and the room handler
    // last. Handlers that could not be made are left out.
    for (pf::Object* handler : {dialogInputHandler_.get(), inventoryInputHandler_.get(), roomInputHandler_.get()})
        if (handler) inputEventHandlers_->addObject(handler);
    // No room or inventory is chosen yet, so the null containers only mount the handlers' layers.
    attachContainerLayer(roomInputHandler_, nullptr, roomLayer_);
    attachContainerLayer(inventoryInputHandler_, nullptr, rootLayer_);
    viewShiftRule_ = pf::make<ZuViewShiftRule>();
    viewShiftRule_->initWithContext(this);
    if (ZuGame* game = ZuGame::game()) game->installRule(viewShiftRule_);
}

void ZuContext::makeLayers() {
    rootLayer_ = plainLayer("rootLayer");
    roomLayer_ = plainLayer("roomLayer");
    ribbonLayer_ = plainLayer("ribbonLayer");
    rootLayer_->addSublayer(roomLayer_);
    // Added after the room layer, so the ribbon lies over the room.
    rootLayer_->addSublayer(ribbonLayer_);
    // The room moves against the view: an origin of (100, 0) puts the room layer at (-100, 0).
    // After decoding this restores the saved view.
    roomLayer_->setPosition({-viewOrigin_.x, -viewOrigin_.y});
}

void ZuContext::attachContainerLayer(pf::Object* handler, ZuItem* container, pf::Layer* into) {
    if (!handler) return;
    // One method serves both handlers; which handler it is given picks the pair of selectors.
    // Anything other than the room handler is treated as the inventory's.
    bool forRoom = handler == roomInputHandler_.get();
    // The handler is told of its new container before it is asked for its layer. A null container
    // skips this and only mounts the layer.
    if (container) zuPerformIfAnswered(handler, forRoom ? "changeToRoom:" : "changeToInventory:", {container});
    pf::Ref<pf::Object> layer = zuPerformIfAnswered(handler, forRoom ? "roomSuperlayer" : "inventorySuperlayer");
    // A layer already in the right place is left alone, which keeps its position among its
    // siblings.
    if (auto* superlayer = pf::as<pf::Layer>(layer.get()); superlayer && superlayer->superlayer() != into) {
        superlayer->removeFromSuperlayer();
        // Inserted just above the room layer, so the inventory covers the room but stays under the
        // ribbon.
        if (into == rootLayer_) rootLayer_->insertSublayerAbove(superlayer, roomLayer_);
        else into->addSublayer(superlayer);
    }
}

void ZuContext::observeInputEvents() {
    pf::NotificationCenter& center = pf::NotificationCenter::defaultCenter();
    // Clears earlier registrations first, so running this again does not deliver each event twice.
    center.removeObserver(this);
    center.addObserver(this, kZuClickEvent, nullptr, [this](pf::Notification* n) {
        auto* click = pf::as<ZuClickEvent>(n->object());
        // The observer is registered for no particular sender, so events meant for another context
        // arrive too and are dropped here.
        if (click && click->context() == this) clickEvent(click);
    });
    center.addObserver(this, kZuDragEvent, nullptr, [this](pf::Notification* n) {
        auto* drag = pf::as<ZuDragEvent>(n->object());
        if (drag && drag->context() == this) dragEvent(drag);
    });
}

void ZuContext::awakeFromCoder() {
    // Runs once the saved fields are back. The new layers are empty, so the handlers are woken
    // first and their layers then mounted again with the saved room and inventory.
    makeLayers();
    observeInputEvents();
    for (pf::Object* handler : {dialogInputHandler_.get(), inventoryInputHandler_.get(), roomInputHandler_.get()})
        zuPerformIfAnswered(handler, "awakeFromCoder");
    attachContainerLayer(roomInputHandler_, room_, roomLayer_);
    attachContainerLayer(inventoryInputHandler_, inventory_, rootLayer_);
}

void ZuContext::changeToRoom(ZuItem* room, pf::String* viewOriginName) {
    // Holds the old room, which the assignment below might otherwise release before its items are
    // told they left view.
    pf::Ref<ZuItem> old = room_;
    if (old != room) {
        room_ = room;
        // The new room is already set here, so an item asking isViewingItem from this callback
        // gets the answer for the new state.
        forTree(old, [](ZuItem& item) { item.becameUnviewedInContext(); });
        attachContainerLayer(roomInputHandler_, room, roomLayer_);
        // Two full passes: every item of the room has had the first call before one gets the
        // second, so the second may count on the whole tree being prepared.
        forTree(room, [](ZuItem& item) { item.becameViewedInContext1(); });
        forTree(room, [](ZuItem& item) { item.becameViewedInContext2(); });
    }
    // Also applies when the room stays the same, which makes a call with the current room a plain
    // move of the view, without animation.
    if (viewOriginName) changeViewOriginWithNameAnimated(viewOriginName, false);
}

void ZuContext::changeToInventory(ZuItem* inventory) {
    pf::Ref<ZuItem> old = inventory_;
    // The same inventory again does nothing, so its items are not told twice. Otherwise the steps
    // follow the order used for rooms.
    if (old == inventory) return;
    inventory_ = inventory;
    forTree(old, [](ZuItem& item) { item.becameUnviewedInContext(); });
    attachContainerLayer(inventoryInputHandler_, inventory, rootLayer_);
    forTree(inventory, [](ZuItem& item) { item.becameViewedInContext1(); });
    forTree(inventory, [](ZuItem& item) { item.becameViewedInContext2(); });
}

void ZuContext::changeViewOriginWithNameAnimated(pf::String* name, bool animated) {
    // Origins are looked up by name in the room's role, so a room must be on view before the
    // origin can change.
    ZU_ASSERT(room_ && room_->roomRole(), "The room %@ has no view origins", room_.get());
    pf::Point origin = room_->roomRole()->viewOriginWithName(name);
    viewOriginName_ = name ? pf::str(name->str()) : nullptr;
    viewOrigin_ = origin;
    pf::Point to{-origin.x, -origin.y};
    if (animated) {
        auto move = pf::BasicAnimation::withKeyPath("position");
        // The starting point has to be read before the final position is set below.
        move->setFromValue(pf::Value::withPoint(roomLayer_->position()));
        move->setToValue(pf::Value::withPoint(to));
        move->setDuration(kViewShiftDuration);
        roomLayer_->addAnimation(move, "viewShift");
    }
    // Set at once even when animated: the animation only plays over the move, and the layer is
    // already at its target when it ends.
    roomLayer_->setPosition(to);
}

bool ZuContext::isViewingItem(const ZuItem* item) const {
    if (!item) return false;
    // An item counts as viewed when it is the room or inventory itself or lies inside one, whether
    // or not it can be seen at the current origin.
    for (const ZuItem* shown : {room_.get(), inventory_.get()})
        if (shown && (item == shown || item->isContainedBy(shown))) return true;
    return false;
}

bool ZuContext::offer(const char* selector, ZuInputEvent* event) {
    // A handler may set off a change that drops this context, so it is held until the loop is
    // done.
    pf::Ref<ZuContext> keep(this);
    // Loops over a copy, so a handler that changes the list does not disturb the round.
    std::vector<pf::Ref<pf::Object>> handlers = inputEventHandlers_->items();
    for (const pf::Ref<pf::Object>& handler : handlers) {
        pf::Ref<pf::Object> taken = zuPerformIfAnswered(handler, selector, {event});
        // Only a true number ends the round; no answer, or another kind of object, passes the
        // event on.
        auto* yes = pf::as<pf::Number>(taken.get());
        if (yes && yes->boolValue()) return true;
    }
    return false;
}

bool ZuContext::clickEvent(ZuClickEvent* event) { return offer("clickEvent:", event); }
bool ZuContext::dragEvent(ZuDragEvent* event) { return offer("dragEvent:", event); }

void ZuContext::tick(double time) {
    std::vector<pf::Ref<pf::Object>> handlers = inputEventHandlers_->items();
    // Unlike input, the tick goes to every handler, whatever the others answer.
    for (const pf::Ref<pf::Object>& handler : handlers) zuPerformIfAnswered(handler, "tick:", {pf::Number::withDouble(time)});
}

void ZuContext::displayInRibbon(pf::String* text, pf::Color* color) {
    // Cleared before the check, so at most one line shows and a null text just empties the ribbon.
    clearRibbon();
    if (!text) return;
    pf::Ref<pf::Color> white = pf::Color::rgba(1, 1, 1);
    pf::Ref<pf::Layer> board =
        ZuTextLayer::billboard(text->str(), true, "Helvetica", 20, color ? color : white.get(), 10.0f, false);
    // The anchor is the middle of the top edge, so on a view 320 points wide the board is centred
    // at x = 160 and hangs from the top.
    board->setAnchorPoint({0.5f, 0});
    // Centred on the game view: the ribbon layer itself has no width.
    ZuGame* game = ZuGame::game();
    auto* view = game ? pf::as<pf::View>(game->view()) : nullptr;
    board->setPosition({(view ? view->bounds().size.width : ribbonLayer_->bounds().size.width) / 2, 0});
    ribbonLayer_->addSublayer(board);
}

void ZuContext::clearRibbon() { ribbonLayer_->setSublayers({}); }

void ZuContext::dumpLayers() const {
    if (rootLayer_) zuDumpSublayers(*rootLayer_);
}

void ZuContext::describe(pf::ClassBuilder<ZuContext>& c) {
    c.field("player", &ZuContext::player_)
        .field("room", &ZuContext::room_)
        .field("inventory", &ZuContext::inventory_)
        .field("rootLayer", &ZuContext::rootLayer_)
        .field("roomLayer", &ZuContext::roomLayer_)
        .field("ribbonLayer", &ZuContext::ribbonLayer_)
        .field("viewOriginName", &ZuContext::viewOriginName_)
        .field("viewOrigin", &ZuContext::viewOrigin_)
        .field("dialogInputHandler", &ZuContext::dialogInputHandler_)
        .field("inventoryInputHandler", &ZuContext::inventoryInputHandler_)
        .field("roomInputHandler", &ZuContext::roomInputHandler_)
        .field("viewShiftRule", &ZuContext::viewShiftRule_)
        .field("inputEventHandlers", &ZuContext::inputEventHandlers_)
        .field("dragUserdata", &ZuContext::dragUserdata_)
        .classOp("adjustEncodeKeyList:", &ZuContext::adjustEncodeKeyList)
        .classOp("contextWithPlayerNamed:",
                 [](const pf::Class&, pf::String* name) { return ZuContext::contextWithPlayerNamed(name->str()); })
        .op("changeToRoom:viewOriginWithName:", &ZuContext::changeToRoom)
        .op("changeToInventory:", &ZuContext::changeToInventory)
        .op("changeViewOriginWithName:animated:", &ZuContext::changeViewOriginWithNameAnimated)
        .op("isViewingItem:", &ZuContext::isViewingItem)
        .op("clickEvent:", &ZuContext::clickEvent)
        .op("dragEvent:", &ZuContext::dragEvent)
        .op("tick:", &ZuContext::tick)
        .op("dumpLayers", &ZuContext::dumpLayers)
        .fn("displayInRibbon:", [](ZuContext& c, pf::String* text) { c.displayInRibbon(text); })
        .op("clearRibbon", &ZuContext::clearRibbon)
        .op("player", &ZuContext::player)
        .op("room", &ZuContext::room)
        .op("inventory", &ZuContext::inventory)
        .op("rootLayer", &ZuContext::rootLayer)
        .op("roomLayer", &ZuContext::roomLayer)
        .op("viewOriginName", &ZuContext::viewOriginName)
        .op("viewOrigin", &ZuContext::viewOrigin)
        .op("dialogInputHandler", &ZuContext::dialogInputHandler)
        .op("roomInputHandler", &ZuContext::roomInputHandler)
        .op("inventoryInputHandler", &ZuContext::inventoryInputHandler)
        .op("viewShiftRule", &ZuContext::viewShiftRule)
        .op("dragUserdata", &ZuContext::dragUserdata);
}

}  // namespace demo

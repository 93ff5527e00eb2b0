#pragma once
// ZuContext: one player's view of the world. It owns the layer tree the game view shows, the input
// handlers that receive the player's events (modal, inventory, room, offered events in that order),
// the dialog panel and the jukebox; it follows a camera and, through it, the shown room. Each round
// the game asks it for the active items (those of the shown room and of the inventory) and then
// ticks it: it switches room when the camera's item has changed room, and ticks the camera and the
// room and inventory handlers. It shows speech bubbles while items speak, a one-line ribbon of text,
// and plays the sounds that sprites of the shown room emit.
//
// Layer tree, each layer named under the key "ZuName":
//   "rootLayer"
//     "tiltLayer"                rotated about its x axis by tiltDegrees
//       "roomLayer"              the camera's layer
//         the room handler's wrap layer ("roomSuperlayer"), then the path-finder layer
//     the inventory handler's wrap layer ("inventorySuperlayer")
//     speech bubbles
//     "ribbonLayer"              only while a text is shown
//
// The handlers (ZuModalInputHandler, ZuInventoryInputHandler, ZuRoomInputHandler) and the dialog
// panel (ZuDialogController) are made from the classes the program registers under those names,
// which are those classes or derive from them; a class that is missing or of another kind is a
// failure naming it. The drag user data holds the handlers' roles under kZuSrcKey, kZuOldKey and
// kZuTargetKey (input_handler.h).
//
// The game rounds it as a ZuRoundContext and scripts run in it as a ZuScriptContext; the steps and
// rules above this library hold it as its own class. The operations a test's stand-in answers in its
// own way (the ribbon, the inventory, the tilt, the skip overlay…) are virtual.

#include <initializer_list>

#include "platform/foundation/notification_center.h"
#include "platform/graphics/geometry.h"
#include "platform/layers/layer.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/pathfinding/path_finder.h"
#include "zuvalo/presentation/camera.h"
#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/presentation/inventory_input_handler.h"
#include "zuvalo/presentation/modal_input_handler.h"
#include "zuvalo/presentation/room_input_handler.h"
#include "zuvalo/scripts/script_context.h"
#include "zuvalo/sound/jukebox.h"
#include "zuvalo/world/item.h"
#include "zuvalo/world/round_context.h"

class ZuDragEvent;
class ZuGameUIView;
class ZuInputEvent;
class ZuInventoryAspect;

class ZuContext : public ZuCodingReflective, public ZuRoundContext, public ZuScriptContext {
    PF_OBJECT(ZuContext, ZuCodingReflective)
public:
    // The user-info key of "kZuPathComputedNotification".
    static constexpr const char* kPathFinderKey = "KZuPathFinderKey";

    ZuContext() = default;
    // Stops observing and takes its layers out of the tree.
    ~ZuContext() override;

    // The layers, the path finder, the drag user data, the observed room and the screen size are
    // not saved.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // The context of the player: its handlers, dialog panel and jukebox, then its layers.
    void initWithPlayer(ZuItem* player);
    // Builds the fixed layers and observes the input and speaking notifications.
    void reinit();
    // The saved handlers and dialog panel must be of the classes initWithPlayer makes them of.
    void initWithCoder(pf::Coder& coder) override;
    // After loading: the handlers and the panel first, then fresh layers (untilted) with the saved
    // speech bubbles on them. The camera is attached again by the application.
    void awakeFromCoder() override;
    // The game view's frame: the screen size, the ribbon's width and the frames of the root and tilt
    // layers follow it. Fails before the layers exist.
    void adaptToScreenBounds(pf::Rect frame);
    // The running game's view, or none.
    ZuGameUIView* view() const;

    // Rotates the tilt layer about its horizontal axis; nothing for the current angle.
    virtual void tiltTo(float degrees);

    // The camera's room; none without a camera.
    ZuRoomAspect* room() const override;
    ZuItem* roomItem() const;
    // The inventory handler's container as an inventory, or none.
    virtual ZuInventoryAspect* inventory() const;
    virtual ZuItem* inventoryItem() const;
    // Shows the camera's room in the tilt layer and switches to it.
    virtual void changeToCamera(ZuCamera* camera);
    // Switches to the camera's room: the room handler, the sound and path observations, the room
    // change notification and the room's music.
    void updateRoom();
    void changeToInventory(ZuInventoryAspect* inventory);
    virtual void openInventory();
    virtual void closeInventory();
    bool inventoryIsOpen() const;

    // Adds the room item and its items, then the inventory item and its items (one level each).
    void addActiveItems(pf::Set* items) override;
    // Switches room when the camera's room changed, then ticks the camera and the item handlers.
    void tick(double time) override;

    // Input events arriving as notifications; events of other contexts are ignored.
    void clickEvent(pf::Notification* notification);
    void dragEvent(pf::Notification* notification);
    // Offers the event to the handlers in order until one answers YES; the selector is "clickEvent:"
    // or "dragEvent:".
    void delegateInputEventSelector(ZuInputEvent* event, pf::Sel selector);
    // The event type of a drag event (ZuInputEventType); the start of a drag renews the drag user data.
    int convertDragEventToMidEventAndUpdateDragUserdata(ZuDragEvent* event);
    // The item under the finger (or none) becomes the target, the target the old target.
    void updateDragUserdataWithTarget(ZuItem* item);

    // Shows the text in the ribbon, on top of everything in the root layer.
    virtual void displayInRibbon(pf::String* text);
    virtual void clearRibbon();

    void itemStartedSpeaking(pf::Notification* notification);
    void itemStoppedSpeaking(pf::Notification* notification);
    // The top centre of the item's sprite frame in the root layer.
    pf::Point speechBubblePointInRootLayer(ZuItem* item) const;
    // Plays the notification's sound; only the shown room's sounds are observed.
    void soundOccurred(pf::Notification* notification);

    virtual void setIsModal(bool modal);
    virtual void resumeDialog(ZuDialog* dialog);
    // Shows and hides the game view's skip overlay.
    void activateSkippable() override;
    void deactivateSkippable() override;

    // Draws the path finder of the notification in the path-finder layer.
    void pathComputed(pf::Notification* notification);
    // Logs the layers below the root layer.
    void dumpLayers() const;

    virtual pf::Size screenBounds() const { return screenBounds_; }
    void setScreenBounds(pf::Size size) { screenBounds_ = size; }
    float tiltDegrees() const { return tiltDegrees_; }
    void setTiltDegrees(float degrees) { tiltDegrees_ = degrees; }
    ZuCamera* camera() const { return camera_.get(); }
    void setCamera(ZuCamera* camera) { camera_ = camera; }
    ZuItem* player() const override { return player_.get(); }
    void setPlayer(ZuItem* player) { player_ = player; }
    ZuRoomAspect* roomObserved() const { return roomObserved_.get(); }
    void setRoomObserved(ZuRoomAspect* room);
    virtual pf::Layer* rootLayer() const { return rootLayer_.get(); }
    pf::Layer* tiltLayer() const { return tiltLayer_.get(); }
    pf::Layer* ribbonLayer() const { return ribbonLayer_.get(); }
    pf::Layer* pathFinderLayer() const { return pathFinderLayer_.get(); }
    ZuDialogController* dialogController() const { return dialogController_.get(); }
    void setDialogController(ZuDialogController* controller);
    ZuModalInputHandler* modalInputHandler() const { return modalInputHandler_.get(); }
    void setModalInputHandler(ZuModalInputHandler* handler);
    ZuInventoryInputHandler* inventoryInputHandler() const { return inventoryInputHandler_.get(); }
    void setInventoryInputHandler(ZuInventoryInputHandler* handler);
    ZuRoomInputHandler* roomInputHandler() const { return roomInputHandler_.get(); }
    void setRoomInputHandler(ZuRoomInputHandler* handler);
    ZuPathFinder* currentPathFinder() const { return currentPathFinder_.get(); }
    ZuJukebox* jukebox() const override { return jukebox_.get(); }
    void setJukebox(ZuJukebox* jukebox);
    pf::MutableArray* inputEventHandlers() const { return inputEventHandlers_.get(); }
    void setInputEventHandlers(pf::MutableArray* handlers) { inputEventHandlers_ = handlers; }
    pf::MutableDictionary* dragUserdata() const { return dragUserdata_.get(); }
    void setDragUserdata(pf::MutableDictionary* userdata) { dragUserdata_ = userdata; }
    // [speaking item, bubble layer] per bubble shown.
    pf::MutableArray* textBubblesByItem() const { return textBubblesByItem_.get(); }
    void setTextBubblesByItem(pf::MutableArray* bubbles) { textBubblesByItem_ = bubbles; }
    // Kept and coded only.
    pf::Point viewOrigin() const { return viewOrigin_; }
    void setViewOrigin(pf::Point origin) { viewOrigin_ = origin; }
    pf::Rect centeringRect() const { return centeringRect_; }
    void setCenteringRect(pf::Rect rect) { centeringRect_ = rect; }

private:
    // The handler's wrap layer, or none.
    static pf::Ref<pf::Layer> superlayerOf(const ZuBaseInputHandler* handler);
    // The inventory handler's container, or none.
    ZuContainerAspect* inventoryContainer() const;
    void observeRoomItem(ZuItem* roomItem);

    pf::Size screenBounds_;
    float tiltDegrees_ = 0;
    pf::Ref<ZuCamera> camera_;
    pf::Ref<ZuItem> player_;
    pf::Ref<ZuRoomAspect> roomObserved_;
    pf::Ref<pf::Layer> rootLayer_;
    pf::Ref<pf::Layer> tiltLayer_;
    pf::Ref<pf::Layer> ribbonLayer_;
    pf::Ref<ZuDialogController> dialogController_;
    pf::Ref<ZuModalInputHandler> modalInputHandler_;
    pf::Ref<ZuInventoryInputHandler> inventoryInputHandler_;
    pf::Ref<ZuRoomInputHandler> roomInputHandler_;
    pf::Ref<pf::Layer> pathFinderLayer_;
    pf::Ref<ZuPathFinder> currentPathFinder_;
    pf::Ref<ZuJukebox> jukebox_;
    pf::Ref<pf::MutableArray> inputEventHandlers_;
    pf::Ref<pf::MutableDictionary> dragUserdata_;
    pf::Ref<pf::MutableArray> textBubblesByItem_;
    pf::Point viewOrigin_;
    pf::Rect centeringRect_;
    static void describe(pf::ClassBuilder<ZuContext>& c);
};

// The object (a notification's or a script's context) as a player's context; none for none. An
// object of another class is a broken contract.
ZuContext* zuAsContext(pf::Object* object);

// The operation's result; none when there is no receiver or it does not answer the operation.
pf::Ref<pf::Object> zuPerformIfAnswered(pf::Object* receiver, const char* selector,
                                        std::initializer_list<pf::Object*> args = {});

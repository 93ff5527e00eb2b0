#pragma once
// The player's view of the earlier-generation world: the player, the room and inventory on show
// with the layers that hold them, the room's view origin, the input handlers and the rule that
// shifts the view when the player leaves a view-shift area.
//
// The input handlers are classes of another library, made by class name with "initWithContext:"
// when the program registers them ("ZuDialogInputHandler", "ZuInventoryInputHandler",
// "ZuRoomInputHandler"), and reached by operation name: each answers "clickEvent:" and "dragEvent:"
// with a boxed boolean (YES ends the offer); the room handler answers "changeToRoom:" and
// "roomSuperlayer" (the layer that wraps the room's layer), the inventory handler "changeToInventory:"
// and "inventorySuperlayer"; any may answer "tick:" and "awakeFromCoder".
//
// The context takes the input events the game posts each round ("kZuClickEvent", "kZuDragEvent")
// that were made for it.
//
// Layers: the root layer holds the room layer (shifted by the view origin), then the ribbon layer.

#include "apps/demo/engine/item.h"
#include "apps/demo/engine/view_shift_rule.h"
#include "platform/layers/layer.h"
#include "platform/runtime/color.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/input_event.h"

namespace demo {

class ZuContext final : public ZuCodingReflective {
    PF_OBJECT(ZuContext, ZuCodingReflective)
public:
    static constexpr double kViewShiftDuration = 0.5;

    ZuContext() = default;
    ~ZuContext() override;

    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    // A context for the current game's item of that name (loaded when not yet known).
    static pf::Ref<ZuContext> contextWithPlayerNamed(const std::string& name);

    void initWithPlayer(ZuItem* player);
    void awakeFromCoder() override;

    // The room goes on show at the named view origin; the old room's items leave the view.
    void changeToRoom(ZuItem* room, pf::String* viewOriginName);
    void changeToInventory(ZuItem* inventory);
    // Moves the room layer to the room's view origin of that name, over kViewShiftDuration when animated.
    void changeViewOriginWithNameAnimated(pf::String* name, bool animated);
    // The room or the inventory on show is the item or holds it.
    bool isViewingItem(const ZuItem* item) const;

    // Offers the event to the handlers in order; answers whether one took it.
    bool clickEvent(ZuClickEvent* event);
    bool dragEvent(ZuDragEvent* event);
    void tick(double time);
    // One centred line of text in the ribbon layer, in place of what it showed; clearRibbon empties it.
    // In white, or in the colour given (a speaker's chatty colour).
    void displayInRibbon(pf::String* text, pf::Color* color = nullptr);
    void clearRibbon();
    // Logs the layer tree.
    void dumpLayers() const;

    ZuItem* player() const { return player_.get(); }
    ZuItem* room() const { return room_.get(); }
    ZuItem* inventory() const { return inventory_.get(); }
    pf::Layer* rootLayer() const { return rootLayer_.get(); }
    pf::Layer* roomLayer() const { return roomLayer_.get(); }
    pf::Layer* ribbonLayer() const { return ribbonLayer_.get(); }
    pf::String* viewOriginName() const { return viewOriginName_.get(); }
    pf::Point viewOrigin() const { return viewOrigin_; }
    pf::Object* dialogInputHandler() const { return dialogInputHandler_.get(); }
    pf::Object* inventoryInputHandler() const { return inventoryInputHandler_.get(); }
    pf::Object* roomInputHandler() const { return roomInputHandler_.get(); }
    ZuViewShiftRule* viewShiftRule() const { return viewShiftRule_.get(); }
    pf::MutableArray* inputEventHandlers() const { return inputEventHandlers_.get(); }
    pf::MutableDictionary* dragUserdata() const { return dragUserdata_.get(); }

private:
    void makeLayers();
    void observeInputEvents();
    bool offer(const char* selector, ZuInputEvent* event);
    void attachContainerLayer(pf::Object* handler, ZuItem* container, pf::Layer* into);

    pf::Ref<ZuItem> player_;
    pf::Ref<ZuItem> room_;
    pf::Ref<ZuItem> inventory_;
    pf::Ref<pf::Layer> rootLayer_;
    pf::Ref<pf::Layer> roomLayer_;
    pf::Ref<pf::Layer> ribbonLayer_;
    pf::Ref<pf::String> viewOriginName_;
    pf::Point viewOrigin_;
    pf::Ref<pf::Object> dialogInputHandler_;
    pf::Ref<pf::Object> inventoryInputHandler_;
    pf::Ref<pf::Object> roomInputHandler_;
    pf::Ref<ZuViewShiftRule> viewShiftRule_;
    pf::Ref<pf::MutableArray> inputEventHandlers_;
    pf::Ref<pf::MutableDictionary> dragUserdata_;
    static void describe(pf::ClassBuilder<ZuContext>& c);
};

}  // namespace demo

#pragma once
// The base of the room and inventory input handlers. A handler serves the items of one container
// (a room or an inventory): it finds the usable item under the finger, classifies the click or drag
// into one of seven event types and looks the action up in its state table, indexed by the type and
// by which of the three drag roles (source, old target, target) are filled. Each action posts one or
// two engine events as ZuNotifications, dispatched at once to the rules.
//
// The handler holds its context as an object and reaches it as a ZuContext (its root layer, screen
// size and drag bookkeeping).

#include <string>

#include "platform/runtime/runtime.h"
#include "zuvalo/aspects/containment.h"
#include "zuvalo/presentation/input_event_handler.h"
#include "zuvalo/presentation/input_handler_actions.h"
#include "zuvalo/presentation/wrap_layer.h"

class ZuContext;

class ZuBaseInputHandler : public ZuInputHandlerActions<ZuBaseInputHandler, ZuItem, ZuContext>,
                           public ZuInputEventHandler {
    PF_OBJECT(ZuBaseInputHandler, ZuCodingReflective)
public:
    ZuBaseInputHandler() = default;

    // The wrap layer is rebuilt, never saved.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    virtual void initWithContext(pf::Object* context);
    // A new wrap layer with anchor (0, 0), named "superlayer".
    virtual void createLayers();
    void awakeFromCoder() override;

    ZuWrapLayer* superlayer() const { return wraplayer_.get(); }
    // The container's item, or none.
    ZuItem* item() const;
    // From the context's root layer into the container item's sprite layer.
    pf::Point convertPointToRoomLayer(pf::Point p) const;
    virtual void changeToContainer(ZuContainerAspect* container);
    // Wraps the container item's current sprite layer, fading a new one in.
    virtual void tick(double time);

    // Dispatches the event named `name` with the dictionary's target and source; `item` names what
    // the action is about and does not enter the notification.
    void postObjectDictPointEvent(const std::string& name, ZuItem* item, pf::Dictionary* dict, pf::Point point,
                                  ZuInputEvent* event);
    // zuIsUsable and zuIsDraggable; NO for none.
    static bool isUsableItem(ZuItem* item);
    static bool isDraggableItem(ZuItem* item);
    // The frontmost usable contained item whose sprite holds the point (given in `layer`), or none.
    ZuItem* topUsableChildItemAtPointInLayer(pf::Point p, const pf::Layer* layer) const;
    // Always YES.
    bool clickEvent(ZuClickEvent* event) override;
    // NO for a drag the context ignores, else YES.
    bool dragEvent(ZuDragEvent* event) override;

    virtual ZuContainerAspect* container() const { return container_.get(); }
    void setContainer(ZuContainerAspect* container) { container_ = container; }
    ZuWrapLayer* wraplayer() const { return wraplayer_.get(); }
    void setWraplayer(ZuWrapLayer* layer) { wraplayer_ = layer; }

protected:
    // The container item's sprite layer, or none.
    pf::Layer* containerLayer() const;
    // Whether the container item's sprite holds the point, given in `layer`; NO while it shows nothing.
    bool containerItemContainsPointInLayer(pf::Point p, const pf::Layer* layer) const;
    // The context's drag bookkeeping.
    int convertDragEvent(ZuDragEvent* event) const;
    void updateDragUserdataWithTarget(ZuItem* target) const;

private:
    pf::Ref<ZuContainerAspect> container_;
    pf::Ref<ZuWrapLayer> wraplayer_;
    static void describe(pf::ClassBuilder<ZuBaseInputHandler>& c);
};


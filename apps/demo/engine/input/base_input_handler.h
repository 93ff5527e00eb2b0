#pragma once
// The base of the earlier generation's input handlers. A handler serves one container item (a room
// or an inventory): it finds the usable item under the finger, keeps the drag bookkeeping in the
// context's drag user data (the drag roles under kZuSrcKey, kZuOldKey and kZuTargetKey), classifies
// the click or drag into an event type and looks the action up in a state table. Each action
// dispatches engine notifications at once, about the item it names.
//
// The handler holds its context as an object and reaches it as the generation's ZuContext (its root
// layer and drag user data).

#include <string>

#include "apps/demo/engine/item.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/presentation/input_handler_actions.h"

namespace demo {

class ZuContext;

class ZuBaseInputHandler : public ZuInputHandlerActions<ZuBaseInputHandler, ZuItem, ZuContext> {
    PF_OBJECT(ZuBaseInputHandler, ZuCodingReflective)
public:
    ZuBaseInputHandler() = default;

    virtual void initWithContext(pf::Object* context);

    // A notification of the name about the item, with the roles' source, the point and the event.
    void postObjectDictPointEvent(const std::string& name, ZuItem* object, pf::Dictionary* dict, pf::Point point,
                                  ZuInputEvent* event);
    // Whether the item has a usable role, and one with a draggable; NO for none.
    static bool isUsableItem(ZuItem* item);
    static bool isDraggableItem(ZuItem* item);
    // NO while the handler serves no item; the point goes to the table in the item's coordinates.
    virtual bool clickEvent(ZuClickEvent* event);
    // NO for a drag that did not start here.
    virtual bool dragEvent(ZuDragEvent* event);

    ZuItem* item() const { return item_.get(); }
    void setItem(ZuItem* item) { item_ = item; }

protected:
    // From the context's root layer into the item's layer.
    pf::Point pointInItem(pf::Point rootPoint) const;

private:
    // The event type of a drag step; a new drag clears the roles.
    int dragEventType(ZuDragEvent* event);
    // The old target becomes the one before; the item under the finger the target.
    void updateDragRoles(pf::MutableDictionary* roles, ZuItem* under) const;

    pf::Ref<ZuItem> item_;
    bool dragging_ = false;  // a drag began here and has not ended
    static void describe(pf::ClassBuilder<ZuBaseInputHandler>& c);
};

}  // namespace demo

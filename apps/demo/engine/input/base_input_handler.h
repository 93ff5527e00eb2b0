#pragma once
// The base of the earlier generation's input handlers. A handler serves one container item (a room
// or an inventory): it finds the usable item under the finger, keeps the drag bookkeeping in the
// context's drag user data (the drag roles under kZuSrcKey, kZuOldKey and kZuTargetKey), classifies
// the click or drag into an event type and looks the action up in a state table. Each action
// dispatches engine notifications at once, about the item it names.
//
// The handler reaches its context by operation name: "rootLayer" and "dragUserdata".

#include <string>

#include "apps/demo/engine/item.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/input_actions.h"
#include "zuvalo/presentation/input_event.h"

namespace demo {

class ZuBaseInputHandler : public ZuCodingReflective {
    PF_OBJECT(ZuBaseInputHandler, ZuCodingReflective)
public:
    ZuBaseInputHandler() = default;

    virtual void initWithContext(pf::Object* context);

    // A notification of the name about the item, with the roles' source, the point and the event.
    void postObjectDictPointEvent(const std::string& name, ZuItem* object, pf::Dictionary* dict, pf::Point point,
                                  ZuInputEvent* event);
    // Performs the table's action for the type and the roles the dictionary holds.
    void driveStateMachineEventTypeDictPointEvent(const ZuInputStateTable& table, int type,
                                                  pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    // Abstract: each handler passes its own table on.
    virtual void driveStateMachineWithEventTypeDictPointEvent(int type, pf::MutableDictionary* dict, pf::Point point,
                                                              ZuInputEvent* event);
    // NO while the handler serves no item; the point goes to the table in the item's coordinates.
    virtual bool clickEvent(ZuClickEvent* event);
    // NO for a drag that did not start here.
    virtual bool dragEvent(ZuDragEvent* event);

    // Actions of the tables.
    void look(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void use(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void startDrag(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void describeItem(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void offDescribe(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void aboutUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void useW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    void offUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);
    // Fills the cells that cannot be reached; reaching one is the abstract-method failure.
    void notApplicable(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event);

    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }
    ZuItem* item() const { return item_.get(); }
    void setItem(ZuItem* item) { item_ = item; }

protected:
    // From the context's root layer into the item's layer.
    pf::Point pointInItem(pf::Point rootPoint) const;
    pf::MutableDictionary* dragUserdata() const;

private:
    void postAll(const ZuActionPosts& posts, pf::Dictionary* dict, pf::Point point, ZuInputEvent* event);
    // The event type of a drag step; a new drag clears the roles.
    int dragEventType(ZuDragEvent* event);
    // The old target becomes the one before; the item under the finger the target.
    void updateDragRoles(pf::MutableDictionary* roles, ZuItem* under) const;

    pf::Weak<pf::Object> context_;
    pf::Ref<ZuItem> item_;
    bool dragging_ = false;  // a drag began here and has not ended
    static void describe(pf::ClassBuilder<ZuBaseInputHandler>& c);
};

// The role dictionary's item under the key, or none.
ZuItem* zuDemoRoleItem(const pf::Dictionary* dict, const char* key);

}  // namespace demo

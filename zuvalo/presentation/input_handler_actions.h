#pragma once
// What the input handlers of both engine generations do alike, over the handler's item and context
// classes: the context link, a click's and a drag's way into the state table, and the table's shared
// actions. The context, held as an object, is reached as Context (its rootLayer and dragUserdata);
// a context of another class is a broken contract.
//
// Self, the generation's base handler, supplies
//   void postObjectDictPointEvent(const std::string& name, Item* item, pf::Dictionary* dict,
//                                 pf::Point point, ZuInputEvent* event);   // posts one event
//   static bool isUsableItem(Item* item);                                  // NO for none
//   static bool isDraggableItem(Item* item);                               // NO for none
//   bool clickEvent(ZuClickEvent*), bool dragEvent(ZuDragEvent*)           // the context's offers
// and its subclasses override driveStateMachineWithEventTypeDictPointEvent with their own table.

#include <string>

#include "platform/graphics/geometry.h"
#include "platform/layers/layer.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/presentation/input_actions.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/world/event_names.h"

template <class Self, class Item, class Context>
class ZuInputHandlerActions : public ZuCodingReflective {
public:
    // Abstract: each handler passes its own table on.
    virtual void driveStateMachineWithEventTypeDictPointEvent(int, pf::MutableDictionary*, pf::Point, ZuInputEvent*) {
        ZU_ABSTRACT();
    }
    // Performs the table's action for the type and the roles the dictionary holds.
    void driveStateMachineEventTypeDictPointEvent(const ZuInputStateTable& table, int type,
                                                  pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        const char* action = zuStateTableAction(table, type, dict);
        if (!action) return;
        pf::perform(this, action, {dict, pf::Value::withPoint(point).get(), event});
    }
    void look(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        self().postObjectDictPointEvent(kZuLookAtItemEvent, role(dict, kZuTargetKey), dict, point, event);
    }
    void use(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        Item* target = role(dict, kZuTargetKey);
        if (Self::isUsableItem(target))
            self().postObjectDictPointEvent(kZuUseItemBeforeApproachEvent, target, dict, point, event);
    }
    // A drag of an item that cannot be dragged describes it instead.
    void startDrag(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        Item* target = role(dict, kZuTargetKey);
        if (!Self::isDraggableItem(target)) {
            describeItem(dict, point, event);
            return;
        }
        dict->setObjectForKey(target, kZuSrcKey);
        self().postObjectDictPointEvent(kZuStartDragEvent, target, dict, point, event);
    }
    void describeItem(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        postAll(zuDescribePosts(role(dict, kZuTargetKey), role(dict, kZuOldKey)), dict, point, event);
    }
    void offDescribe(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        postAll(zuOffDescribePosts(role(dict, kZuTargetKey), role(dict, kZuOldKey)), dict, point, event);
    }
    void aboutUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        postAll(zuAboutUseWithPosts(role(dict, kZuTargetKey), role(dict, kZuOldKey), role(dict, kZuSrcKey)), dict,
                point, event);
    }
    void useW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        postAll(zuUseWithPosts(role(dict, kZuTargetKey), role(dict, kZuOldKey), role(dict, kZuSrcKey)), dict, point,
                event);
    }
    void offUseW(pf::MutableDictionary* dict, pf::Point point, ZuInputEvent* event) {
        postAll(zuOffUseWithPosts(role(dict, kZuTargetKey), role(dict, kZuOldKey), role(dict, kZuSrcKey)), dict,
                point, event);
    }
    // Fills the cells that cannot be reached; reaching one is the abstract-method failure.
    void notApplicable(pf::MutableDictionary*, pf::Point, ZuInputEvent*) { ZU_ABSTRACT(); }

    // A back reference: the context owns the handler.
    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }

protected:
    // The role dictionary's item under the key, or none.
    static Item* role(const pf::Dictionary* dict, const char* key) {
        return dict ? pf::as<Item>(dict->objectForKey(std::string(key))) : nullptr;
    }

    // The context as its own class, or none.
    Context* typedContext() const {
        pf::Object* ctx = context_.get();
        if (!ctx) return nullptr;
        auto* typed = pf::as<Context>(ctx);
        ZU_ASSERT(typed, "%@ is no context for the input handler %@", ctx, this);
        return typed;
    }
    pf::Layer* rootLayer() const {
        Context* ctx = typedContext();
        return ctx ? ctx->rootLayer() : nullptr;
    }
    pf::MutableDictionary* dragUserdata() const {
        Context* ctx = typedContext();
        return ctx ? ctx->dragUserdata() : nullptr;
    }

    void postAll(const ZuActionPosts& posts, pf::Dictionary* dict, pf::Point point, ZuInputEvent* event) {
        for (const ZuActionPost& post : posts)
            self().postObjectDictPointEvent(post.event, static_cast<Item*>(post.about), dict, point, event);
    }
    // A click on the target (or on none) at the point, in the handler's item's coordinates.
    void driveClick(ZuClickEvent* event, Item* target, pf::Point point) {
        int type = event->clickCount() == 1 ? kZuSingleClick : kZuDoubleClick;
        auto dict = pf::MutableDictionary::make();
        if (target) dict->setObjectForKey(target, kZuTargetKey);
        driveStateMachineWithEventTypeDictPointEvent(type, dict, point, event);
    }
    // A drag step whose roles are up to date: the dragged source hears that it moves and, at the
    // end of the drag, that the drag is over, around the table's action.
    void driveDrag(int type, pf::MutableDictionary* roles, pf::Point point, ZuDragEvent* event) {
        pf::Ref<Item> source = role(roles, kZuSrcKey);
        if (type == kZuDragMove && source)
            self().postObjectDictPointEvent(kZuDraggingEvent, source, roles, point, event);
        driveStateMachineWithEventTypeDictPointEvent(type, roles, point, event);
        if ((type == kZuDrop || type == kZuDragCancelled) && source)
            self().postObjectDictPointEvent(kZuEndDragEvent, source, roles, point, event);
    }

    // The context field, then the operations of the shared actions.
    static void describeActions(pf::ClassBuilder<Self>& c) {
        using A = ZuInputHandlerActions;
        c.field("context", &A::context_)
            .fn("post:object:dict:point:event:",
                [](Self& h, std::string name, Item* item, pf::Dictionary* dict, pf::Point point,
                   ZuInputEvent* event) { h.postObjectDictPointEvent(name, item, dict, point, event); })
            .op("driveStateMachineWithEventType:dict:point:event:", &A::driveStateMachineWithEventTypeDictPointEvent)
            .op("clickEvent:", &Self::clickEvent)
            .op("dragEvent:", &Self::dragEvent)
            .op("look:point:event:", &A::look)
            .op("use:point:event:", &A::use)
            .op("startDrag:point:event:", &A::startDrag)
            .op("describe:point:event:", &A::describeItem)
            .op("offDescribe:point:event:", &A::offDescribe)
            .op("aboutUseW:point:event:", &A::aboutUseW)
            .op("useW:point:event:", &A::useW)
            .op("offUseW:point:event:", &A::offUseW)
            .op("notApplicable:point:event:", &A::notApplicable)
            .op("context", &A::context)
            .op("setContext:", &A::setContext);
    }

private:
    Self& self() { return static_cast<Self&>(*this); }

    pf::Weak<pf::Object> context_;
};

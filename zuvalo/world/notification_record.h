#pragma once
// What an in-world event carries, for the item class of either engine generation: its name, the
// target and source items, the context and input event it came from, the point, the old position
// and a dialog choice. Each generation's ZuNotification derives from the record and adds how it is
// dispatched to the rules; both save the same fields in the same order.

#include <string>
#include <vector>

#include "platform/runtime/builder.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/foundation/coding_reflective.h"

template <class Self, class Item>
class ZuNotificationRecord : public ZuCodingReflective {
public:
    void initWithNameTarget(pf::String* name, Item* target) {
        name_ = name;
        target_ = target;
    }
    void initWithNameTargetSource(pf::String* name, Item* target, Item* source) {
        initWithNameTarget(name, target);
        source_ = source;
    }
    void initWithNameTargetSourceContextInputEventPoint(pf::String* name, Item* target, Item* source,
                                                        pf::Object* context, pf::Object* inputEvent, pf::Point point) {
        initWithNameTargetSource(name, target, source);
        context_ = context;
        inputEvent_ = inputEvent;
        point_ = point;
    }
    void initWithNameTargetSourceOldPosition(pf::String* name, Item* target, Item* source, pf::Point oldPosition) {
        initWithNameTargetSource(name, target, source);
        oldPosition_ = oldPosition;
    }
    // Leaves the source as it is.
    void initWithNameTargetDialogChoiceIdContext(pf::String* name, Item* target, pf::String* dialogChoiceId,
                                                 pf::Object* context) {
        initWithNameTarget(name, target);
        dialogChoiceId_ = dialogChoiceId;
        context_ = context;
    }
    static pf::Ref<Self> create(const std::string& name, Item* target, Item* source = nullptr) {
        auto n = pf::make<Self>();
        n->initWithNameTargetSource(pf::str(name), target, source);
        return n;
    }

    std::string description() const override { return pf::format("%@(%@,%@)", name_, target_, source_); }

    pf::String* name() const { return name_.get(); }
    std::string nameText() const { return name_ ? name_->str() : std::string(); }
    void setName(pf::String* name) { name_ = name; }
    Item* target() const { return target_.get(); }
    void setTarget(Item* target) { target_ = target; }
    Item* source() const { return source_.get(); }
    void setSource(Item* source) { source_ = source; }
    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }
    pf::Object* inputEvent() const { return inputEvent_.get(); }
    void setInputEvent(pf::Object* event) { inputEvent_ = event; }
    pf::Point point() const { return point_; }
    void setPoint(pf::Point point) { point_ = point; }
    pf::Point oldPosition() const { return oldPosition_; }
    void setOldPosition(pf::Point position) { oldPosition_ = position; }
    pf::String* dialogChoiceId() const { return dialogChoiceId_.get(); }
    void setDialogChoiceId(pf::String* id) { dialogChoiceId_ = id; }

protected:
    // The fields in their saved order, the initialisers that take them all and the getters.
    static void describeRecord(pf::ClassBuilder<Self>& c) {
        using R = ZuNotificationRecord;
        c.field("name", &R::name_)
            .field("target", &R::target_)
            .field("source", &R::source_)
            .field("context", &R::context_)
            .field("inputEvent", &R::inputEvent_)
            .field("point", &R::point_)
            .field("oldPosition", &R::oldPosition_)
            .field("dialogChoiceId", &R::dialogChoiceId_)
            .op("initWithName:target:source:", &R::initWithNameTargetSource)
            .op("initWithName:target:source:context:inputEvent:point:", &R::initWithNameTargetSourceContextInputEventPoint)
            .op("initWithName:target:source:oldPosition:", &R::initWithNameTargetSourceOldPosition)
            .op("initWithName:target:dialogChoiceId:context:", &R::initWithNameTargetDialogChoiceIdContext)
            .op("name", &R::name)
            .op("target", &R::target)
            .op("source", &R::source)
            .op("context", &R::context)
            .op("inputEvent", &R::inputEvent)
            .op("point", &R::point)
            .op("oldPosition", &R::oldPosition)
            .op("dialogChoiceId", &R::dialogChoiceId);
    }

private:
    pf::Ref<pf::String> name_;
    pf::Ref<Item> target_;
    pf::Ref<Item> source_;
    pf::Ref<pf::Object> context_;
    pf::Ref<pf::Object> inputEvent_;
    pf::Point point_;
    pf::Point oldPosition_;
    pf::Ref<pf::String> dialogChoiceId_;
};

// Offers the notification to the rules of the list, newest first, and answers whether one of them
// (a Rule answering executeWithNotificationIfApplicable) handled it. A rule may install or remove
// rules while it runs: the walk sees the list as it was.
template <class Rule, class Notification>
bool zuOfferToRulesNewestFirst(const pf::Array* rules, Notification* notification) {
    if (!rules) return false;
    std::vector<pf::Ref<pf::Object>> snapshot(rules->begin(), rules->end());
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
        if (auto* rule = pf::as<Rule>(it->get()); rule && rule->executeWithNotificationIfApplicable(notification))
            return true;
    return false;
}

#pragma once
// An in-world event of the earlier generation, dispatched at once to the rules installed on its
// target item, newest first, then on each item that contains it, then on the game, until one rule
// handles it.

#include "platform/runtime/runtime.h"
#include "apps/demo/engine/item.h"
#include "zuvalo/foundation/coding_reflective.h"

namespace demo {

class ZuNotification final : public ZuCodingReflective {
    PF_OBJECT(ZuNotification, ZuCodingReflective)
public:
    ZuNotification() = default;

    void initWithNameTargetSource(pf::String* name, ZuItem* target, ZuItem* source);
    void initWithNameTargetSourceContextInputEventPoint(pf::String* name, ZuItem* target, ZuItem* source,
                                                        pf::Object* context, pf::Object* inputEvent, pf::Point point);
    void initWithNameTargetSourceOldPosition(pf::String* name, ZuItem* target, ZuItem* source, pf::Point oldPosition);
    void initWithNameTargetDialogChoiceIdContext(pf::String* name, ZuItem* target, pf::String* dialogChoiceId,
                                                 pf::Object* context);
    static pf::Ref<ZuNotification> create(const std::string& name, ZuItem* target, ZuItem* source = nullptr);

    // Answers whether a rule handled the event.
    bool dispatch();
    std::string description() const override;

    pf::String* name() const { return name_.get(); }
    std::string nameText() const { return name_ ? name_->str() : std::string(); }
    void setName(pf::String* name) { name_ = name; }
    ZuItem* target() const { return target_.get(); }
    void setTarget(ZuItem* target) { target_ = target; }
    ZuItem* source() const { return source_.get(); }
    void setSource(ZuItem* source) { source_ = source; }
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

private:
    pf::Ref<pf::String> name_;
    pf::Ref<ZuItem> target_;
    pf::Ref<ZuItem> source_;
    pf::Ref<pf::Object> context_;
    pf::Ref<pf::Object> inputEvent_;
    pf::Point point_;
    pf::Point oldPosition_;
    pf::Ref<pf::String> dialogChoiceId_;
    static void describe(pf::ClassBuilder<ZuNotification>& c);
};

// Offers the event to the rules of the list, newest first; answers whether one handled it.
bool zuOfferNewestFirst(pf::Array* rules, ZuNotification* notification);

}  // namespace demo

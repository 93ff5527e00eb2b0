#pragma once
// Instant steps that send something at once: an operation call, a platform notification and an
// in-world event dispatched to the rules.

#include "zuvalo/scripts/script_step_composed.h"
#include "zuvalo/world/item.h"

// Sends `object` the operation `selector` with `parameter` as its one argument (an operation
// without arguments gets none).
class ZuScriptStepPerform final : public ZuScriptStep {
    PF_OBJECT(ZuScriptStepPerform, ZuScriptStep)
public:
    ZuScriptStepPerform() = default;

    void initWithObjectSelectorParam(pf::Object* object, pf::Sel selector, pf::Object* parameter);
    pf::Ref<pf::Object> copy() const override;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    // The selector goes under "selector" as its name.
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;

    void addAffectedItemsTo(pf::Set*) override {}
    void commit() override;
    void cleanup() override {}

    pf::Object* object() const { return object_.get(); }
    void setObject(pf::Object* object) { object_ = object; }
    pf::Sel selector() const { return selector_; }
    void setSelector(pf::Sel selector) { selector_ = selector; }
    pf::Object* parameter() const { return parameter_.get(); }
    void setParameter(pf::Object* parameter) { parameter_ = parameter; }

private:
    pf::Ref<pf::Object> object_;
    pf::Sel selector_;
    pf::Ref<pf::Object> parameter_;
    static void describe(pf::ClassBuilder<ZuScriptStepPerform>& c);
};

// Posts a notification through the platform's notification centre; its object is `object`, or the
// running script when there is none.
class ZuScriptStepPost final : public ZuScriptStep {
    PF_OBJECT(ZuScriptStepPost, ZuScriptStep)
public:
    ZuScriptStepPost() = default;

    void initWithNotificationNameObject(pf::String* name, pf::Object* object);
    pf::Ref<pf::Object> copy() const override;
    void addAffectedItemsTo(pf::Set*) override {}
    void commit() override;
    void cleanup() override {}

    pf::String* notificationName() const { return notificationName_.get(); }
    void setNotificationName(pf::String* name) { notificationName_ = name; }
    pf::Object* object() const { return object_.get(); }
    void setObject(pf::Object* object) { object_ = object; }

private:
    pf::Ref<pf::String> notificationName_;
    pf::Ref<pf::Object> object_;
    static void describe(pf::ClassBuilder<ZuScriptStepPost>& c);
};

// Dispatches an in-world event from `source` to `target` to the rules, in the script's context.
class ZuScriptStepTriggerRules final : public ZuScriptStep {
    PF_OBJECT(ZuScriptStepTriggerRules, ZuScriptStep)
public:
    ZuScriptStepTriggerRules() = default;

    pf::Ref<pf::Object> copy() const override;
    void addAffectedItemsTo(pf::Set*) override {}
    void commit() override;
    void cleanup() override {}

    pf::String* notificationName() const { return notificationName_.get(); }
    void setNotificationName(pf::String* name) { notificationName_ = name; }
    ZuItem* source() const { return source_.get(); }
    void setSource(ZuItem* item) { source_ = item; }
    ZuItem* target() const { return target_.get(); }
    void setTarget(ZuItem* item) { target_ = item; }

private:
    pf::Ref<pf::String> notificationName_;
    pf::Ref<ZuItem> source_;
    pf::Ref<ZuItem> target_;
    static void describe(pf::ClassBuilder<ZuScriptStepTriggerRules>& c);
};

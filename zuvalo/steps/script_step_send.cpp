/*
 * Sends a message out of a running script in one of three ways: a dynamic operation call, a
 * platform notification, or an in-world notification dispatched with the step's context. The
 * receivers and arguments are stored beforehand through setters, an initializer or decoding, and
 * nothing is sent until commit reads them. Copying goes through the base step and then assigns the
 * fields held here, so a copy refers to the same objects as its source. The describe functions
 * bind these fields and operations to the string names used at run time.
 */
#include "zuvalo/steps/script_step_send.h"

#include <algorithm>

#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "zuvalo/foundation/checked_decode.h"
#include "zuvalo/scripts/script.h"
#include "zuvalo/steps/step_context.h"
#include "zuvalo/world/notification.h"

PF_DEFINE_CLASS(ZuScriptStepPerform)
PF_DEFINE_CLASS(ZuScriptStepPost)
PF_DEFINE_CLASS(ZuScriptStepTriggerRules)

void ZuScriptStepPerform::initWithObjectSelectorParam(pf::Object* object, pf::Sel selector, pf::Object* parameter) {
    init();
    object_ = object;
    selector_ = selector;
    parameter_ = parameter;
}

// The base copy must return an object of this same class, since the cast result is used without a
// test. A field added to the class has to be assigned here too, or copies will lose it.
pf::Ref<pf::Object> ZuScriptStepPerform::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStep::copy();
    auto* step = pf::as<ZuScriptStepPerform>(copied.get());
    step->object_ = object_;
    step->selector_ = selector_;
    step->parameter_ = parameter_;
    return copied;
}

// Takes the selector off the list of keys because encodeWithCoder and initWithCoder handle it
// themselves, as a string. The key must stay equal to the field name given in describe.
void ZuScriptStepPerform::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuScriptStep::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("selector"));
}

void ZuScriptStepPerform::encodeWithCoder(pf::Coder& coder) const {
    ZuScriptStep::encodeWithCoder(coder);
    // An empty selector is stored as null, which initWithCoder turns back into an empty one. The
    // temporary string lives until the end of this statement, so the raw pointer stays valid
    // during the call.
    coder.encodeObject(selector_.isNull() ? nullptr : pf::str(selector_.name()).get(), "selector");
}

void ZuScriptStepPerform::initWithCoder(pf::Coder& coder) {
    ZuScriptStep::initWithCoder(coder);
    pf::Ref<pf::String> name = ZuDecodeObjectOfClass<pf::String>(coder, "selector");
    selector_ = name ? pf::sel(name->str()) : pf::Sel();
}

void ZuScriptStepPerform::commit() {
    // Decoding or a setter can leave either part empty, so both are tested here, at the point of
    // use.
    ZU_ASSERT(object_ && !selector_.isNull(), "%@ has nothing to perform", this);
    const std::string& name = selector_.name();
    // The number of colons in the name tells whether an argument is expected: "stop" has none and
    // is performed alone, while "setTarget:" has one and receives parameter_, even if that is
    // null.
    if (std::count(name.begin(), name.end(), ':') == 0) pf::perform(object_, selector_);
    else pf::perform(object_, selector_, {parameter_.get()});
}

void ZuScriptStepPerform::describe(pf::ClassBuilder<ZuScriptStepPerform>& c) {
    c.field("object", &ZuScriptStepPerform::object_)
        .field("selector", &ZuScriptStepPerform::selector_)
        .field("parameter", &ZuScriptStepPerform::parameter_)
        .classOp("adjustEncodeKeyList:", &ZuScriptStepPerform::adjustEncodeKeyList)
        .op("initWithObject:selector:param:", &ZuScriptStepPerform::initWithObjectSelectorParam)
        .op("object", &ZuScriptStepPerform::object)
        .op("setObject:", &ZuScriptStepPerform::setObject)
        .op("selector", &ZuScriptStepPerform::selector)
        .op("setSelector:", &ZuScriptStepPerform::setSelector)
        .op("parameter", &ZuScriptStepPerform::parameter)
        .op("setParameter:", &ZuScriptStepPerform::setParameter);
}

void ZuScriptStepPost::initWithNotificationNameObject(pf::String* name, pf::Object* object) {
    init();
    notificationName_ = name;
    object_ = object;
}

pf::Ref<pf::Object> ZuScriptStepPost::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStep::copy();
    auto* step = pf::as<ZuScriptStepPost>(copied.get());
    step->notificationName_ = notificationName_;
    step->object_ = object_;
    return copied;
}

void ZuScriptStepPost::commit() {
    // The name is dereferenced below, so it must be set before the step runs; the object may stay
    // null.
    ZU_ASSERT(notificationName_, "%@ has no notification name", this);
    // The fallback is worked out at commit and not written to object_, so a copy keeps its null
    // object and posts with its own script() instead.
    pf::Object* object = object_ ? object_.get() : script();
    pf::NotificationCenter::defaultCenter().postNotification(notificationName_->str(), object);
}

void ZuScriptStepPost::describe(pf::ClassBuilder<ZuScriptStepPost>& c) {
    c.field("notificationName", &ZuScriptStepPost::notificationName_)
        .field("object", &ZuScriptStepPost::object_)
        .op("initWithNotificationName:object:", &ZuScriptStepPost::initWithNotificationNameObject)
        .op("notificationName", &ZuScriptStepPost::notificationName)
        .op("setNotificationName:", &ZuScriptStepPost::setNotificationName)
        .op("object", &ZuScriptStepPost::object)
        .op("setObject:", &ZuScriptStepPost::setObject);
}

pf::Ref<pf::Object> ZuScriptStepTriggerRules::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStep::copy();
    auto* step = pf::as<ZuScriptStepTriggerRules>(copied.get());
    step->notificationName_ = notificationName_;
    step->source_ = source_;
    step->target_ = target_;
    return copied;
}

void ZuScriptStepTriggerRules::commit() {
    auto notification = pf::make<ZuNotification>();
    // The target comes before the source in this call, the reverse of the order in which the class
    // declares them.
    notification->initWithNameTargetSource(notificationName_, target_, source_);
    // The context has to be attached before dispatch, because the notification is local to this
    // function and is sent just once.
    notification->setContext(zuStepContext(*this));
    notification->dispatch();
}

void ZuScriptStepTriggerRules::describe(pf::ClassBuilder<ZuScriptStepTriggerRules>& c) {
    c.field("notificationName", &ZuScriptStepTriggerRules::notificationName_)
        .field("source", &ZuScriptStepTriggerRules::source_)
        .field("target", &ZuScriptStepTriggerRules::target_)
        .op("notificationName", &ZuScriptStepTriggerRules::notificationName)
        .op("setNotificationName:", &ZuScriptStepTriggerRules::setNotificationName)
        .op("source", &ZuScriptStepTriggerRules::source)
        .op("setSource:", &ZuScriptStepTriggerRules::setSource)
        .op("target", &ZuScriptStepTriggerRules::target)
        .op("setTarget:", &ZuScriptStepTriggerRules::setTarget);
}

#include "zuvalo/scripts/script_step_skippable.h"

#include "platform/runtime/builder.h"
#include "zuvalo/scripts/script.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuScriptStepSkippable)

ZuScriptStepSkippable::~ZuScriptStepSkippable() { pf::NotificationCenter::defaultCenter().removeObserver(this); }

pf::Object* ZuScriptStepSkippable::context() const {
    ZuScript* owner = script();
    return owner ? owner->context() : nullptr;
}

void ZuScriptStepSkippable::observeNotification() {
    pf::Object* skipContext = context();
    if (!skipContext) {
        // With no sender the registration would hear skips in every context.
        pf::log("%@: no context to listen for skips in", this);
        return;
    }
    auto& center = pf::NotificationCenter::defaultCenter();
    center.removeObserver(this, kZuSkippedNotification, nullptr);
    center.addObserver(this, pf::sel("userDidSkip:"), kZuSkippedNotification, skipContext);
}

void ZuScriptStepSkippable::awakeFromCoder() {
    ZuScriptStepSeq::awakeFromCoder();
    if (isAlive() && holdsSkip_) observeNotification();
}

void ZuScriptStepSkippable::activate() {
    pf::Ref<ZuScriptStep> keep(this);
    pf::Object* skipContext = context();
    ZU_ASSERT(skipContext, "nil context when setting skippable");
    pf::perform(skipContext, "activateSkippable");
    holdsSkip_ = true;
    observeNotification();
    ZuScriptStepSeq::activate();
}

void ZuScriptStepSkippable::skipRemaining() {
    pf::Ref<ZuScriptStep> keep(this);
    ZuScriptStepSeq::skipRemaining();
    releaseSkip();
}

void ZuScriptStepSkippable::stepDidFinishNormally() {
    pf::Ref<ZuScriptStep> keep(this);
    releaseSkip();
    ZuScriptStepSeq::stepDidFinishNormally();
}

void ZuScriptStepSkippable::userDidSkip(pf::Notification*) {
    pf::Ref<ZuScriptStep> keep(this);
    if (!holdsSkip_ || !isAlive() || isInsideHoldingBlock()) return;
    ZuScriptStepSeq::skipRemaining();
    markComplete();
    stepDidFinishNormally();
}

void ZuScriptStepSkippable::releaseSkip() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (!holdsSkip_) return;
    holdsSkip_ = false;
    if (pf::Object* skipContext = context()) pf::perform(skipContext, "deactivateSkippable");
}

bool ZuScriptStepSkippable::isInsideHoldingBlock() const {
    for (ZuScriptStepComposed* above = parent(); above; above = above->parent())
        if (auto* block = pf::as<ZuScriptStepSkippable>(above); block && block->holdsSkip_) return true;
    return false;
}

void ZuScriptStepSkippable::describe(pf::ClassBuilder<ZuScriptStepSkippable>& c) {
    c.field("holdsSkip", &ZuScriptStepSkippable::holdsSkip_)
        .op("observeNotification", &ZuScriptStepSkippable::observeNotification)
        .op("userDidSkip:", &ZuScriptStepSkippable::userDidSkip)
        .op("releaseSkip", &ZuScriptStepSkippable::releaseSkip)
        .op("holdsSkip", &ZuScriptStepSkippable::holdsSkip)
        .op("setHoldsSkip:", &ZuScriptStepSkippable::setHoldsSkip);
}

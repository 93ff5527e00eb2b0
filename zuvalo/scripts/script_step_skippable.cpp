/*
 * Keeps one share of the context's skip count for as long as the sequence runs. Activation takes
 * the share and registers for the skip notification; a natural end, a player's skip and a skip by
 * an enclosing block give both back through releaseSkip. holdsSkip_ ties these paths together, so
 * that a share taken once is lowered once.
 */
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

ZuScriptContext* ZuScriptStepSkippable::skipContext() const {
    pf::Object* runsIn = context();
    if (!runsIn) return nullptr;
    auto* skips = dynamic_cast<ZuScriptContext*>(runsIn);
    ZU_ASSERT(skips, "%@ runs in %@, which shows no skip overlay", this, runsIn);
    return skips;
}

void ZuScriptStepSkippable::observeNotification() {
    pf::Object* runsIn = context();
    if (!runsIn) {
        // With no sender the registration would hear skips in every context.
        pf::log("%@: no context to listen for skips in", this);
        return;
    }
    auto& center = pf::NotificationCenter::defaultCenter();
    // Taking out an earlier registration first lets awakeFromCoder and activate both call this
    // without the step being registered twice.
    center.removeObserver(this, kZuSkippedNotification, nullptr);
    center.addObserver(this, pf::sel("userDidSkip:"), kZuSkippedNotification, runsIn);
}

void ZuScriptStepSkippable::awakeFromCoder() {
    ZuScriptStepSeq::awakeFromCoder();
    // A block loaded in mid-run already has its share, so the registration alone is renewed and
    // the count is not raised again.
    if (isAlive() && holdsSkip_) observeNotification();
}

void ZuScriptStepSkippable::activate() {
    pf::Ref<ZuScriptStep> keep(this);
    ZuScriptContext* skips = skipContext();
    ZU_ASSERT(skips, "nil context when setting skippable");
    skips->activateSkippable();
    // Set before the sequence starts: substeps that finish at once can reach releaseSkip inside
    // the call below.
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
    // The base version leaves the share held; stepDidFinishNormally then gives it back just as at
    // a natural end.
    ZuScriptStepSeq::skipRemaining();
    // With the counter at the substep count, a late report from a skipped substep starts nothing.
    markComplete();
    stepDidFinishNormally();
}

void ZuScriptStepSkippable::releaseSkip() {
    pf::NotificationCenter::defaultCenter().removeObserver(this);
    if (!holdsSkip_) return;
    holdsSkip_ = false;
    if (ZuScriptContext* skips = skipContext()) skips->deactivateSkippable();
}

bool ZuScriptStepSkippable::isInsideHoldingBlock() const {
    // Plain sequences and parallel blocks in between are passed over, so a holding block is found
    // at any depth.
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

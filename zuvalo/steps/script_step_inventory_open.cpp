/*
 * Asks the player's context to open or close the inventory, then either ends at once or leaves the
 * end to a notice. Every initialised or decoded step listens until it is destroyed, whether it
 * runs or not, so waiting_ alone tells didOpenOrClose() that the notice concerns this step.
 */
#include "zuvalo/steps/script_step_inventory_open.h"

#include "platform/runtime/builder.h"
#include "zuvalo/steps/step_context.h"
#include "zuvalo/world/event_names.h"

PF_DEFINE_CLASS(ZuScriptStepSetInventoryOpen)

ZuScriptStepSetInventoryOpen::~ZuScriptStepSetInventoryOpen() {
    // The registration must not outlive the object, or a notice could be sent to a destroyed step.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZuScriptStepSetInventoryOpen::observeNotices() {
    pf::NotificationCenter& center = pf::NotificationCenter::defaultCenter();
    // Removing first keeps one registration for each notice even when this runs twice on the same
    // step.
    center.removeObserver(this);
    for (const char* name : {kZuInventoryDidOpenNotification, kZuInventoryDidCloseNotification})
        center.addObserver(this, pf::sel("didOpenOrClose:"), name, nullptr);
}

void ZuScriptStepSetInventoryOpen::init() {
    ZuScriptStepNonItem::init();
    open_ = false;
    wait_ = false;
    waiting_ = false;
    observeNotices();
}

void ZuScriptStepSetInventoryOpen::initWithCoder(pf::Coder& coder) {
    ZuScriptStepNonItem::initWithCoder(coder);
    // The registration is not among the described fields, so a decoded step has to register
    // itself.
    observeNotices();
}

pf::Ref<pf::Object> ZuScriptStepSetInventoryOpen::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    auto* step = pf::as<ZuScriptStepSetInventoryOpen>(copied.get());
    // waiting_ is not carried over here, as it belongs to a single run of the original.
    step->open_ = open_;
    step->wait_ = wait_;
    return copied;
}

void ZuScriptStepSetInventoryOpen::activate() {
    pf::Ref<ZuScriptStepSetInventoryOpen> keep(this);
    ZU_ASSERT(zuStepContext(*this), "Cannot open/close inventory with nil context");
    commit();
    if (wait_) waiting_ = true;
    else stepDidFinishNormally();
}

void ZuScriptStepSetInventoryOpen::commit() {
    ZuContext* context = zuStepPlayerContext(*this, open_ ? "openInventory" : "closeInventory");
    // Without a player context the commit changes nothing.
    if (!context) return;
    if (open_) context->openInventory();
    else context->closeInventory();
}

void ZuScriptStepSetInventoryOpen::didOpenOrClose(pf::Notification*) {
    if (!waiting_) return;
    // Either notice ends the wait, whichever way this step moved the inventory. The flag is
    // cleared first, so a notice that arrives while the step is ending does not end it again.
    waiting_ = false;
    stepDidFinishNormally();
}

void ZuScriptStepSetInventoryOpen::describe(pf::ClassBuilder<ZuScriptStepSetInventoryOpen>& c) {
    c.field("open", &ZuScriptStepSetInventoryOpen::open_)
        .field("wait", &ZuScriptStepSetInventoryOpen::wait_)
        .field("waiting", &ZuScriptStepSetInventoryOpen::waiting_)
        .op("didOpenOrClose:", &ZuScriptStepSetInventoryOpen::didOpenOrClose)
        .op("open", &ZuScriptStepSetInventoryOpen::open)
        .op("setOpen:", &ZuScriptStepSetInventoryOpen::setOpen)
        .op("wait", &ZuScriptStepSetInventoryOpen::wait)
        .op("setWait:", &ZuScriptStepSetInventoryOpen::setWait)
        .op("waiting", &ZuScriptStepSetInventoryOpen::waiting)
        .op("setWaiting:", &ZuScriptStepSetInventoryOpen::setWaiting);
}

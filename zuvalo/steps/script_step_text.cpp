/*
 * Shows localized text either as a bubble layer owned by the step or in the ribbon of the player's
 * context, and clears that ribbon. The two display steps start in activate, which can ask the game
 * for a delayed "waitComplete:"; that call later ends the display. The bubble is tracked in
 * textLayer_, so it can be removed or rebuilt after loading, whereas the ribbon belongs to the
 * context and the steps keep no handle to it. Clearing goes through one helper shared by both
 * ribbon steps.
 */
#include "zuvalo/steps/script_step_text.h"

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/localize.h"
#include "zuvalo/presentation/text_layer.h"
#include "zuvalo/scripts/script.h"
#include "zuvalo/scripts/script_step_composed.h"
#include "zuvalo/steps/script_step_wait.h"
#include "zuvalo/steps/step_context.h"

PF_DEFINE_CLASS(ZuScriptStepDisplayText)
PF_DEFINE_CLASS(ZuScriptStepDisplayInRibbon)
PF_DEFINE_CLASS(ZuScriptStepClearRibbon)

namespace {

// A step without a key shows an empty string instead of dereferencing null.
std::string localized(const pf::String* key) { return key ? zuLocalize(key->str()) : std::string(); }

// Does nothing when the step has no player context, so it can be called from cleanup at any stage.
void clearRibbonOf(const ZuScriptStep& step) {
    if (ZuContext* context = zuStepPlayerContext(step, "clearRibbon")) context->clearRibbon();
}

}  // namespace

pf::Ref<pf::Object> ZuScriptStepDisplayText::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    auto* step = pf::as<ZuScriptStepDisplayText>(copied.get());
    step->textKey_ = textKey_;
    step->textColor_ = textColor_;
    step->textLayer_ = textLayer_;
    step->textPosition_ = textPosition_;
    step->duration_ = duration_;
    step->showBackground_ = showBackground_;
    return copied;
}

// The layer is a live view object that awakeFromCoder can rebuild from the saved text, color and
// position, so its key is left out.
void ZuScriptStepDisplayText::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuScriptStepNonItem::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("textLayer"));
}

void ZuScriptStepDisplayText::awakeFromCoder() {
    ZuScriptStepNonItem::awakeFromCoder();
    // Both tests matter: createTextLayer asserts a context, and a step that is not running has no
    // bubble to bring back. Only the bubble is remade here; no new wait is requested.
    if (zuStepContext(*this) && zuStepIsRunning(*this)) createTextLayer();
}

void ZuScriptStepDisplayText::activate() {
    createTextLayer();
    zuSendWaitComplete(this, duration_);
}

// Resetting the pointer makes a second call harmless, which createTextLayer relies on when it
// calls this before any bubble exists.
void ZuScriptStepDisplayText::cleanup() {
    if (textLayer_) textLayer_->removeFromSuperlayer();
    textLayer_ = nullptr;
}

void ZuScriptStepDisplayText::waitComplete(pf::Object*) {
    // Holds a reference for the whole call, so the step stays alive if finishing makes its script
    // let go of it.
    pf::Ref<ZuScriptStepDisplayText> keep(this);
    skipRemaining();
    stepDidFinishNormally();
}

void ZuScriptStepDisplayText::createTextLayer() {
    ZuContext* context = zuAsContext(zuStepContext(*this));
    // Checked before the old bubble is removed, since the new one needs the context for its screen
    // bounds and root layer.
    ZU_ASSERT(context, "Cannot display text w/ nil context");
    // A bubble shown earlier by this step goes before the new one.
    cleanup();
    // The text is looked up now, so changing the key or color later has no effect on a bubble
    // already made.
    textLayer_ = ZuTextLayer::textBubble(localized(textKey_), textColor_, textPosition_, context->screenBounds(),
                                         showBackground_);
    // Without a root layer the bubble is still kept in textLayer_, but it is not on screen.
    if (pf::Layer* root = context->rootLayer()) root->addSublayer(textLayer_);
}

// The name "waitComplete:" must match the selector sent by zuSendWaitComplete, or the delayed call
// will not find its method.
void ZuScriptStepDisplayText::describe(pf::ClassBuilder<ZuScriptStepDisplayText>& c) {
    c.field("textKey", &ZuScriptStepDisplayText::textKey_)
        .field("textPosition", &ZuScriptStepDisplayText::textPosition_)
        .field("textColor", &ZuScriptStepDisplayText::textColor_)
        .field("duration", &ZuScriptStepDisplayText::duration_)
        .field("textLayer", &ZuScriptStepDisplayText::textLayer_)
        .field("showBackground", &ZuScriptStepDisplayText::showBackground_)
        .classOp("adjustEncodeKeyList:", &ZuScriptStepDisplayText::adjustEncodeKeyList)
        .op("waitComplete:", &ZuScriptStepDisplayText::waitComplete)
        .op("createTextLayer", &ZuScriptStepDisplayText::createTextLayer)
        .op("textKey", &ZuScriptStepDisplayText::textKey)
        .op("setTextKey:", &ZuScriptStepDisplayText::setTextKey)
        .op("textPosition", &ZuScriptStepDisplayText::textPosition)
        .op("setTextPosition:", &ZuScriptStepDisplayText::setTextPosition)
        .op("textColor", &ZuScriptStepDisplayText::textColor)
        .op("setTextColor:", &ZuScriptStepDisplayText::setTextColor)
        .op("duration", &ZuScriptStepDisplayText::duration)
        .op("setDuration:", &ZuScriptStepDisplayText::setDuration)
        .op("textLayer", &ZuScriptStepDisplayText::textLayer)
        .op("setTextLayer:", &ZuScriptStepDisplayText::setTextLayer)
        .op("showBackground", &ZuScriptStepDisplayText::showBackground)
        .op("setShowBackground:", &ZuScriptStepDisplayText::setShowBackground);
}

pf::Ref<pf::Object> ZuScriptStepDisplayInRibbon::copy() const {
    pf::Ref<pf::Object> copied = ZuScriptStepNonItem::copy();
    auto* step = pf::as<ZuScriptStepDisplayInRibbon>(copied.get());
    step->textKey_ = textKey_;
    step->duration_ = duration_;
    step->finishImmediately_ = finishImmediately_;
    return copied;
}

// The two settings combine. With duration 3 and finishImmediately off, the step ends after 3
// seconds. With it on, the step ends now and the wait is still requested. With duration 0 and it
// off, this method neither waits nor finishes, so the step stays open until something else ends
// it.
void ZuScriptStepDisplayInRibbon::activate() {
    pf::Ref<ZuScriptStepDisplayInRibbon> keep(this);
    if (ZuContext* context = zuStepPlayerContext(*this, "displayInRibbon:"))
        context->displayInRibbon(pf::str(localized(textKey_)));
    // The wait is requested before finishing, while the step is still active.
    if (duration_ > 0) zuSendWaitComplete(this, duration_);
    if (finishImmediately_) stepDidFinishNormally();
}

void ZuScriptStepDisplayInRibbon::cleanup() { clearRibbonOf(*this); }

void ZuScriptStepDisplayInRibbon::waitComplete(pf::Object*) {
    pf::Ref<ZuScriptStepDisplayInRibbon> keep(this);
    skipRemaining();
    // With finishImmediately the end was already reported in activate, and a second report here
    // would announce the same step twice.
    if (!finishImmediately_) stepDidFinishNormally();
}

void ZuScriptStepDisplayInRibbon::describe(pf::ClassBuilder<ZuScriptStepDisplayInRibbon>& c) {
    c.field("textKey", &ZuScriptStepDisplayInRibbon::textKey_)
        .field("duration", &ZuScriptStepDisplayInRibbon::duration_)
        .field("finishImmediately", &ZuScriptStepDisplayInRibbon::finishImmediately_)
        .op("waitComplete:", &ZuScriptStepDisplayInRibbon::waitComplete)
        .op("textKey", &ZuScriptStepDisplayInRibbon::textKey)
        .op("setTextKey:", &ZuScriptStepDisplayInRibbon::setTextKey)
        .op("duration", &ZuScriptStepDisplayInRibbon::duration)
        .op("setDuration:", &ZuScriptStepDisplayInRibbon::setDuration)
        .op("finishImmediately", &ZuScriptStepDisplayInRibbon::finishImmediately)
        .op("setFinishImmediately:", &ZuScriptStepDisplayInRibbon::setFinishImmediately);
}

// Commit and cleanup do the same work, so either one alone is enough to clear the ribbon.
void ZuScriptStepClearRibbon::commit() { clearRibbonOf(*this); }
void ZuScriptStepClearRibbon::cleanup() { clearRibbonOf(*this); }

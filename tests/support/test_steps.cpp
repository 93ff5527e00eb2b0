/*
 * Supplies small steps, behaviours, a context and a view for script tests; the steps and
 * behaviours note what they do in one shared journal, with the game time. Templates come from the
 * static makers, and copy() carries their settings over to the copy that runs. A wait step ends by
 * a delayed message, a tick step by comparing times, and an item step when its behaviour reports
 * back; all three then call stepDidFinishNormally(). The describe() methods give fields and
 * methods the names the runtime knows them by.
 */
#include "tests/support/test_steps.h"

#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuTestRecordStep)
PF_DEFINE_CLASS(ZuTestAbortStep)
PF_DEFINE_CLASS(ZuTestWaitStep)
PF_DEFINE_CLASS(ZuTestTickStep)
PF_DEFINE_CLASS(ZuTestItemStep)
PF_DEFINE_CLASS(ZuTestActBehavior)
PF_DEFINE_CLASS(ZuActiveTestActBehavior)
PF_DEFINE_CLASS(ZuTestInertBehavior)
PF_DEFINE_CLASS(ZuTestContext)
PF_DEFINE_CLASS(ZuTestView)

std::vector<std::string>& journal() {
    // Made on the first call and kept until the process ends, so lines stay until a caller clears
    // them.
    static std::vector<std::string> lines;
    return lines;
}

// A step labelled "a" that starts at 1.5 seconds gives "start a @1.5". A null label prints as "?",
// and without a game the time is 0.0.
void note(const std::string& what, const pf::String* label) {
    ZuGame* game = ZuGame::game();
    journal().push_back(pf::format("%s %s @%.1f", what, label ? label->str() : std::string("?"),
                                   game ? game->currentTime() : 0.0));
}

template <class T>
static T* copied(const ZuScriptStep& step, pf::Ref<pf::Object>& made) {
    // The qualified name matters: a plain copy() would dispatch to the override that called this
    // helper and recurse without end. The pointer answered is good only as long as made holds the
    // object.
    made = step.ZuScriptStep::copy();
    return pf::as<T>(made.get());
}

// Record step

pf::Ref<ZuTestRecordStep> ZuTestRecordStep::named(const char* label) {
    auto step = pf::make<ZuTestRecordStep>();
    step->init();
    step->label_ = pf::str(label);
    return step;
}

pf::Ref<pf::Object> ZuTestRecordStep::copy() const {
    pf::Ref<pf::Object> made;
    copied<ZuTestRecordStep>(*this, made)->label_ = label_;
    return made;
}

void ZuTestRecordStep::describe(pf::ClassBuilder<ZuTestRecordStep>& c) {
    c.field("label", &ZuTestRecordStep::label_)
        // Declared in a description file's script: appended to the composed step around it.
        .fn("initWithStack:", [](ZuTestRecordStep& step, pf::MutableArray* stack) {
            step.init();
            // The last entry of the stack is taken as the step around this one. With no stack, or
            // something else on top, the step is set up but added nowhere.
            if (auto* around = pf::as<ZuScriptStepComposed>(stack ? stack->lastObject() : nullptr))
                around->addSubstep(&step);
        });
}

// Wait step

pf::Ref<ZuTestWaitStep> ZuTestWaitStep::named(const char* label, double duration) {
    auto step = pf::make<ZuTestWaitStep>();
    step->init();
    step->label_ = pf::str(label);
    step->duration_ = duration;
    return step;
}

// Carries over the settings only; waiting_ belongs to a run, and activate() sets it.
pf::Ref<pf::Object> ZuTestWaitStep::copy() const {
    pf::Ref<pf::Object> made;
    auto* step = copied<ZuTestWaitStep>(*this, made);
    step->label_ = label_;
    step->duration_ = duration_;
    return made;
}

void ZuTestWaitStep::activate() {
    note("start", label_);
    // Raised before the message is sent, so waitComplete() finds it set whenever it arrives.
    waiting_ = true;
    // The selector has to match the name that describe() gives waitComplete().
    ZuGame::game()->sendToReceiverSelectorWithObjectAfterDelay(this, pf::sel("waitComplete:"), nullptr, duration_);
}

void ZuTestWaitStep::waitComplete(pf::Object*) {
    note("due", label_);
    // cleanup() does not call the delayed message back, so one can still arrive for a step that
    // was cleaned up early. It is noted as "due" and then ignored.
    if (!waiting_) return;
    // Finishing may drop the last other reference to this step, and cleanup() still uses its
    // members after that.
    pf::Ref<ZuScriptStep> keep(this);
    commit();
    stepDidFinishNormally();
    cleanup();
}

void ZuTestWaitStep::cleanup() {
    waiting_ = false;
    note("cleanup", label_);
}

void ZuTestWaitStep::describe(pf::ClassBuilder<ZuTestWaitStep>& c) {
    c.field("label", &ZuTestWaitStep::label_)
        .field("duration", &ZuTestWaitStep::duration_)
        .field("waiting", &ZuTestWaitStep::waiting_)
        .op("waitComplete:", &ZuTestWaitStep::waitComplete);
}

// Tick step

pf::Ref<ZuTestTickStep> ZuTestTickStep::named(const char* label, double duration) {
    auto step = pf::make<ZuTestTickStep>();
    step->init();
    step->label_ = pf::str(label);
    step->duration_ = duration;
    return step;
}

pf::Ref<pf::Object> ZuTestTickStep::copy() const {
    // Goes through the ticking base class and not through copied(), which would call
    // ZuScriptStep's copy and pass that class by.
    pf::Ref<pf::Object> made = ZuTickingScriptStep::copy();
    auto* step = pf::as<ZuTestTickStep>(made.get());
    step->label_ = label_;
    step->duration_ = duration_;
    return made;
}

void ZuTestTickStep::tick(double time) {
    // The slack of 1e-4 absorbs rounding in the times: with a duration of 0.3, an elapsed
    // 0.29999999 is due now and not a tick later. The isActive() check keeps a step that is no
    // longer active from finishing.
    if (!isActive() || time - activationTime() < duration_ - 1e-4) return;
    note("ticked out", label_);
    stepDidFinishNormally();
}

void ZuTestTickStep::describe(pf::ClassBuilder<ZuTestTickStep>& c) {
    c.field("label", &ZuTestTickStep::label_).field("duration", &ZuTestTickStep::duration_);
}

// Item step

pf::Ref<ZuTestItemStep> ZuTestItemStep::with(const char* label, ZuItem* item, ZuBehavior* behavior) {
    auto step = pf::make<ZuTestItemStep>();
    step->init();
    step->label_ = pf::str(label);
    step->item_ = item;
    step->behavior_ = behavior;
    return step;
}

pf::Ref<pf::Object> ZuTestItemStep::copy() const {
    pf::Ref<pf::Object> made;
    auto* step = copied<ZuTestItemStep>(*this, made);
    step->label_ = label_;
    step->item_ = item_;
    step->behavior_ = behavior_;
    return made;
}

// Looked up afresh on each call, since the item's active behaviour may have changed between
// activate() and cleanup(). Null when it is not a script behaviour.
ZuActiveScriptBehavior* ZuTestItemStep::scriptBehavior() const {
    return pf::as<ZuActiveScriptBehavior>(item_->Behavior()->activeBehavior());
}

void ZuTestItemStep::activate() {
    note("start", label_);
    ZuActiveScriptBehavior* runner = scriptBehavior();
    ZU_ASSERT(runner, "%@ does not run a script behaviour", item_.get());
    // Hands over this step along with the behaviour; cleanup() later compares the runner's current
    // leaf with it.
    runner->startLeafBehavior(this, behavior_);
}

void ZuTestItemStep::behaviorDidFinishNormally() {
    // Keeps the step alive through the calls below, as in the wait step.
    pf::Ref<ZuScriptStep> keep(this);
    commit();
    stepDidFinishNormally();
    cleanup();
}

void ZuTestItemStep::cleanup() {
    note("cleanup", label_);
    ZuActiveScriptBehavior* runner = scriptBehavior();
    // Ends the leaf only while it is still this step's own. By now the item may run no script
    // behaviour, or the runner may have gone on to another step's leaf, which must not be cut off.
    if (runner && runner->currentLeaf() == this) runner->terminateLeaf(this);
}

void ZuTestItemStep::describe(pf::ClassBuilder<ZuTestItemStep>& c) {
    c.field("label", &ZuTestItemStep::label_)
        .field("item", &ZuTestItemStep::item_)
        .field("behavior", &ZuTestItemStep::behavior_)
        .op("behaviorDidFinishNormally", &ZuTestItemStep::behaviorDidFinishNormally);
}

// Behaviour pair

pf::Ref<ZuTestActBehavior> ZuTestActBehavior::named(const char* label, double duration, bool succeeds) {
    auto behavior = pf::make<ZuTestActBehavior>();
    behavior->init();
    behavior->label_ = pf::str(label);
    behavior->duration_ = duration;
    behavior->succeeds_ = succeeds;
    return behavior;
}

void ZuTestActBehavior::describe(pf::ClassBuilder<ZuTestActBehavior>& c) {
    c.field("label", &ZuTestActBehavior::label_)
        .field("duration", &ZuTestActBehavior::duration_)
        .field("succeeds", &ZuTestActBehavior::succeeds_);
}

void ZuActiveTestActBehavior::activate() {
    ZuActiveBehavior::activate();
    note("act", settings()->label());
}

void ZuActiveTestActBehavior::didDetachFrom(pf::Object*) { note("detached", settings()->label()); }

void ZuActiveTestActBehavior::tick(double time) {
    // Uses the same slack as the tick step, measured from the start of the behaviour.
    if (time - startTime() < settings()->duration() - 1e-4) return;
    note("acted", settings()->label());
    // Only a success takes the path that allows for a repeat; a failure finishes directly.
    if (settings()->succeeds()) didFinishUnlessRepeat(true);
    else didFinish(false);
}

void ZuActiveTestActBehavior::describe(pf::ClassBuilder<ZuActiveTestActBehavior>&) {}

// Context and view

void ZuTestContext::deactivateSkippable() {
    // Each lowering needs a raising before it: a count of 1 passes and becomes 0, while 0 trips
    // the assertion.
    ZU_ASSERT(skipCount_ > 0, "skip count lowered below zero");
    --skipCount_;
}

void ZuTestContext::addActiveItems(pf::Set* items) {
    // The list is null until the first show(), and a context that has shown nothing adds nothing.
    if (itemsInView_)
        for (const pf::Ref<pf::Object>& item : *itemsInView_) items->addObject(item);
}

void ZuTestContext::show(ZuItem* item) {
    if (!itemsInView_) itemsInView_ = pf::MutableArray::make();
    itemsInView_->addObject(item);
}

void ZuTestContext::describe(pf::ClassBuilder<ZuTestContext>& c) {
    c.field("skipCount", &ZuTestContext::skipCount_)
        .field("skipsRaised", &ZuTestContext::skipsRaised_)
        .field("room", &ZuTestContext::room_)
        .field("itemsInView", &ZuTestContext::itemsInView_)
        .op("activateSkippable", &ZuTestContext::activateSkippable)
        .op("deactivateSkippable", &ZuTestContext::deactivateSkippable)
        .op("addActiveItems:", &ZuTestContext::addActiveItems)
        .op("tick:", &ZuTestContext::tick)
        .op("room", &ZuTestContext::room);
}

void ZuTestView::describe(pf::ClassBuilder<ZuTestView>& c) {
    c.field("context", &ZuTestView::context_).op("context", &ZuTestView::context);
}

void registerTestClasses(pf::ClassRegistry& registry) {
    // A new test class needs an entry here as well as its PF_DEFINE_CLASS line above, or the
    // registry will not hold it.
    for (pf::Class* cls :
         {&ZuTestRecordStep::staticClass(), &ZuTestAbortStep::staticClass(), &ZuTestWaitStep::staticClass(), &ZuTestTickStep::staticClass(),
          &ZuTestItemStep::staticClass(), &ZuTestActBehavior::staticClass(), &ZuActiveTestActBehavior::staticClass(),
          &ZuTestInertBehavior::staticClass(), &ZuTestContext::staticClass(), &ZuTestView::staticClass()})
        registry.add(*cls);
}

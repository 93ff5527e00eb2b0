#include "zuvalo/scripts/script.h"

#include <vector>

#include "platform/foundation/notification_center.h"
#include "platform/runtime/builder.h"
#include "zuvalo/behaviors/behavior_aspect.h"
#include "zuvalo/scripts/script_behavior.h"
#include "zuvalo/scripts/script_context.h"
#include "zuvalo/scripts/script_step_skippable.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuScript)

ZuScript* ZuGame::scriptWithName(const std::string& name) const { return zuRegisteredAs<ZuScript>(scriptsByName(), name); }

void ZuScript::init() {
    ZuScriptStepSeq::init();
    name_ = nullptr;
    state_ = kTemplate;
    isPolite_ = false;
}

void ZuScript::initWithName(pf::String* name) {
    init();
    setName(name);
}

pf::Ref<pf::Object> ZuScript::copy() const {
    ZU_ASSERT(state_ == kTemplate, "weird behavior... should probably copy only templates");
    pf::Ref<pf::Object> copied = ZuScriptStepSeq::copy();
    auto* run = pf::as<ZuScript>(copied.get());
    run->name_ = name_;
    run->isPolite_ = isPolite_;
    run->activatedInRoom_ = activatedInRoom_;
    run->state_ = kCopied;
    return copied;
}

std::string ZuScript::description() const {
    if (name_) return pf::format("[Script %@]", name_);
    return pf::format("[Script %p]", static_cast<const void*>(this));
}

pf::Ref<pf::Object> ZuScript::playerRoom() {
    ZuGame* game = ZuGame::game();
    ZuRoundContext* shown = game ? game->roundContext() : nullptr;
    return pf::Ref<pf::Object>(shown ? shown->room() : nullptr);
}

void ZuScript::activateInContext(pf::Object* context) {
    pf::Ref<ZuScript> keep(this);
    ZU_ASSERT(state_ == kCopied, "please copy before activating the script");
    state_ = kRunning;
    activatedInRoom_ = playerRoom();
    context_ = context;
    takeOverItems();
    activate();
}

void ZuScript::takeOverItems() {
    auto items = pf::Set::make();
    addAffectedItemsTo(items);
    ZU_ASSERT(!activeScriptBehaviors_, "old script behaviors array still around");
    activeScriptBehaviors_ = pf::MutableArray::make();
    activeScriptBehaviors_->mutableItems().reserve(items->count());
    for (const pf::Ref<pf::Object>& entry : *items) {
        auto* item = pf::as<ZuItem>(entry.get());
        if (!item) continue;
        auto behavior = pf::make<ZuScriptBehavior>();
        behavior->initWithScript(this);
        ZuBehaviorAspect* aspect = item->Behavior();
        aspect->forceActiveBehaviorRepeat(behavior, false);
        ZuActiveBehavior* running = aspect->activeBehavior();
        if (running && running->config() == behavior.get()) activeScriptBehaviors_->addObject(running);
        else pf::log("%@: %@ does not run the script's behaviour", this, item);
    }
}

void ZuScript::initWithCoder(pf::Coder& coder) {
    ZuScriptStepSeq::initWithCoder(coder);
    if (context_ && !dynamic_cast<ZuScriptContext*>(context_.get()))
        pf::fail(pf::format("the saved \"context\" of %@ holds a %s, which is no context scripts run in", this,
                            context_->objClass().name()));
}

void ZuScript::checkLoadedRun() {
    if (state_ != kRunning) return;
    auto items = pf::Set::make();
    addAffectedItemsTo(items);
    for (const pf::Ref<pf::Object>& entry : *items) {
        auto* item = pf::as<ZuItem>(entry.get());
        if (!item) continue;
        auto* running = pf::as<ZuActiveScriptBehavior>(item->Behavior()->activeBehavior());
        auto* config = running ? pf::as<ZuScriptBehavior>(running->config()) : nullptr;
        if (!config || config->script() != this)
            pf::fail(pf::format("the saved script %@ acts on %@, which does not run it", this, item));
    }
}

void ZuScript::terminateWithState(int state) {
    if (state_ != kRunning) return;
    pf::Ref<ZuScript> keep(this);
    state_ = state;
    if (state == kAborted) ZuScriptStepSeq::abort();
    releaseSkips();
    std::vector<pf::Ref<ZuActiveBehavior>> behaviors;
    if (activeScriptBehaviors_)
        for (const pf::Ref<pf::Object>& entry : *activeScriptBehaviors_)
            if (auto* behavior = pf::as<ZuActiveBehavior>(entry.get())) behaviors.emplace_back(behavior);
    for (const pf::Ref<ZuActiveBehavior>& behavior : behaviors) behavior->didFinish(true);
    context_ = nullptr;
    activeScriptBehaviors_ = nullptr;
    ZuGame* game = ZuGame::game();
    if (!game) {
        pf::log("%@ ended with no game to tell", this);
        return;
    }
    game->addPendingNotification(pf::Notification::create(kZuScriptTerminated, this));
}

void ZuScript::releaseSkips() {
    forEachStepBelow([](ZuScriptStep* step) {
        if (auto* block = pf::as<ZuScriptStepSkippable>(step)) block->releaseSkip();
    });
}

void ZuScript::describe(pf::ClassBuilder<ZuScript>& c) {
    c.field("name", &ZuScript::name_)
        .field("isPolite", &ZuScript::isPolite_)
        .field("activatedInRoom", &ZuScript::activatedInRoom_)
        .field("context", &ZuScript::context_)
        .field("activeScriptBehaviors", &ZuScript::activeScriptBehaviors_)
        .field("state", &ZuScript::state_)
        .op("initWithName:", &ZuScript::initWithName)
        .op("activateInContext:", &ZuScript::activateInContext)
        .op("didAbort", &ZuScript::didAbort)
        .op("terminateWithState:", &ZuScript::terminateWithState)
        .op("activeScriptBehaviors", &ZuScript::activeScriptBehaviors)
        .op("setActiveScriptBehaviors:", &ZuScript::setActiveScriptBehaviors)
        .op("activatedInRoom", &ZuScript::activatedInRoom)
        .op("setActivatedInRoom:", &ZuScript::setActivatedInRoom)
        .op("context", &ZuScript::context)
        .op("setContext:", &ZuScript::setContext)
        .op("state", &ZuScript::state)
        .op("setState:", &ZuScript::setState)
        .op("isPolite", &ZuScript::isPolite)
        .op("setIsPolite:", &ZuScript::setIsPolite)
        .op("name", &ZuScript::name)
        .op("setName:", &ZuScript::setName);
}

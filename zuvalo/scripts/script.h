#pragma once
// A named, runnable sequence of steps. A script built by a description file or a rule is a template;
// each run works on a copy that is activated once in a context, takes over the behaviour of every item
// its steps act on, and ends as finished or aborted. The end is announced with "kZuScriptTerminated"
// through the game's pending-notification queue, and the game then stops tracking the copy.

#include "zuvalo/scripts/script_step_composed.h"
#include "zuvalo/world/running_script.h"

class ZuScript final : public ZuScriptStepSeq, public ZuRunningScript {
    PF_OBJECT(ZuScript, ZuScriptStepSeq)
public:
    enum State { kTemplate = 0, kCopied = 1, kRunning = 2, kFinished = 3, kAborted = 4 };

    ZuScript() = default;

    void init() override;
    void initWithName(pf::String* name);
    // A saved copy runs in a context scripts can run in, or in none.
    void initWithCoder(pf::Coder& coder) override;
    // Only templates are copied; the copy carries name, politeness and start room, in state copied.
    pf::Ref<pf::Object> copy() const override;
    std::string description() const override;
    ZuScript* script() const override { return const_cast<ZuScript*>(this); }
    // Starts a fresh copy in the context (which may be none): takes over the affected items, then
    // runs the first step.
    void activateInContext(pf::Object* context) override;
    bool didAbort() const { return state_ == kAborted; }
    bool isAlive() const override { return state_ == kRunning; }
    // Ends a running script once: aborted steps are told so, the items are released, and the end is
    // queued as "kZuScriptTerminated". Outside the running state it does nothing.
    void terminateWithState(int state);
    void stepDidFinishNormally() override { terminateWithState(kFinished); }
    void abort() override { terminateWithState(kAborted); }
    void tick(double time) override { ZuScriptStepSeq::tick(time); }
    // A running copy's items run its behaviour, as taking them over left them.
    void checkLoadedRun() override;

    pf::String* name() const { return name_.get(); }
    void setName(pf::String* name) { name_ = name; }  // strings are immutable: holding one is a copy
    bool isPolite() const { return isPolite_; }
    void setIsPolite(bool polite) { isPolite_ = polite; }
    pf::Object* activatedInRoom() const override { return activatedInRoom_.get(); }
    void setActivatedInRoom(pf::Object* room) { activatedInRoom_ = room; }
    pf::Object* context() const { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }
    pf::MutableArray* activeScriptBehaviors() const { return activeScriptBehaviors_.get(); }
    void setActiveScriptBehaviors(pf::MutableArray* behaviors) { activeScriptBehaviors_ = behaviors; }
    int state() const { return state_; }
    void setState(int state) { state_ = state; }

private:
    // The room of the game view's context.
    static pf::Ref<pf::Object> playerRoom();
    void takeOverItems();
    void releaseSkips();

    pf::Ref<pf::String> name_;
    bool isPolite_ = false;
    pf::Ref<pf::Object> activatedInRoom_;  // the player's room aspect when the copy was activated
    pf::Ref<pf::Object> context_;          // the context the copy runs in
    pf::Ref<pf::MutableArray> activeScriptBehaviors_;
    int state_ = kTemplate;
    static void describe(pf::ClassBuilder<ZuScript>& c);
};

#pragma once
// Small leaf steps, a behaviour pair, a context and a view for driving scripts in tests. Every step
// writes what happens to it into the journal, with the game time.

#include <string>
#include <vector>

#include "zuvalo/behaviors/behavior.h"
#include "zuvalo/scripts/script_behavior.h"
#include "zuvalo/scripts/script_context.h"
#include "zuvalo/world/item.h"
#include "zuvalo/world/player_view.h"
#include "zuvalo/world/round_context.h"

// Lines such as "commit a @1.2"; cleared by the fixture before each test.
std::vector<std::string>& journal();
void note(const std::string& what, const pf::String* label);

// Instant: commits and reports its end within activate.
class ZuTestRecordStep final : public ZuScriptStep {
    PF_OBJECT(ZuTestRecordStep, ZuScriptStep)
public:
    ZuTestRecordStep() = default;
    static pf::Ref<ZuTestRecordStep> named(const char* label);

    pf::Ref<pf::Object> copy() const override;
    void addAffectedItemsTo(pf::Set*) override {}
    void commit() override { note("commit", label_); }
    void cleanup() override { note("cleanup", label_); }
    pf::String* label() const { return label_.get(); }

private:
    pf::Ref<pf::String> label_;
    static void describe(pf::ClassBuilder<ZuTestRecordStep>& c);
};

// Aborts its script when it starts.
class ZuTestAbortStep final : public ZuScriptStep {
    PF_OBJECT(ZuTestAbortStep, ZuScriptStep)
public:
    ZuTestAbortStep() = default;
    void addAffectedItemsTo(pf::Set*) override {}
    void activate() override { script()->abort(); }
    void cleanup() override {}
};

// Lasting: waits `duration` seconds of game time through the game's delayed sends.
class ZuTestWaitStep final : public ZuScriptStep {
    PF_OBJECT(ZuTestWaitStep, ZuScriptStep)
public:
    ZuTestWaitStep() = default;
    static pf::Ref<ZuTestWaitStep> named(const char* label, double duration);

    pf::Ref<pf::Object> copy() const override;
    void addAffectedItemsTo(pf::Set*) override {}
    void activate() override;
    void waitComplete(pf::Object*);
    void commit() override { note("commit", label_); }
    void cleanup() override;
    bool waiting() const { return waiting_; }

private:
    pf::Ref<pf::String> label_;
    double duration_ = 0;
    bool waiting_ = false;
    static void describe(pf::ClassBuilder<ZuTestWaitStep>& c);
};

// Driven by ticks: ends at the first tick `duration` seconds after its activation.
class ZuTestTickStep final : public ZuTickingScriptStep {
    PF_OBJECT(ZuTestTickStep, ZuTickingScriptStep)
public:
    ZuTestTickStep() = default;
    static pf::Ref<ZuTestTickStep> named(const char* label, double duration);

    pf::Ref<pf::Object> copy() const override;
    void addAffectedItemsTo(pf::Set*) override {}
    void tick(double time) override;

private:
    pf::Ref<pf::String> label_;
    double duration_ = 0;
    static void describe(pf::ClassBuilder<ZuTestTickStep>& c);
};

// Runs a behaviour as its item's leaf inside the item's script behaviour.
class ZuTestItemStep final : public ZuScriptStep, public ZuLeafStep {
    PF_OBJECT(ZuTestItemStep, ZuScriptStep)
public:
    ZuTestItemStep() = default;
    static pf::Ref<ZuTestItemStep> with(const char* label, ZuItem* item, ZuBehavior* behavior);

    pf::Ref<pf::Object> copy() const override;
    void addAffectedItemsTo(pf::Set* items) override { items->addObject(item_); }
    void activate() override;
    void behaviorDidFinishNormally() override;
    void commit() override { note("commit", label_); }
    void cleanup() override;

private:
    ZuActiveScriptBehavior* scriptBehavior() const;

    pf::Ref<pf::String> label_;
    pf::Ref<ZuItem> item_;
    pf::Ref<ZuBehavior> behavior_;
    static void describe(pf::ClassBuilder<ZuTestItemStep>& c);
};

// A behaviour that acts for `duration` seconds, then ends with `succeeds`.
class ZuTestActBehavior final : public ZuBehavior {
    PF_OBJECT(ZuTestActBehavior, ZuBehavior)
public:
    ZuTestActBehavior() = default;
    static pf::Ref<ZuTestActBehavior> named(const char* label, double duration, bool succeeds = true);

    pf::String* label() const { return label_.get(); }
    double duration() const { return duration_; }
    bool succeeds() const { return succeeds_; }

private:
    pf::Ref<pf::String> label_;
    double duration_ = 0;
    bool succeeds_ = true;
    static void describe(pf::ClassBuilder<ZuTestActBehavior>& c);
};

class ZuActiveTestActBehavior final : public ZuActiveBehavior {
    PF_OBJECT(ZuActiveTestActBehavior, ZuActiveBehavior)
public:
    ZuActiveTestActBehavior() = default;

    void activate() override;
    void didDetachFrom(pf::Object* owner) override;
    void tick(double time) override;

private:
    ZuTestActBehavior* settings() const { return pf::as<ZuTestActBehavior>(config()); }
    static void describe(pf::ClassBuilder<ZuActiveTestActBehavior>& c);
};

// A passive behaviour without a running class.
class ZuTestInertBehavior final : public ZuBehavior {
    PF_OBJECT(ZuTestInertBehavior, ZuBehavior)
public:
    ZuTestInertBehavior() = default;
};

// What scripts need of a player's context: a skip count, a room, the items in view and a player
// (none unless set).
class ZuTestContext final : public ZuCodingReflective, public ZuRoundContext, public ZuScriptContext {
    PF_OBJECT(ZuTestContext, ZuCodingReflective)
public:
    ZuTestContext() = default;

    void activateSkippable() override {
        ++skipCount_;
        ++skipsRaised_;
    }
    void deactivateSkippable() override;
    ZuItem* player() const override { return player_.get(); }
    void setPlayer(ZuItem* player) { player_ = player; }
    void addActiveItems(pf::Set* items) override;
    void tick(double) override {}
    ZuMusicPlayer* jukebox() const override { return nullptr; }  // it plays no music

    int skipCount() const { return skipCount_; }
    int skipsRaised() const { return skipsRaised_; }
    pf::Object* room() const override { return room_.get(); }
    void setRoom(pf::Object* room) { room_ = room; }
    void show(ZuItem* item);

private:
    int skipCount_ = 0;
    int skipsRaised_ = 0;
    pf::Ref<pf::Object> room_;
    pf::Ref<pf::MutableArray> itemsInView_;
    pf::Ref<ZuItem> player_;
    static void describe(pf::ClassBuilder<ZuTestContext>& c);
};

// The game view: it only holds the player's context.
class ZuTestView final : public ZuCodingReflective, public ZuPlayerView {
    PF_OBJECT(ZuTestView, ZuCodingReflective)
public:
    ZuTestView() = default;
    pf::Object* context() const override { return context_.get(); }
    void setContext(pf::Object* context) { context_ = context; }

private:
    pf::Ref<pf::Object> context_;
    static void describe(pf::ClassBuilder<ZuTestView>& c);
};

void registerTestClasses(pf::ClassRegistry& registry);

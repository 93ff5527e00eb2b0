#pragma once
// A started game with a test view and context, driven round by round by a manual refresh source:
// every round advances the game clock by 0.1 seconds.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/foundation/foundation.h"
#include "tests/support/test_steps.h"
#include "zuvalo/scripts/script.h"
#include "zuvalo/world/game.h"

// A template with the steps in order.
pf::Ref<ZuScript> scriptOf(std::initializer_list<pf::Ref<ZuScriptStep>> steps, const char* name = nullptr);

template <class Composed>
pf::Ref<Composed> blockOf(std::initializer_list<pf::Ref<ZuScriptStep>> steps) {
    auto block = pf::make<Composed>();
    block->init();
    for (const auto& step : steps) block->addSubstep(step);
    return block;
}

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the classes of every library the scripts use, and the test classes.
    static void registerAll(pf::ClassRegistry& registry);

    void round();
    void rounds(int n) {
        for (int i = 0; i < n; ++i) round();
    }
    double now() const { return game->currentTime(); }

    // Runs a copy of the template in the context and answers the copy.
    pf::Ref<ZuScript> run(ZuScript* script, pf::Object* inContext);
    pf::Ref<ZuScript> run(ZuScript* script) { return run(script, context); }
    bool isExecuting(const ZuScript* script) const;
    // Stops the running game and starts the one decoded from the data in its place.
    void loadInstead(pf::Data* saved);
    // The journal lines that contain the text.
    static std::vector<std::string> linesWith(const std::string& text);

public:
    static pf::Ref<ZuItem> itemNamed(const char* name);

protected:

    pf::ClassRegistry registry;
    pf::ManualRefreshSource refresh;
    double timestamp = 0;
    pf::Ref<ZuGame> game;
    pf::Ref<ZuTestContext> context;
    pf::Ref<ZuTestView> view;
};

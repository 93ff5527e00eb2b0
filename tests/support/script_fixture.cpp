/*
 * Builds and drives the game that script tests run in. SetUp() registers the classes and installs
 * the registry before it makes any game object, then starts the game with a view and a context.
 * After that round() moves time on through the refresh source, and run() hands a template to the
 * game and finds the copy it made. TearDown() stops the game before the registry is taken away.
 */
#include "tests/support/script_fixture.h"

#include <algorithm>

#include "gellwin/extensions.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/scripts/register_scripts.h"

void ScriptTest::registerAll(pf::ClassRegistry& r) {
    pf::registerClasses(r);
    pf::registerFoundationClasses(r);
    gwRegisterClasses(r);
    zuRegisterCodingClasses(r);
    zuRegisterDiffCodingClasses(r);
    zuRegisterConditionClasses(r);
    zuRegisterWorldClasses(r);
    zuRegisterScriptClasses(r);
    registerTestClasses(r);
}

void ScriptTest::SetUp() {
    registerAll(registry);
    pf::ClassRegistry::install(&registry);
    // The journal is one list for the whole process, so lines of the test before would otherwise
    // show up in this one.
    journal().clear();
    game = pf::make<ZuGame>();
    game->initWithUserData(nullptr);
    context = pf::make<ZuTestContext>();
    context->setRoom(itemNamed("hall"));
    view = pf::make<ZuTestView>();
    view->setContext(context);
    game->setView(view);
    game->start();
}

void ScriptTest::TearDown() {
    // Asks for the current game because the member can be null here, after a loadInstead() whose
    // data held no game.
    if (ZuGame::game()) ZuGame::game()->stop();
    game = nullptr;
    pf::ClassRegistry::install(nullptr);
}

void ScriptTest::round() {
    // The game's link fires on every second refresh.
    for (int i = 0; i < 2; ++i) {
        timestamp += 0.05;
        refresh.tick(timestamp);
    }
}

pf::Ref<ZuScript> scriptOf(std::initializer_list<pf::Ref<ZuScriptStep>> steps, const char* name) {
    auto script = pf::make<ZuScript>();
    if (name) script->initWithName(pf::str(name));
    else script->init();
    for (const auto& step : steps) script->addSubstep(step);
    return script;
}

pf::Ref<ZuScript> ScriptTest::run(ZuScript* script, pf::Object* inContext) {
    // These pointers are only compared, not followed. If A and B ran before and the list now holds
    // A, B and C, then C is the new copy.
    std::vector<pf::Object*> before(game->executingScripts()->begin(), game->executingScripts()->end());
    game->executeScriptContext(script, inContext);
    for (const pf::Ref<pf::Object>& entry : *game->executingScripts())
        if (std::find(before.begin(), before.end(), entry.get()) == before.end()) return pf::as<ZuScript>(entry.get());
    // Marks the test as failed but does not end it, so the caller still receives null.
    ADD_FAILURE() << "the game runs no new copy";
    return nullptr;
}

void ScriptTest::loadInstead(pf::Data* saved) {
    // The old game stops before the saved one is decoded and started, so the two do not run side
    // by side.
    game->stop();
    pf::Ref<pf::Object> decoded = ZuDecode(saved);
    game = pf::as<ZuGame>(decoded.get());
    // On failure this leaves only loadInstead(); the test itself goes on, with game null.
    ASSERT_TRUE(game);
    game->awakeFromCoder();
    game->start();
}

bool ScriptTest::isExecuting(const ZuScript* script) const {
    return game->executingScripts()->containsObject(script);
}

std::vector<std::string> ScriptTest::linesWith(const std::string& text) {
    std::vector<std::string> lines;
    for (const std::string& line : journal())
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

pf::Ref<ZuItem> ScriptTest::itemNamed(const char* name) {
    auto item = pf::make<ZuItem>();
    item->initWithName(name);
    return item;
}

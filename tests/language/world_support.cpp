/*
 * Runs a game for tests that load their items from description files, and turns its registries and
 * rooms into text that can be compared. SetUp installs the class registry, a test then calls
 * startGame, and TearDown stops whatever game is still current. The aspect classes give their
 * fields names, by which a test can set them.
 */
#include "tests/language/world_support.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/builder.h"
#include "tests/support/classes_up_to_world.h"
#include "zuvalo/language/language.h"

PF_DEFINE_CLASS(TestRoomAspect)
PF_DEFINE_CLASS(TestSpotAspect)

void TestRoomAspect::describe(pf::ClassBuilder<TestRoomAspect>& c) {
    c.field("floor", &TestRoomAspect::floor).op("same:", &TestRoomAspect::same);
}

void TestSpotAspect::describe(pf::ClassBuilder<TestSpotAspect>& c) { c.field("point", &TestSpotAspect::point); }

void installLanguageTestRegistry() {
    // Built on the first call and kept for the whole run, so later tests install the same registry
    // again instead of registering the classes twice.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        registerClassesUpToWorld(*r);
        for (pf::Class* cls : {&TestRoomAspect::staticClass(), &TestSpotAspect::staticClass()}) r->add(*cls);
        addTestContainment(*r);
        zuInstallDescriptionLanguage();
        return r;
    }();
    pf::ClassRegistry::install(registry);
}

void GameFromFiles::SetUp() { installLanguageTestRegistry(); }

void GameFromFiles::TearDown() {
    if (ZuGame::game()) ZuGame::game()->stop();
    game = nullptr;
}

void GameFromFiles::startGame(const std::string& loadDir) {
    game = pf::make<ZuGame>();
    game->initWithUserData(nullptr);
    game->setLoadDirPath(loadDir);
    game->start();
}

std::string sortedNames(const pf::Dictionary* registry) {
    std::vector<std::string> names;
    for (const auto& [key, value] : *registry) names.push_back(key->description());
    std::sort(names.begin(), names.end());
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

std::string contentsOf(ZuItem* item) {
    auto* room = item->aspect<TestRoomAspect>();
    // The marker keeps an item without a room apart from a room that holds nothing, which gives an
    // empty text.
    if (!room) return "(no room)";
    std::string out;
    for (const auto& contained : *room->items)
        out += (out.empty() ? "" : " ") + static_cast<ZuItem*>(contained.get())->nameText();
    return out;
}

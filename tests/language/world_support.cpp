#include "tests/language/world_support.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/builder.h"
#include "zuvalo/conditions/condition.h"
#include "zuvalo/language/language.h"

PF_DEFINE_CLASS(TestRoomAspect)
PF_DEFINE_CLASS(TestContainedAspect)
PF_DEFINE_CLASS(TestSpotAspect)

void TestRoomAspect::addContainedItem(ZuItem* item) {
    auto* contained =
        static_cast<TestContainedAspect*>(item->addOrCreateAspectOfClass(TestContainedAspect::staticClass()));
    contained->container = this;
    contents->addObject(item);
}

void TestRoomAspect::describe(pf::ClassBuilder<TestRoomAspect>& c) {
    c.field("floor", &TestRoomAspect::floor)
        .op("addContainedItem:", &TestRoomAspect::addContainedItem)
        .op("same:", &TestRoomAspect::same);
}

void TestContainedAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("container"));
}

void TestContainedAspect::removeFromContainer() {
    if (TestRoomAspect* room = container.get()) room->removeContainedItem(item());
    container = nullptr;
}

void TestContainedAspect::describe(pf::ClassBuilder<TestContainedAspect>& c) {
    c.field("container", &TestContainedAspect::container)
        .classOp("adjustEncodeKeyList:", &TestContainedAspect::adjustEncodeKeyList)
        .op("removeFromContainer", &TestContainedAspect::removeFromContainer);
}

void TestSpotAspect::describe(pf::ClassBuilder<TestSpotAspect>& c) { c.field("point", &TestSpotAspect::point); }

void installLanguageTestRegistry() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        pf::registerClasses(*r);
        pf::registerFoundationClasses(*r);
        zuRegisterCodingClasses(*r);
        zuRegisterDiffCodingClasses(*r);
        zuRegisterConditionClasses(*r);
        zuRegisterWorldClasses(*r);
        for (pf::Class* cls :
             {&TestRoomAspect::staticClass(), &TestContainedAspect::staticClass(), &TestSpotAspect::staticClass()})
            r->add(*cls);
        pf::extend<ZuItem>()
            .fn("contained", [](const ZuItem& i) { return i.aspect<TestContainedAspect>(); })
            .fn("Contained",
                [](ZuItem& i) {
                    return static_cast<TestContainedAspect*>(
                        i.addOrCreateAspectOfClass(TestContainedAspect::staticClass()));
                })
            .fn("container", [](const ZuItem& i) { return i.aspect<TestRoomAspect>(); });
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
    if (!room) return "(no room)";
    std::string out;
    for (const auto& contained : *room->contents)
        out += (out.empty() ? "" : " ") + static_cast<ZuItem*>(contained.get())->nameText();
    return out;
}

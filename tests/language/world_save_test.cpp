#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/language/world_support.h"
#include "zuvalo/conditions/puzzle.h"
#include "zuvalo/rules/rule_aspect.h"
#include "zuvalo/world/item_set.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// A canonical text of what a game's registries hold: every item with its container, contents,
// state, spot and number of rules; every condition with its value; every set with its members.
std::string dumpWorld(ZuGame& game) {
    std::vector<std::string> lines;
    for (const auto& [name, object] : *game.itemsByName()) {
        auto* item = static_cast<ZuItem*>(object.get());
        std::string line = "item " + item->nameText();
        if (ZuItem* container = item->nestedIn()) line += " in " + container->nameText();
        if (item->aspect<TestRoomAspect>()) line += " holds [" + contentsOf(item) + "]";
        if (auto* states = item->aspect<ZuStateAspect>()) line += " state " + states->current()->name()->str();
        if (auto* spot = item->aspect<TestSpotAspect>())
            line += pf::format(" spot (%g, %g)", spot->point.x, spot->point.y);
        if (item->rule() && item->rule()->installedRules())
            line += pf::format(" rules %d", item->rule()->installedRules()->count());
        lines.push_back(line);
    }
    for (const auto& [name, object] : *game.conditionsByName()) {
        std::string line = "condition " + name->description();
        if (auto* flag = pf::as<ZuFlag>(object.get())) line += flag->flag() ? " YES" : " NO";
        if (auto* counter = pf::as<ZuCounter>(object.get())) line += pf::format(" %d", counter->count());
        if (auto* puzzle = pf::as<ZuPuzzle>(object.get()))
            line += pf::format(" active %d solved %d", puzzle->isActive(), puzzle->isSolved());
        lines.push_back(line);
    }
    for (const auto& [name, object] : *game.setsByName()) {
        std::vector<std::string> members;
        for (const auto& item : *static_cast<ZuItemSet*>(object.get())->items())
            members.push_back(static_cast<ZuItem*>(item.get())->nameText());
        std::sort(members.begin(), members.end());
        std::string line = "set " + name->description();
        for (const auto& m : members) line += " " + m;
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

pf::Dictionary* deltaOf(const pf::Object* object) {
    auto* described = pf::as<ZuDiffCoding>(object);
    return described ? described->delta() : nullptr;
}

}  // namespace

TEST_F(GameFromFiles, AWorldLoadedFromFilesSavesOnlyWhatPlayChangedAndComesBackEqual) {
    startGame(worldFolder);
    ASSERT_NE(game->getOrLoadItemWithName("hall"), nullptr);
    ZuItem* door = game->itemWithName("hall.door");
    pf::as<ZuFlag>(game->conditionWithName("lit"))->setFlag(false);
    pf::as<ZuCounter>(game->conditionWithName("coins"))->decrement();
    door->State()->changeToItemStateWithName(pf::str("open"));
    auto* spot = door->aspect<TestSpotAspect>();
    pf::setValueForKey(spot, pf::Value::withPoint({5, 5}), "point");
    pf::setValueForKey(spot, pf::Value::withPoint({40, 180}), "point");  // and back where the file puts it
    game->itemWithName("cellar.barrel")->setNestedIn(game->itemWithName("hall"));
    const std::string played = dumpWorld(*game);

    pf::Ref<pf::Data> saved = ZuEncode(game);
    game->stop();
    ASSERT_NE(saved, nullptr);
    pf::Ref<ZuGame> loaded(pf::as<ZuGame>(ZuDecode(saved).get()));
    ASSERT_NE(loaded, nullptr);

    // What the save holds, before the files are read again.
    pf::Dictionary* lampDelta = deltaOf(loaded->itemWithName("hall.lamp"));
    ASSERT_NE(lampDelta, nullptr);
    EXPECT_TRUE(lampDelta->empty()) << lampDelta->description();
    pf::Dictionary* spotDelta = deltaOf(loaded->aspectsByNameAndClass()->objectForKey(
        pf::Array::of({pf::str("TestSpotAspect"), pf::str("hall.door")})));
    ASSERT_NE(spotDelta, nullptr);
    EXPECT_EQ(spotDelta->objectForKey("point"), nullptr) << spotDelta->description();
    // A file value is saved only when it changed, unless it cannot be computed again.
    auto roomDelta = [&](const char* item) {
        return deltaOf(
            loaded->aspectsByNameAndClass()->objectForKey(pf::Array::of({pf::str("TestRoomAspect"), pf::str(item)})));
    };
    ASSERT_TRUE(roomDelta("hall") && roomDelta("inventory"));
    EXPECT_EQ(roomDelta("hall")->objectForKey("floor"), nullptr);
    EXPECT_NE(roomDelta("inventory")->objectForKey("floor"), nullptr);  // the result of a message send
    pf::Dictionary* barrelDelta = deltaOf(loaded->itemWithName("cellar.barrel"));
    ASSERT_NE(barrelDelta, nullptr);
    EXPECT_EQ(barrelDelta->objectForKey("nestedIn"), loaded->itemWithName("hall"));
    EXPECT_TRUE(deltaOf(loaded->conditionWithName("coins"))->objectForKey("count")->isEqual(pf::Number::withInt(2)));
    // The file sets the flag through its declaration's argument, which no template holds: the value
    // must be saved, or reading the file again would set it back.
    pf::Object* litFlag = deltaOf(loaded->conditionWithName("lit"))->objectForKey("flag");
    ASSERT_NE(litFlag, nullptr);
    EXPECT_TRUE(litFlag->isEqual(pf::Number::withBool(false)));

    loaded->setLoadDirPath(worldFolder);
    loaded->awakeFromCoder();
    EXPECT_EQ(dumpWorld(*loaded), played);
}

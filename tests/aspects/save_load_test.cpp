// Saving a world whose aspects changed in play and loading it again: each aspect stores only what
// differs from its declaration, and containment comes back through the items' "nestedIn".

#include <algorithm>
#include <fstream>

#include "tests/aspects/aspects_support.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/portal_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/aspects/scaled_aspect.h"
#include "zuvalo/foundation/coding_archive.h"

namespace {

// Each test changes the world loaded by SetUp(), calls saveAndLoad() and then looks at two things:
// the differences found in the decoded save, through savedDelta(), and the woken world, through
// loaded and loadedAspect(). After saveAndLoad(), game is still the old, stopped world, so results
// must be read from loaded.
class AspectSaveLoadTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        loadText("hall.zu", worldText(true));
        ASSERT_NE(game->itemWithName("hall"), nullptr);
    }

    // The hall, the inventory and the hero; with or without the key and the lamp in the hall.
    static std::string worldText(bool withKeyAndLamp) {
        // The flag exists for the test in which the files change between save and load; everything
        // else in the text must stay the same in both forms.
        return std::string("Item hall {\n"
                           "  @Room { }\n") +
               (withKeyAndLamp ? "  Item .key { @Position { point = (10, 20) } }\n"
                                 "  Item .lamp { @Position { point = (30, 20) orientation = 90 } }\n"
                               : "") +
               "  Item .trapdoor { @Portal { destinationName = \"cellar\" destinationPoint = (1, 2) } }\n"
               "}\n"
               "Item inventory {\n"
               "  @Inventory { gridOffset = (5, 5) gridSize = Size 30 30 gridHeight = 2 }\n"
               "  Item .coin { }\n"
               "}\n"
               "Item hero { @Scaled { autoRotate = YES } }\n";
    }

    // Saves the game, decodes the save and wakes the decoded game after it has read its files again.
    void saveAndLoad() {
        pf::Ref<pf::Data> saved = ZuEncode(game);
        ASSERT_NE(saved, nullptr);
        game->stop();
        loaded = pf::Ref<ZuGame>(pf::as<ZuGame>(ZuDecode(saved).get()));
        ASSERT_NE(loaded, nullptr);
        // The differences are gathered between decoding and waking, and kept in a dictionary of
        // their own so that tests can look at them after the world is awake. Aspects without a
        // difference record are left out, so a null from savedDelta() can mean either no such
        // aspect or no record.
        deltas = pf::MutableDictionary::make();
        for (const auto& [key, object] : *loaded->aspectsByNameAndClass())
            if (auto* aspect = pf::as<ZuAspect>(object.get()); aspect && aspect->delta())
                deltas->setObjectForKey(aspect->delta(), key);
        // The directory has to be known before waking, because that is when the description files
        // are read again.
        loaded->setLoadDirPath(descriptions.path());
        loaded->awakeFromCoder();
    }
    // What the save holds for the aspect of the class registered under the name, before waking.
    pf::Dictionary* savedDelta(const char* className, const char* name) {
        return pf::as<pf::Dictionary>(deltas->objectForKey(pf::Array::of({pf::str(className), pf::str(name)})));
    }
    // Gives null when the item or its aspect is missing. Many checks below dereference the result
    // directly, so they count on the item being declared.
    template <class T>
    T* loadedAspect(const char* name) {
        ZuItem* item = loaded->itemWithName(name);
        return item ? item->aspect<T>() : nullptr;
    }

    pf::Ref<ZuGame> loaded;
    pf::Ref<pf::MutableDictionary> deltas;
};

TEST_F(AspectSaveLoadTest, AChangedAspectStoresOnlyItsDifferences) {
    zuPosition(*game->itemWithName("hall.key"))->setPoint({70, 80});
    ZuPositionAspect* lamp = zuPosition(*game->itemWithName("hall.lamp"));
    lamp->setPoint({31, 20});
    // What counts is the value at saving time against the declared one, not whether a setter was
    // called: two moves that cancel out must leave no "point" in the record.
    lamp->setPoint({30, 20});  // back where the file puts it
    game->itemWithName("hall.trapdoor")->aspect<ZuPortalAspect>()->setEnabled(false);
    saveAndLoad();

    pf::Dictionary* key = savedDelta("ZuPositionAspect", "hall.key");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->objectForKey("point"), nullptr);
    EXPECT_TRUE(key->objectForKey("point")->isEqual(pf::Value::withPoint({70, 80})));
    // The key was only moved, so its heading must not be stored along with its point.
    EXPECT_EQ(key->objectForKey("orientation"), nullptr);
    pf::Dictionary* lampDelta = savedDelta("ZuPositionAspect", "hall.lamp");
    ASSERT_NE(lampDelta, nullptr);
    EXPECT_EQ(lampDelta->objectForKey("point"), nullptr) << lampDelta->description();
    EXPECT_EQ(lampDelta->objectForKey("orientation"), nullptr) << lampDelta->description();
    pf::Dictionary* portal = savedDelta("ZuPortalAspect", "hall.trapdoor");
    ASSERT_NE(portal, nullptr);
    ASSERT_NE(portal->objectForKey("enabled"), nullptr);
    EXPECT_TRUE(portal->objectForKey("enabled")->isEqual(pf::Number::withBool(false)));
    for (const char* declared : {"destinationName", "destinationPoint"})
        EXPECT_EQ(portal->objectForKey(declared), nullptr) << declared;
    pf::Dictionary* inventory = savedDelta("ZuInventoryAspect", "inventory");
    ASSERT_NE(inventory, nullptr);
    // The list of contained items is not stored either, though the inventory holds a coin. It is
    // filled again from the items' own nestedIn, so storing it too would keep the same fact twice.
    for (const char* declared : {"gridOffset", "gridSize", "gridHeight", "mutableContainedItems"})
        EXPECT_EQ(inventory->objectForKey(declared), nullptr) << declared;

    EXPECT_EQ(loadedAspect<ZuPositionAspect>("hall.key")->point(), (pf::Point{70, 80}));
    // Declared and saved values are merged on waking: the lamp gets both its point and its heading
    // of 90 from the file, while the key above gets its point from the save.
    EXPECT_EQ(loadedAspect<ZuPositionAspect>("hall.lamp")->point(), (pf::Point{30, 20}));
    EXPECT_EQ(loadedAspect<ZuPositionAspect>("hall.lamp")->orientation(), 90);
    EXPECT_FALSE(loadedAspect<ZuPortalAspect>("hall.trapdoor")->enabled());
    EXPECT_EQ(loadedAspect<ZuPortalAspect>("hall.trapdoor")->destinationName()->str(), "cellar");
}

TEST_F(AspectSaveLoadTest, AnItemCarriedInPlayComesBackInTheInventory) {
    // Carrying an item does not rename it: it stays "hall.key", which is the name the save and the
    // files have in common.
    game->itemWithName("hall.key")->setNestedIn(game->itemWithName("inventory"));
    ASSERT_EQ(namesIn(zuContainer(*game->itemWithName("inventory"))), "inventory.coin hall.key");
    saveAndLoad();

    ZuItem* key = loaded->itemWithName("hall.key");
    ZuItem* inventory = loaded->itemWithName("inventory");
    ASSERT_TRUE(key && inventory);
    EXPECT_EQ(key->nestedIn(), inventory);
    // The file still declares the key inside the hall, so the saved nesting has to win over the
    // declared one, and the hall must not list the key as well.
    EXPECT_EQ(namesIn(loadedAspect<ZuInventoryAspect>("inventory")), "inventory.coin hall.key");
    EXPECT_EQ(namesIn(loadedAspect<ZuRoomAspect>("hall")), "hall.lamp hall.trapdoor");
    // The key is second in a grid with two squares to a column, so it stands below the coin at y =
    // 5 + 30 = 35. The (10, 20) from its declaration must not come back.
    EXPECT_EQ(loadedAspect<ZuPositionAspect>("hall.key")->point(), (pf::Point{5, 35}));
    EXPECT_EQ(loadedAspect<ZuPositionAspect>("inventory.coin")->point(), (pf::Point{5, 5}));
}

TEST_F(AspectSaveLoadTest, AfterLoadingTheScaledAspectFollowsEverythingAgain) {
    ZuItem* hero = game->itemWithName("hero");
    auto* scaled = hero->aspect<ZuScaledAspect>();
    ASSERT_NE(scaled, nullptr);
    zuPosition(*hero)->setPoint({3, 4});
    scaled->tick(game->currentTime());  // in no container: follows the move at scale 1
    // A stamp above zero before saving is what gives the test its meaning; otherwise the zero
    // found after loading would prove nothing.
    ASSERT_GT(pf::unbox<double>(scaled->valueForKey("PositionObserved")), 0.0);
    saveAndLoad();

    pf::Dictionary* saved = savedDelta("ZuScaledAspect", "hero");
    ASSERT_NE(saved, nullptr);
    // The stamps of what the aspect last saw are left out of the save. They start again at 0, so
    // after loading every followed value counts as changed and is looked up afresh.
    EXPECT_EQ(saved->objectForKey("PositionObserved"), nullptr);
    EXPECT_EQ(saved->objectForKey("containedObserved"), nullptr);
    auto* back = loadedAspect<ZuScaledAspect>("hero");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(pf::unbox<double>(back->valueForKey("PositionObserved")), 0.0);
    // This one is a declared setting, not a memory of what was seen, so it must still be there
    // after loading.
    EXPECT_TRUE(pf::unbox<bool>(back->valueForKey("autoRotate")));
}

// The game changed between save and load: the hall no longer declares the key (carried in the
// inventory when saved) nor the lamp (moved in play). Both load without their saved state, each
// named once in the log; what the files still declare keeps what play did to it.
TEST_F(AspectSaveLoadTest, ASavedItemTheFilesNoLongerDeclareLoadsWithoutItsStateAndIsNamedOnce) {
    game->itemWithName("hall.key")->setNestedIn(game->itemWithName("inventory"));
    zuPosition(*game->itemWithName("hall.lamp"))->setPoint({31, 20});
    game->itemWithName("hall.trapdoor")->aspect<ZuPortalAspect>()->setEnabled(false);
    // Replaces the file that waking will read. The temporary stream closes at the end of this
    // statement, so the new text is on disk before saveAndLoad() starts.
    std::ofstream(descriptions.path() + "/hall.zu") << worldText(false);
    // Drops earlier lines, so that the counts below cover only the saving and loading.
    logged.clear();
    saveAndLoad();

    // The semicolon after the name makes the match exact. One line for each item is wanted even
    // though the key has more than one thing saved about it, such as its nesting and its point.
    for (const char* gone : {"hall.key", "hall.lamp"}) {
        const auto namesIt = [&](const std::string& line) {
            return line.find("no longer declare the saved item " + std::string(gone) + ";") != std::string::npos;
        };
        EXPECT_EQ(std::count_if(logged.begin(), logged.end(), namesIt), 1) << gone;
    }
    // The total of two shows that no other item, the trapdoor for instance, is reported as gone.
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& line) { return line.find("no longer declare") != std::string::npos; }),
              2);
    EXPECT_EQ(namesIn(loadedAspect<ZuInventoryAspect>("inventory")), "inventory.coin");
    EXPECT_EQ(namesIn(loadedAspect<ZuRoomAspect>("hall")), "hall.trapdoor");
    // The key can still be looked up by name, but it belongs to no container, and the inventory
    // must not list it either.
    EXPECT_EQ(loaded->itemWithName("hall.key")->nestedIn(), nullptr);
    // Losing two items must not cost the others their saved state: the trapdoor is still declared
    // and stays disabled.
    EXPECT_FALSE(loadedAspect<ZuPortalAspect>("hall.trapdoor")->enabled());
    EXPECT_EQ(loaded->itemWithName("inventory.coin")->nestedIn(), loaded->itemWithName("inventory"));
}

}  // namespace

// Containment: items held in order by container aspects, each pointing back through its contained
// aspect, moved between containers, and found by the walks up the tree.

#include "tests/aspects/aspects_support.h"
#include "zuvalo/aspects/inventory_aspect.h"
#include "zuvalo/aspects/room_aspect.h"
#include "zuvalo/rules/execute_script_rule.h"
#include "zuvalo/world/event_names.h"
#include "zuvalo/world/notification.h"

namespace {

// The hall starts with door, lamp and key in that order, and the cellar starts empty. Both have an
// inventory as their container aspect.
class ContainmentTest : public AspectsTest {
protected:
    void SetUp() override {
        AspectsTest::SetUp();
        hall = makeItem("hall");
        cellar = makeItem("cellar");
        hallHolds = aspectOf<ZuInventoryAspect>(hall);
        cellarHolds = aspectOf<ZuInventoryAspect>(cellar);
        for (const char* name : {"door", "lamp", "key"}) {
            ZuItem* thing = makeItem(name);
            thing->setNestedIn(hall);
        }
        // A round passes after the nesting, so the set-up's changes lie in an earlier round than
        // those a test makes.
        runRound();
    }
    ZuItem* hall = nullptr;
    ZuItem* cellar = nullptr;
    ZuContainerAspect* hallHolds = nullptr;
    ZuContainerAspect* cellarHolds = nullptr;
};

TEST_F(ContainmentTest, NestedItemsAreListedInOrderAndPointBackAtTheirContainer) {
    EXPECT_EQ(namesIn(hallHolds), "door lamp key");
    ZuItem* lamp = game->itemWithName("lamp");
    ASSERT_NE(zuContained(*lamp), nullptr);
    EXPECT_EQ(zuContained(*lamp)->container(), hallHolds);
    EXPECT_EQ(lamp->nestedIn(), hall);
    EXPECT_EQ(pf::perform(lamp, "contained"), zuContained(*lamp));
    EXPECT_EQ(pf::perform(hall, "container"), hallHolds);
    // This operation asks for the item's own container aspect, which the lamp lacks. The container
    // it lies in is reached through its contained aspect.
    EXPECT_EQ(pf::perform(lamp, "container"), nullptr);
    EXPECT_EQ(hall->nestedIn(), nullptr);
}

TEST_F(ContainmentTest, MovingAnItemTakesItOutOfItsOldContainerAndStampsBothSides) {
    ZuItem* lamp = game->itemWithName("lamp");
    // The stamps are read before the move. ifChangedFunc hands the aspect back when it has changed
    // since the given stamp, so the checks at the end show that the old container, the new one and
    // the lamp were all marked.
    double hallSeen = hallHolds->lastChange(), cellarSeen = cellarHolds->lastChange();
    double lampSeen = zuContained(*lamp)->lastChange();
    lamp->setNestedIn(cellar);
    EXPECT_EQ(namesIn(hallHolds), "door key");
    EXPECT_EQ(namesIn(cellarHolds), "lamp");
    EXPECT_EQ(lamp->nestedIn(), cellar);
    EXPECT_EQ(ifChangedFunc(hallHolds, hallSeen), hallHolds);
    EXPECT_EQ(ifChangedFunc(cellarHolds, cellarSeen), cellarHolds);
    EXPECT_EQ(ifChangedFunc(zuContained(*lamp), lampSeen), zuContained(*lamp));
}

TEST_F(ContainmentTest, AnItemMovedBackGoesToTheEndOfTheList) {
    ZuItem* door = game->itemWithName("door");
    door->setNestedIn(cellar);
    door->setNestedIn(hall);
    // A move appends and the old place is not remembered, so door lamp key becomes lamp key door.
    EXPECT_EQ(namesIn(hallHolds), "lamp key door");
    EXPECT_EQ(namesIn(cellarHolds), "");
}

TEST_F(ContainmentTest, AddingAnItemThatIsStillContainedIsABrokenContract) {
    ZuItem* key = game->itemWithName("key");
    // addContainedItem refuses an item that still has a container, while setNestedIn takes it out
    // of the old one first. The checks below hold the failed call to leaving both lists and the
    // link as they were.
    EXPECT_THROW(cellarHolds->addContainedItem(key), pf::Failure);
    EXPECT_EQ(namesIn(cellarHolds), "");
    EXPECT_EQ(namesIn(hallHolds), "door lamp key");
    EXPECT_EQ(key->nestedIn(), hall);
}

TEST_F(ContainmentTest, AnItemCannotEndUpInsideItself) {
    ZuItem* box = game->itemWithName("key");
    aspectOf<ZuInventoryAspect>(box);
    game->itemWithName("lamp")->setNestedIn(box);  // hall > key > lamp
    EXPECT_THROW(zuContainer(*box)->addContainedItem(box), pf::Failure);
    ZuItem* lamp = game->itemWithName("lamp");
    aspectOf<ZuInventoryAspect>(lamp);
    // The hall is in no container, so only the loop can be the reason for this refusal. The lamp
    // lies two levels below the hall, so looking at the direct container alone would not find it.
    EXPECT_THROW(hall->setNestedIn(lamp), pf::Failure);
    EXPECT_EQ(hall->nestedIn(), nullptr);
    EXPECT_EQ(namesIn(zuContainer(*lamp)), "");
    ZuNotification::create(kZuUseItemEvent, lamp, nullptr)->dispatch();  // the walk up ends
}

TEST_F(ContainmentTest, TakingOutAnItemThatIsInNoContainerOnlyMarksTheChange) {
    ZuItem* ghost = makeItem("ghost");
    ZuContainedAspect* contained = zuMakeContained(*ghost);
    double seen = contained->lastChange();
    // The round separates the stamp read above from the one the removal sets.
    runRound();
    // There is no link to clear and it stays empty, yet the aspect still counts as changed.
    contained->removeFromContainer();
    EXPECT_EQ(contained->container(), nullptr);
    EXPECT_EQ(ifChangedFunc(contained, seen), contained);
    ghost->setNestedIn(nullptr);
    EXPECT_EQ(ghost->nestedIn(), nullptr);
}

TEST_F(ContainmentTest, AnItemHeldOnlyByItsContainerSurvivesBeingTakenOut) {
    ZuItem* yard = makeRoom("yard");
    pf::Weak<ZuItem> loose;
    {
        // The item is made directly and not registered under its name, so once this block ends the
        // yard's list holds the only strong reference. The weak pointer only watches it.
        auto item = pf::make<ZuItem>();
        item->initWithName("loose");
        auto contained = pf::make<ZuContainedAspect>();  // made in code: no registry holds it
        contained->init();
        item->addAspect(contained);
        item->setNestedIn(yard);
        loose = item.get();
    }
    ASSERT_TRUE(loose);  // the yard's list keeps it
    // Taking the item off the list drops that last reference while the call is still working with
    // the item and its aspect, so the removal has to keep them alive until it is done. Afterwards
    // nothing holds the item, and the weak pointer reads empty.
    zuContained(*loose.get())->removeFromContainer();
    EXPECT_FALSE(loose);
    EXPECT_EQ(namesIn(zuContainer(*yard)), "");
}

TEST_F(ContainmentTest, ALinkToADestroyedContainerReadsAsNone) {
    ZuItem* lamp = game->itemWithName("lamp");
    lamp->setNestedIn(cellar);
    ZuContainedAspect* contained = zuContained(*lamp);
    {
        // From here the local reference keeps the cellar alive while its entries in the game's
        // tables are removed. The fixture's pointers are cleared as well, so nothing later reaches
        // the destroyed objects through them.
        pf::Ref<ZuItem> doomed(cellar);
        cellar = nullptr;
        game->itemsByName()->removeObjectForKey(pf::str("cellar"));
        // This table's key is a pair, the aspect's class name and then the item's name.
        game->aspectsByNameAndClass()->removeObjectForKey(
            pf::Array::of({pf::str("ZuInventoryAspect"), pf::str("cellar")}));
        cellarHolds = nullptr;
        // With the registry entry gone, taking the aspect off its item destroys the container
        // while the lamp still links to it.
        doomed->aspect<ZuInventoryAspect>()->removeFromItem();
    }
    EXPECT_EQ(contained->container(), nullptr);
    EXPECT_EQ(lamp->nestedIn(), nullptr);
    // A link that reads as none counts as no container, so the lamp can be nested again without
    // being taken out first, and it joins the end of the list.
    lamp->setNestedIn(hall);
    EXPECT_EQ(namesIn(hallHolds), "door key lamp");
}

TEST_F(ContainmentTest, TheBaseContainerHasNoSoundOfItsOwn) {
    auto plain = pf::make<ZuContainerAspect>();
    plain->init();
    EXPECT_THROW(plain->soundKey(), pf::Failure);
    EXPECT_THROW(plain->soundItem(), pf::Failure);
    ASSERT_FALSE(logged.empty());
    // soundItem was called last, so the last line carries its name, along with the class of the
    // object it was called on.
    EXPECT_NE(logged.back().find("Abstract Method soundItem Invoked on Class ZuContainerAspect"), std::string::npos)
        << logged.back();
    EXPECT_EQ(plain->containedItems()->count(), 0u);
}

TEST_F(ContainmentTest, TheContainerLinksAreNotSavedWithTheAspects) {
    pf::Ref<pf::MutableArray> containedKeys = ZuCodingReflective::encodeKeysFor(ZuContainedAspect::staticClass());
    pf::Ref<pf::MutableArray> containerKeys = ZuCodingReflective::encodeKeysFor(ZuInventoryAspect::staticClass());
    // The link and the list are left out while nestedIn is coded, so a save records the
    // containment once, from the contained item's side.
    EXPECT_FALSE(containedKeys->containsObject(pf::str("container")));
    EXPECT_FALSE(containerKeys->containsObject(pf::str("mutableContainedItems")));
    EXPECT_TRUE(containerKeys->containsObject(pf::str("gridHeight")));
    EXPECT_TRUE(containedKeys->containsObject(pf::str("nestedIn")));
}

TEST_F(AspectsTest, AnActiveRoomKeepsItsItemsInDepthOrderFarthestFirst) {
    ZuItem* room = makeRoom("room");
    struct Thing {
        const char* name;
        float y;
        float depthOffset;
    };
    // Depth is the y position plus the sprite's offset: table 150, rug 160 - 30 = 130, chair and
    // lamp 120 each. Without the offset the rug would come after the table.
    for (Thing t : {Thing{"table", 150, 0}, Thing{"rug", 160, -30}, Thing{"chair", 120, 0}, Thing{"lamp", 120, 0}}) {
        ZuItem* thing = makeItem(t.name);
        positionOf(thing)->setPoint({10, t.y});
        showRect(thing, {{0, 0}, {10, 10}}, t.depthOffset);
        thing->setNestedIn(room);
    }
    ZuContainerAspect* holds = zuRoom(*room);
    // Nesting alone only appends; the order by depth appears after a round has run.
    EXPECT_EQ(namesIn(holds), "table rug chair lamp");
    runRound();
    EXPECT_EQ(namesIn(holds), "chair lamp rug table");  // equal depths keep their order
    // At 155 the chair passes the table's 150 and moves from the front to the end.
    positionOf(game->itemWithName("chair"))->setPoint({10, 155});
    runRound();
    EXPECT_EQ(namesIn(holds), "lamp rug table chair");
}

// Records the events it is offered and handles them.
class TestCatchRule final : public ZuRule {
    PF_OBJECT(TestCatchRule, ZuRule)
public:
    TestCatchRule() = default;
    // The caller gets a plain pointer, so the names member has to keep the array alive as long as
    // the rule.
    pf::Array* notificationNames() override { return names; }
    bool executeWithNotification(ZuNotification* notification) override {
        caught.push_back(notification->nameText());
        return true;
    }
    pf::Ref<pf::Array> names = pf::Array::of({pf::str(kZuUseItemEvent)});
    std::vector<std::string> caught;
};
PF_DEFINE_CLASS(TestCatchRule)

TEST_F(ContainmentTest, EventsToAContainedItemReachTheRulesOfItsContainer) {
    auto rule = pf::make<TestCatchRule>();
    rule->init();
    // The rule sits on the cellar while the key is still in the hall. The first event climbs from
    // the key to the hall and misses it; after the move the same kind of event climbs to the
    // cellar and is caught once.
    rule->installOn(cellar);
    ZuItem* key = game->itemWithName("key");
    ZuNotification::create(kZuUseItemEvent, key, nullptr)->dispatch();
    EXPECT_TRUE(rule->caught.empty());
    key->setNestedIn(cellar);
    ZuNotification::create(kZuUseItemEvent, key, nullptr)->dispatch();
    EXPECT_EQ(rule->caught, std::vector<std::string>{kZuUseItemEvent});
}

}  // namespace

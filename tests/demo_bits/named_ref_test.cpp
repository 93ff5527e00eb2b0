// A named reference resolves once through the current game and saves only its name and operation.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/failures.h"
#include "platform/foundation/keyed_archiver.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "tests/support/world_test.h"
#include "zuvalo/refs/named_ref.h"
#include "zuvalo/refs/register_refs.h"

namespace {

// Follows a named reference through resolving, comparing, saving and loading. The fixture
// registers the reference classes and starts a game, because a reference finds its object by
// sending its stored selector and name to the current game. The first answer is kept in the
// reference, while equality and archives use only name and selector, so a loaded reference starts
// unresolved. Failures are checked by the text of their messages.
class NamedRefs : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        zuRegisterRefClasses(pf::ClassRegistry::current());
        startGame();
    }
};

TEST_F(NamedRefs, AnItemRefResolvesOnceAndKeepsItsAnswer) {
    ZuItem* door = makeItem("door");
    pf::Ref<ZuNamedRef> ref = ZuNamedRef::itemRef(pf::str("door"));
    EXPECT_EQ(ref->selector().name(), "itemWithName:");
    // Making a reference looks nothing up; the first call to object() does.
    EXPECT_EQ(ref->cached(), nullptr);
    EXPECT_EQ(ref->object(), door);
    EXPECT_EQ(ref->item(), door);
    // Asked again, the game is not asked: the item is gone from the registry, the answer stays.
    game->removeItemWithName("door");
    ASSERT_EQ(game->itemWithName("door"), nullptr);
    EXPECT_EQ(ref->item(), door);
}

TEST_F(NamedRefs, EqualByNameAndOperationResolvedOrNot) {
    makeItem("door");
    pf::Ref<ZuNamedRef> a = ZuNamedRef::itemRef(pf::str("door"));
    pf::Ref<ZuNamedRef> b = ZuNamedRef::itemRef(pf::str("door"));
    // Resolves only one of the two, so a cached answer that found its way into equality or the
    // hash would show below.
    a->object();
    EXPECT_TRUE(a->isEqual(b.get()));
    EXPECT_TRUE(b->isEqual(a.get()));
    EXPECT_EQ(a->hash(), b->hash());

    pf::Ref<ZuNamedRef> otherName = ZuNamedRef::itemRef(pf::str("window"));
    auto otherOperation = pf::make<ZuNamedRef>();
    // The same name under another selector is another reference. Comparing resolves nothing, so no
    // script called door has to exist.
    otherOperation->initWithObjectNameSelector(pf::str("door"), pf::sel("scriptWithName:"));
    EXPECT_FALSE(a->isEqual(otherName.get()));
    EXPECT_FALSE(a->isEqual(otherOperation.get()));
    EXPECT_FALSE(a->isEqual(pf::str("door").get()));
}

TEST_F(NamedRefs, SavedWithNameAndOperationOnlyAndResolvedAfreshWhenLoaded) {
    ZuItem* door = makeItem("door");
    pf::Ref<ZuNamedRef> ref = ZuNamedRef::itemRef(pf::str("door"));
    // Resolved before saving, so that there is a cached answer the archive could wrongly contain.
    ASSERT_EQ(ref->object(), door);
    std::string data = pf::KeyedArchiver::archivedData(ref.get(), nullptr);
    EXPECT_EQ(data.find("cached"), std::string::npos) << data;

    std::string error;
    pf::Ref<pf::Object> loaded = pf::KeyedUnarchiver::unarchive(data, pf::ClassRegistry::current(), &error);
    auto* copy = pf::as<ZuNamedRef>(loaded.get());
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_EQ(copy->objectName()->str(), "door");
    EXPECT_TRUE(copy->selector() == pf::sel("itemWithName:"));
    EXPECT_EQ(copy->cached(), nullptr);
    EXPECT_TRUE(copy->isEqual(ref.get()));

    // The game current at first use answers.
    game->removeItemWithName("door");
    // A different item under the old name: the copy returns this one because it has not looked
    // before, whereas ref would still answer with the first door.
    ZuItem* newDoor = makeItem("door");
    ASSERT_NE(newDoor, door);
    EXPECT_EQ(copy->item(), newDoor);
}

TEST_F(NamedRefs, ALoadedRefWithoutItsOperationFailsClearlyWhenUsed) {
    auto ref = pf::make<ZuNamedRef>();
    // An empty selector survives saving and loading without complaint; the failure comes only when
    // the object is asked for.
    ref->initWithObjectNameSelector(pf::str("door"), pf::Sel());
    std::string data = pf::KeyedArchiver::archivedData(ref.get(), nullptr);
    std::string error;
    pf::Ref<pf::Object> loaded = pf::KeyedUnarchiver::unarchive(data, pf::ClassRegistry::current(), &error);
    auto* copy = pf::as<ZuNamedRef>(loaded.get());
    ASSERT_NE(copy, nullptr) << error;
    EXPECT_TRUE(copy->selector().isNull());
    EXPECT_NE(failureOf([&] { copy->object(); }).find("has no selector"), std::string::npos);
}

// The operation comes from a save or a description file: only the game's lookups by name are asked.
TEST_F(NamedRefs, AnOperationThatIsNoLookupIsRefusedWhenLoadedAndWhenUsed) {
    makeItem("door");
    // Two of these end in WithName: just like the accepted itemWithName:, so a check by the
    // selector's ending would let them through.
    for (const char* operation : {"loadZuFileWithPath:", "getOrLoadItemWithName:", "removeItemWithName:", "stop"}) {
        auto ref = pf::make<ZuNamedRef>();
        // Making the reference with such a selector succeeds. The refusal comes in object(), and
        // separately in unarchiving, which gives null and an error text instead of a reference.
        ref->initWithObjectNameSelector(pf::str("door"), pf::sel(operation));
        EXPECT_NE(failureOf([&] { ref->object(); }).find("is not one of the game's lookups by name"), std::string::npos)
            << operation;
        EXPECT_EQ(ref->cached(), nullptr) << operation;

        std::string data = pf::KeyedArchiver::archivedData(ref.get(), nullptr);
        std::string error;
        pf::Ref<pf::Object> loaded = pf::KeyedUnarchiver::unarchive(data, pf::ClassRegistry::current(), &error);
        EXPECT_EQ(loaded, nullptr) << operation;
        EXPECT_NE(error.find(std::string("the saved operation ") + operation), std::string::npos) << error;
    }
    // The door is still registered, so removeItemWithName: was refused before it could run.
    ASSERT_NE(game->itemWithName("door"), nullptr);
}

TEST_F(NamedRefs, UnknownNamesAndNonItemsFailByTheirMessages) {
    pf::Ref<ZuNamedRef> missing = ZuNamedRef::itemRef(pf::str("ghost"));
    EXPECT_NE(failureOf([&] { missing->object(); })
                  .find("ZuNamedRef: NamedRef did reference non-existing object with name ghost, selector itemWithName:"),
              std::string::npos);

    auto script = TestScript::templateNamed("intro", 1);
    game->scriptsByName()->setObjectForKey(script.get(), pf::str("intro"));
    auto ref = pf::make<ZuNamedRef>();
    ref->initWithObjectNameSelector(pf::str("intro"), pf::sel("scriptWithName:"));
    // The lookup itself succeeds here; only item() also demands that the object found is an item,
    // and so fails on a script.
    EXPECT_EQ(ref->object(), script.get());
    EXPECT_NE(failureOf([&] { ref->item(); }).find("is not an item"), std::string::npos);
}

TEST_F(NamedRefs, TheBaseReferenceIsAbstract) {
    auto ref = pf::make<ZuRef>();
    EXPECT_NE(failureOf([&] { ref->object(); }).find("Abstract Method"), std::string::npos);
}

}  // namespace

// The sound table: wildcard lookup by room, walkable area, item, state and sprite; preloading.

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/runtime/null.h"
#include "tests/sound/sound_support.h"
#include "tests/support/failures.h"
#include "zuvalo/foundation/coding_archive.h"
#include "zuvalo/sound/sound.h"
#include "zuvalo/sound/sound_store.h"

namespace {

using Keys = std::array<const char*, 5>;  // room, walkable area, item, state, sprite; none allowed

// A null C string becomes a null key, which lets a Keys array stand for a query or an entry with a
// key missing.
pf::Ref<pf::String> key(const char* k) { return k ? pf::str(k) : nullptr; }

// The sounds may be null, which is enough for tests that look at the keys alone. A null key makes
// the init call fail, so the failure comes out of this helper.
pf::Ref<ZuSoundEntry> entryOf(const Keys& k, pf::Array* sounds) {
    auto entry = pf::make<ZuSoundEntry>();
    entry->initWithRoomKeyWaKeyItemNameStateKeySpriteNameSounds(key(k[0]), key(k[1]), key(k[2]), key(k[3]), key(k[4]),
                                                                sounds);
    return entry;
}

// A one-frame sound list whose only file names the entry, so that a lookup shows which entry won.
// No such file exists: the sound engine never hears of it.
pf::Ref<pf::Array> labelled(const std::string& label) {
    return pf::Array::of({ZuSound::soundWithPath(pf::str(label))});
}

// Gives no value when the lookup found nothing. Otherwise only frame 0 is read, and it must be a
// real sound: a silent first frame or an empty list would break the cast, so use it with lists
// made by labelled().
std::optional<std::string> labelOf(const pf::Array* sounds) {
    if (!sounds) return std::nullopt;
    return static_cast<ZuSound&>(*sounds->objectAtIndex(0)).path()->str();
}

pf::Ref<ZuSoundStore> emptyStore() {
    auto store = pf::make<ZuSoundStore>();
    store->init();
    return store;
}

// Returns the array held by the winning entry, not a copy, so tests can compare pointers. It is
// null when no entry matches.
pf::Array* lookUp(ZuSoundStore& store, const Keys& q) {
    return store.getSoundsRoomKeyWaKeyItemNameStateKeySpriteName(key(q[0]), key(q[1]), key(q[2]), key(q[3]),
                                                                 key(q[4]));
}

// The order of the entries is part of a case: the same two entries are tried both ways round to
// show that adding one earlier gives it no advantage.
struct LookupCase {
    const char* what;
    std::vector<std::pair<Keys, const char*>> entries;  // keys and label, in the order added
    Keys query;
    const char* winner;  // none: no entry matches
};

class SoundTableTest : public SoundTest {
protected:
    // Adds the entry, keeping the reports of its missing label files out of the test's output.
    static void add(ZuSoundStore& store, const Keys& keys, pf::Array* sounds) {
        logOf([&] { store.addSoundEntry(entryOf(keys, sounds)); });
    }
};

// Among the matching entries the one with the fewest wildcards wins. On a tie, the keys are
// compared from room to sprite and the first level where one entry is literal and the other is "*"
// decides. For example, {r, *, door, *, *} and {*, *, door, open, *} have three wildcards each;
// they differ first at the room, so the entry with the literal "r" wins.
TEST_F(SoundTableTest, LookupFindsTheBestMatchingEntry) {
    const std::vector<LookupCase> cases = {
        {"equal wildcards: the literal room key wins",
         {{{"r", "*", "door", "*", "*"}, "room"}, {{"*", "*", "door", "open", "*"}, "state"}},
         {"r", "normal", "door", "open", "anim"}, "room"},
        {"equal wildcards, added the other way round",
         {{{"*", "*", "door", "open", "*"}, "state"}, {{"r", "*", "door", "*", "*"}, "room"}},
         {"r", "normal", "door", "open", "anim"}, "room"},
        {"fewer wildcards win",
         {{{"*", "*", "door", "*", "*"}, "any state"}, {{"*", "*", "door", "open", "*"}, "open"}},
         {"r", "normal", "door", "open", "anim"}, "open"},
        {"the state entry does not match another state",
         {{{"*", "*", "door", "*", "*"}, "any state"}, {{"*", "*", "door", "open", "*"}, "open"}},
         {"r", "normal", "door", "closed", "anim"}, "any state"},
        {"the all-wildcard entry matches anything",
         {{{"*", "*", "*", "*", "*"}, "anything"}}, {"cellar", "mud", "cat", "asleep", "snore"}, "anything"},
        {"the all-wildcard entry loses to any other match",
         {{{"*", "*", "*", "*", "*"}, "anything"}, {{"*", "*", "*", "*", "snore"}, "snore"}},
         {"cellar", "mud", "cat", "asleep", "snore"}, "snore"},
        {"the all-wildcard entry loses even to a later entry with one literal key",
         {{{"*", "*", "*", "*", "*"}, "anything"}, {{"cellar", "*", "*", "*", "*"}, "cellar"}},
         {"cellar", "mud", "cat", "asleep", "snore"}, "cellar"},
        {"a missing walkable-area key is looked up as normal",
         {{{"r", "normal", "door", "open", "anim"}, "normal floor"}, {{"r", "mud", "door", "open", "anim"}, "mud"}},
         {"r", nullptr, "door", "open", "anim"}, "normal floor"},
        {"a missing walkable-area key matches the wildcard",
         {{{"r", "*", "door", "open", "anim"}, "any floor"}, {{"r", "mud", "door", "open", "anim"}, "mud"}},
         {"r", nullptr, "door", "open", "anim"}, "any floor"},
        {"keys are exact: another item matches nothing",
         {{{"r", "*", "door", "*", "*"}, "door"}}, {"r", "normal", "Door", "open", "anim"}, nullptr},
        {"an empty table matches nothing", {}, {"r", "normal", "door", "open", "anim"}, nullptr},
        {"a query key * matches only wildcard entries",
         {{{"r", "normal", "door", "open", "anim"}, "literal"}}, {"r", "normal", "door", "*", "anim"}, nullptr},
        {"a query key * matches a wildcard entry",
         {{{"r", "normal", "door", "open", "anim"}, "literal"}, {{"r", "normal", "door", "*", "anim"}, "wild"}},
         {"r", "normal", "door", "*", "anim"}, "wild"},
        {"the literal key wins at the first level where the candidates differ",
         {{{"*", "mud", "*", "*", "*"}, "floor"}, {{"*", "*", "cat", "*", "*"}, "item"}},
         {"cellar", "mud", "cat", "asleep", "snore"}, "floor"},
        {"a literal state beats a literal sprite",
         {{{"*", "*", "*", "*", "snore"}, "sprite"}, {{"*", "*", "*", "asleep", "*"}, "state"}},
         {"cellar", "mud", "cat", "asleep", "snore"}, "state"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = emptyStore();
        // The entries go in one by one in the listed order, into a store made for this case alone,
        // so no other case's entries can match.
        for (const auto& [keys, label] : c.entries) add(*store, keys, labelled(label));
        std::optional<std::string> found = labelOf(lookUp(*store, c.query));
        // A null winner cannot be turned into a std::string, so a case that expects no match is
        // compared with an empty optional instead.
        if (c.winner) EXPECT_EQ(found, std::optional<std::string>(c.winner));
        else EXPECT_EQ(found, std::nullopt);
    }
}

// A silent frame is a null object in the list: it keeps its place there but sends nothing to the
// engine. The lookup then hands back the very array that was added, with its silent frame still in
// the middle.
TEST_F(SoundTableTest, AddingAnEntryPreloadsEachOfItsSoundsButNotTheSilentFrames) {
    auto store = emptyStore();
    auto sounds = pf::Array::of({ZuSound::soundWithPath(pf::str("step.wav")), pf::Null::null(),
                                 ZuSound::soundWithPath(pf::str("creak.wav"))});
    store->addSoundEntry(entryOf({"r", "*", "door", "*", "*"}, sounds));
    EXPECT_EQ(engine.calls(), (std::vector<pf::SoundCall>{preloadOf("step.wav"), preloadOf("creak.wav")}));
    EXPECT_EQ(lookUp(*store, {"r", "normal", "door", "open", "anim"}), sounds.get());
}

// The sounds are preloaded one at a time and checked on the way. The string in slot 1 stops the
// call, but step.wav in slot 0 has reached the engine by then, so a failed add can leave preloads
// behind.
TEST_F(SoundTableTest, AnEntryHoldingWhatIsNoSoundFailsNamingIt) {
    auto store = emptyStore();
    auto sounds = pf::Array::of({ZuSound::soundWithPath(pf::str("step.wav")), pf::str("knock.wav")});
    EXPECT_TRUE(failsWith([&] { store->addSoundEntry(entryOf({"r", "*", "door", "*", "*"}, sounds)); },
                          "holds knock.wav, which is no sound"));
    EXPECT_EQ(engine.calls(), (std::vector<pf::SoundCall>{preloadOf("step.wav")}));
}

// A second entry under the same five keys does not replace the first in the lookup. Its sounds are
// preloaded all the same, so the engine hears of knock.wav although no lookup will return it.
TEST_F(SoundTableTest, TheFirstEntryForTheSameKeysStaysWhileTheSecondIsStillPreloaded) {
    auto store = emptyStore();
    auto first = pf::Array::of({ZuSound::soundWithPath(pf::str("step.wav"))});
    auto second = pf::Array::of({ZuSound::soundWithPath(pf::str("knock.wav"))});
    store->addSoundEntry(entryOf({"r", "*", "door", "*", "anim"}, first));
    store->addSoundEntry(entryOf({"r", "*", "door", "*", "anim"}, second));
    EXPECT_EQ(lookUp(*store, {"r", "normal", "door", "open", "anim"}), first.get());
    EXPECT_EQ(engine.calls(), (std::vector<pf::SoundCall>{preloadOf("step.wav"), preloadOf("knock.wav")}));
}

// Here entry has three wildcards, fewer has two and same has three. The entry with fewer wins
// whichever of the two is asked; on a tie the receiver wins, so the result then depends on which
// one the method is called on.
TEST_F(SoundTableTest, AnEntryCountsItsWildcardsAndDescribesItsKeys) {
    auto entry = entryOf({"r", "*", "door", "*", "*"}, nullptr);
    EXPECT_EQ(entry->starCount(), 3);
    EXPECT_EQ(entry->description(), "ZuSoundEntry([ r, *, door, *, * ])");
    auto fewer = entryOf({"r", "*", "door", "open", "*"}, nullptr);
    auto same = entryOf({"*", "*", "door", "open", "*"}, nullptr);
    EXPECT_EQ(entry->pickPreferable(fewer), fewer.get());
    EXPECT_EQ(fewer->pickPreferable(entry), fewer.get());
    EXPECT_EQ(entry->pickPreferable(same), entry.get()) << "as many wildcards: the receiver";
}

// One key at a time is set to null while the other four stay valid, so each failure belongs to
// that key. The null sound list is not what is refused.
TEST_F(SoundTableTest, AnEntryNeedsAllFiveKeys) {
    for (int missing = 0; missing < 5; ++missing) {
        Keys keys = {"r", "normal", "door", "open", "anim"};
        keys[missing] = nullptr;
        EXPECT_NE(failureOf([&] { entryOf(keys, nullptr); }).find("No nil allowed"), std::string::npos) << missing;
    }
}

TEST_F(SoundTableTest, AQueryWithoutRoomItemStateOrSpriteIsRefused) {
    auto store = emptyStore();
    // This entry matches every complete query, so a lookup that fails below does so because of its
    // missing key and not for want of an entry.
    add(*store, {"*", "*", "*", "*", "*"}, labelled("anything"));
    // Index 1, the walkable area, is left out because a null there is allowed and looked up as
    // "normal".
    for (int missing : {0, 2, 3, 4}) {
        Keys query = {"r", "normal", "door", "open", "anim"};
        query[missing] = nullptr;
        std::string failure;
        // The inner helper catches the failure, so the outer one can return normally with the
        // lines logged before it. Swapped round, the failure would cut the log collection short.
        std::vector<std::string> log = logOf([&] { failure = failureOf([&] { lookUp(*store, query); }); });
        EXPECT_NE(failure.find("No nil allowed"), std::string::npos) << missing;
        ASSERT_FALSE(log.empty()) << missing;
        EXPECT_EQ(log.front(), "gotcha");
    }
}

// The five keys are handled at levels 0 to 4, and a leaf sits below them at level 5, so a leaf
// refuses any other index. The argument of makeNextLevel is the parent's level: 3 still gives a
// branch, for the sprite key, while 4 gives a leaf.
TEST_F(SoundTableTest, TheTreeChecksTheLevelOfItsLeavesAndItsAbstractBase) {
    auto leaf = pf::make<ZuSoundTreeLeaf>();
    auto entry = entryOf({"r", "*", "door", "*", "*"}, nullptr);
    EXPECT_NE(failureOf([&] { leaf->addEntry(4, entry); }).find("Index is 4 not 5"), std::string::npos);
    EXPECT_NE(failureOf([&] { leaf->getEntry(6, pf::Array::of({})); }).find("Index is 6 not 5"), std::string::npos);
    auto base = pf::make<ZuSoundTree>();
    EXPECT_NE(failureOf([&] { base->addEntry(0, entry); }).find("Abstract Method"), std::string::npos);
    EXPECT_NE(pf::as<ZuSoundTreeBranch>(ZuSoundTreeBranch::makeNextLevel(3).get()), nullptr);
    EXPECT_NE(pf::as<ZuSoundTreeLeaf>(ZuSoundTreeBranch::makeNextLevel(4).get()), nullptr);
}

TEST_F(SoundTableTest, ASavedTableAnswersAsBeforeAndKeepsItsFirstEntriesWhenFilledAgain) {
    auto store = emptyStore();
    add(*store, {"r", "*", "door", "*", "*"}, labelled("room"));
    add(*store, {"*", "*", "door", "open", "*"}, labelled("state"));
    add(*store, {"*", "*", "*", "*", "*"}, labelled("anything"));

    pf::Ref<pf::Object> decoded = ZuDecode(ZuEncode(store));
    auto* loaded = pf::as<ZuSoundStore>(decoded.get());
    ASSERT_NE(loaded, nullptr);
    // Both "room" and "state" match this query with three wildcards each, so the answer shows that
    // the preference for the literal room key survives saving. With room "s" only "state" and
    // "anything" match, and with a cat only "anything" is left.
    EXPECT_EQ(labelOf(lookUp(*loaded, {"r", "normal", "door", "open", "anim"})), "room");
    EXPECT_EQ(labelOf(lookUp(*loaded, {"s", "normal", "door", "open", "anim"})), "state");
    EXPECT_EQ(labelOf(lookUp(*loaded, {"s", "normal", "cat", "open", "anim"})), "anything");

    // Reading the description files again adds the same rows: the loaded ones stay, the new
    // sounds are preloaded once more.
    engine.clearCalls();
    auto knock = pf::Array::of({ZuSound::soundWithPath(pf::str("knock.wav"))});
    loaded->addSoundEntry(entryOf({"r", "*", "door", "*", "*"}, knock));
    // The label is still "room", so the loaded entry was kept, while the call below shows that the
    // rejected entry's sound was preloaded.
    EXPECT_EQ(labelOf(lookUp(*loaded, {"r", "normal", "door", "open", "anim"})), "room");
    EXPECT_EQ(engine.calls(), (std::vector<pf::SoundCall>{preloadOf("knock.wav")}));
}

// A saved table whose tree is cut short or runs in a circle would stop or hang the first lookup of
// a frame's sound: it does not decode.
TEST_F(SoundTableTest, ASavedTableWhoseTreeIsNotFiveLevelsDeepDoesNotDecode) {
    auto store = emptyStore();
    // One entry gives a single path through the tree: wildcard, wildcard, door, wildcard,
    // wildcard, then the leaf. That leaves few objects to mix up when the archive is changed
    // below.
    add(*store, {"*", "*", "door", "*", "*"}, labelled("door"));
    const std::string saved = ZuEncode(store)->bytes();
    using Json = nlohmann::ordered_json;
    // Returns the position of the first object of the class in the archive's list, which is the
    // number a "$ref" uses. The lambda returns a value, so it cannot use a fatal ASSERT; it
    // records a failure and falls back to 0.
    auto indexOf = [](const Json& a, const char* cls) {
        for (std::size_t i = 0; i < a["objects"].size(); ++i)
            if (a["objects"][i]["$class"] == cls) return i;
        ADD_FAILURE() << "no " << cls;
        return std::size_t{0};
    };
    // The root's wildcard child becomes the first object of the class.
    const struct {
        const char* what;
        const char* child;
        const char* error;
    } rows[] = {
        {"a leaf below the root", "ZuSoundTreeLeaf", "the saved \"root\" is no sound tree"},
        {"the root below itself", "ZuSoundTreeBranch", "the saved \"root\" is no sound tree"},
        {"the store where a branch goes", "ZuSoundStore", "the saved \"star\": expected ZuSoundTree, got ZuSoundStore"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Parsed afresh for each row, so one row's change does not carry over to the next.
        Json archive = Json::parse(saved);
        // Points the wildcard child of the first branch at another object. With the leaf, the path
        // ends long before level 5; with the branch class both searches find the same object, so
        // it becomes its own child and the path never ends. The store is refused earlier, by its
        // class, hence the different message.
        archive["objects"][indexOf(archive, "ZuSoundTreeBranch")]["star"] = Json{{"$ref", indexOf(archive, row.child)}};
        std::string error;
        EXPECT_EQ(ZuDecode(pf::Data::withBytes(archive.dump()), &error), nullptr);
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
    }
    // The unchanged bytes go through the same decoder, which ties the refusals above to the
    // changed link and not to the archive as such.
    EXPECT_NE(ZuDecode(pf::Data::withBytes(saved)), nullptr) << "the table as saved decodes";
}

}  // namespace

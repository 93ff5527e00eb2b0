/*
 * Checks how an angle is turned into a sprite name through an ordered list of pairs, each a degree
 * followed by a name. Lookups go straight to the group or through its named operation, and a
 * lookup without a match throws a failure whose text is examined. Lists set by key or as parser
 * argument are checked for their form before they replace the current one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gellwin/objects.h"
#include "platform/runtime/runtime.h"
#include "zuvalo/sprites/sprite_group_by_degree.h"

namespace {

pf::Ref<pf::Array> pair(double degree, const char* sprite) {
    return gw::pairedWith(pf::Number::withDouble(degree), pf::str(sprite));
}

pf::Ref<ZuSpriteGroupByDegree> groupOf(std::initializer_list<pf::Ref<pf::Object>> pairs) {
    auto group = pf::make<ZuSpriteGroupByDegree>();
    group->initWithSprites(pf::Array::of(pairs));
    return group;
}

// Gives the failure's text, or a fixed phrase if nothing was thrown, so a search for the expected
// message then fails and prints that phrase. Exceptions of other types pass through to the test
// runner.
std::string failureOf(ZuSpriteGroupByDegree& group, pf::Object* item, int degree) {
    try {
        group.spriteNameForItemDegree(item, degree);
    } catch (const pf::Failure& f) {
        return f.what();
    }
    return "no failure";
}

TEST(SpriteGroupByDegree, TheFirstPairWhoseDegreeIsAtLeastTheAskedOneWins) {
    auto group = groupOf({pair(90, "A"), pair(180, "B"), pair(360, "C")});
    // For 91 the pair at 90 is too small and the one at 180 is the first that reaches it, which
    // gives B. Negative angles are not wrapped: 90 is already at least -45, so the answer is A.
    const std::vector<std::pair<int, const char*>> cases = {
        {-45, "A"}, {0, "A"}, {90, "A"}, {91, "B"}, {180, "B"}, {181, "C"}, {300, "C"}, {360, "C"}};
    for (auto [degree, sprite] : cases) {
        pf::String* name = group->spriteNameForItemDegree(nullptr, degree);
        ASSERT_TRUE(name) << degree;
        EXPECT_EQ(name->str(), sprite) << "degree " << degree;
    }
}

TEST(SpriteGroupByDegree, TheListIsSearchedFrontToBack) {
    // The group does not sort its pairs. 360 already covers 10, so the pair at 90 is never
    // reached; lists have to be written in ascending order to be useful.
    auto group = groupOf({pair(360, "all round"), pair(90, "never")});
    EXPECT_EQ(group->spriteNameForItemDegree(nullptr, 10)->str(), "all round");
}

TEST(SpriteGroupByDegree, DegreesAreReadAsWholeNumbers) {
    // 90.7 reads as 90, so 90 is covered and 91 is not.
    auto group = groupOf({pair(90.7, "A"), pair(270, "B")});
    EXPECT_EQ(group->spriteNameForItemDegree(nullptr, 90)->str(), "A");
    // The fraction is cut off, not rounded. Rounding 90.7 to 91 would make this lookup answer A.
    EXPECT_EQ(group->spriteNameForItemDegree(nullptr, 91)->str(), "B");
}

TEST(SpriteGroupByDegree, ADegreeBeyondEveryPairIsABrokenContract) {
    auto group = groupOf({pair(90, "A"), pair(180, "B"), pair(360, "C")});
    auto item = pf::str("hero");
    // 361 is not reduced to 1, so it lies past the last pair. An empty list fails in the same way
    // even for degree 0.
    std::string message = failureOf(*group, item, 361);
    EXPECT_NE(message.find("WARNING: No sprite with degree 361 for item hero"), std::string::npos) << message;

    auto empty = groupOf({});
    message = failureOf(*empty, item, 0);
    EXPECT_NE(message.find("WARNING: No sprite with degree 0 for item hero"), std::string::npos) << message;
}

TEST(SpriteGroupByDegree, TheDescriptionLanguageGivesThePairListAsArgument) {
    auto group = pf::make<ZuSpriteGroupByDegree>();
    pf::perform(group, "initWithStack:", {pf::MutableArray::make().get()});
    auto pairs = pf::MutableArray::make();
    pairs->addObject(pair(180, "left"));
    pairs->addObject(pair(360, "right"));
    pf::perform(group, "setParserArgument:", {pairs.get()});
    // The group holds the very array it was given, not a copy.
    EXPECT_EQ(group->sprites(), pairs.get());
    pf::Ref<pf::Object> name = pf::perform(group, "spriteNameForItem:degree:", {nullptr, pf::Number::withInt(200).get()});
    EXPECT_EQ(pf::as<pf::String>(name.get())->str(), "right");
}

TEST(SpriteGroupByDegree, OnlyDegreeAndSpriteNamePairsAreAccepted) {
    auto group = groupOf({pair(90, "A")});
    auto noPair = pf::Array::of({pf::str("A")});
    auto nameFirst = pf::Array::of({gw::pairedWith(pf::str("A"), pf::Number::withInt(90))});
    auto tooShort = pf::Array::of({pf::Array::of({pf::Number::withInt(90)})});
    // The three lists hold a bare string, a pair in the wrong order and a pair without a name.
    for (pf::Array* bad : {noPair.get(), nameFirst.get(), tooShort.get()})
        EXPECT_THROW(pf::setValueForKey(group, bad, "sprites"), pf::Failure) << bad->description();
    EXPECT_THROW(pf::perform(group, "setParserArgument:", {pf::str("A").get()}), pf::Failure);
    EXPECT_EQ(group->spriteNameForItemDegree(nullptr, 10)->str(), "A") << "the group keeps its pairs";
}

}  // namespace

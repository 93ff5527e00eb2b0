// What description files build with the Demo's classes: items in items, states, sprites, roles,
// behaviours, rules in puzzles, draggables and aspects; and values the classes refuse, reported
// with the file and line.

#include "apps/demo/engine/aspects.h"
#include "apps/demo/engine/polygon_sprite.h"
#include "apps/demo/engine/puzzle.h"
#include "apps/demo/engine/timed_behaviors.h"
#include "apps/demo/engine/walk_rule.h"
#include "tests/demo_language/support.h"

namespace demo_test {
namespace {

using DescribedWorld = DemoLanguage;

// Feeds description text to the parser and examines the objects that come out, then the messages
// for values that the classes refuse. A declaration belongs to the object whose braces enclose it,
// which the parser tracks on a stack; both tests expect that stack to be empty afterwards, whether
// parsing succeeded or failed. The refusal test writes each text to a file, because the message
// must name it.
TEST_F(DescribedWorld, DeclarationsJoinTheObjectWhoseBodyHoldsThem) {
    ASSERT_TRUE(parse(R"(
        Item hall {
            PolygonSprite default { setRect: Rect (0, 0, 480, 320); }
            ItemState default { ShowSpriteBehavior: default }
            ItemState resting { WaitBehavior: 2 }
            Item key {
                position = (250, 150)
                UsableRole { canBeUsedAlone = YES Draggable { opacity = 0.7 } }
                @ViewShift { horizontalDivider = YES originNameLeft = left }
            }
        }
        Puzzle root { WalkRule { } }
    )")) << error();
    demo::ZuItem* hall = game->itemWithName("hall");
    demo::ZuItem* key = game->itemWithName("key");
    ASSERT_TRUE(hall && key);
    EXPECT_EQ(key->containerItem(), hall);
    // Only the key counts as a contained item; the sprite and the states in the same body are kept
    // elsewhere.
    ASSERT_EQ(hall->containedItems()->count(), 1u);
    EXPECT_EQ(key->position(), (pf::Point{250, 150}));
    EXPECT_NE(pf::as<demo::ZuPolygonSprite>(hall->spriteWithName("default")), nullptr);

    auto* show = pf::as<demo::ZuShowSpriteBehavior>(hall->itemStateWithName("default")->idleBehavior());
    ASSERT_NE(show, nullptr);
    // The value after the colon goes to a property that depends on the class: the sprite's name
    // here, the duration for the wait below.
    EXPECT_EQ(show->spriteName()->str(), "default");
    auto* wait = pf::as<demo::ZuWaitBehavior>(hall->itemStateWithName("resting")->idleBehavior());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->duration(), 2);

    ASSERT_NE(key->usableRole(), nullptr);
    EXPECT_EQ(key->usableRole()->item(), key);
    EXPECT_TRUE(key->usableRole()->canBeUsedAlone());
    // The draggable stands inside the role's braces, so it belongs to the role and is reached
    // through it.
    ASSERT_NE(key->usableRole()->draggable(), nullptr);
    EXPECT_FLOAT_EQ(key->usableRole()->draggable()->opacity(), 0.7f);
    // A declaration with @ becomes an aspect of the item, found by its class.
    auto* shift = pf::as<demo::ZuViewShiftAspect>(key->aspectForClass(demo::ZuViewShiftAspect::staticClass()));
    ASSERT_NE(shift, nullptr);
    EXPECT_TRUE(shift->horizontalDivider());

    demo::ZuPuzzle* root = game->puzzleWithName("root");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->rules()->count(), 1u);
    EXPECT_NE(pf::as<demo::ZuWalkRule>(root->rules()->objectAtIndex(0)), nullptr);
    EXPECT_TRUE(stack()->empty());
}

// Zero or negative sizes, counts and durations are refused on the line that gives them, with the file.
TEST_F(DescribedWorld, ValuesThatCannotBeDividedByAreRefusedWithFileAndLine) {
    struct Case {
        const char* body;
        const char* message;
    } cases[] = {
        {"BitmapSprite strip {\n frames = 0 }", "Parse Error on line 4: frames must be greater than 0, not 0"},
        {"BitmapSprite strip {\n animationDuration = -1 }",
         "Parse Error on line 4: animationDuration must be greater than 0, not -1"},
        {"ItemState resting {\n WaitBehavior: 0 }", "Parse Error on line 4: duration must be greater than 0, not 0"},
        {"ItemState resting {\n ShowSpriteBehavior { scaleFactor = -2 } }",
         "Parse Error on line 4: scaleFactor must be greater than 0, not -2"},
        {"InventoryItem bag {\n gridSize = Size 0 40 }", "Parse Error on line 4: gridSize.width must be greater than 0, not 0"},
        {"InventoryItem bag {\n gridHeight = 0 }", "Parse Error on line 4: gridHeight must be greater than 0, not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string path = write("refused.zu", std::string("Item holder {\n ItemState default { }\n ") + c.body + "\n}\n");
        try {
            demo::ZuParser::parser()->parseFile(pf::str(path));
            ADD_FAILURE() << "not refused";
        } catch (const pf::Failure& failure) {
            EXPECT_EQ(std::string(failure.what()), std::string(c.message) + " in file " + path);
        }
        // A failure in the middle of nested bodies must not leave open objects behind, or the next
        // parse would attach its declarations to them.
        EXPECT_TRUE(stack()->empty());
        // Every case declares an item named holder, so the items are cleared to let the next one
        // start from nothing.
        game->itemsByName()->removeAllObjects();
    }
}

}  // namespace
}  // namespace demo_test

// Behaviours, randomizable numbers and the chatty aspect as description files declare them.

#include <filesystem>
#include <fstream>

#include "tests/movement/movement_support.h"
#include "tests/support/temp_folder.h"
#include "zuvalo/aspects/position_aspect.h"
#include "zuvalo/language/ast.h"
#include "zuvalo/language/interpreter.h"
#include "zuvalo/language/language.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/movement/chatty_aspect.h"
#include "zuvalo/movement/random_behaviors.h"
#include "zuvalo/movement/randomizable_number.h"
#include "zuvalo/movement/rotate_behavior.h"
#include "zuvalo/movement/wait_behavior.h"
#include "zuvalo/world/state_aspect.h"

namespace {

// Takes a description from text to live game objects: the text goes to a file, the parser turns
// the file into declarations, and interpreting those puts the items into the game, where the tests
// fetch them by name.
class DescriptionTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        zuInstallDescriptionLanguage();
    }
    // Parses the text as a description file and interprets its declarations into the game.
    void read(const std::string& text) {
        std::filesystem::path path = folder / "parrot.zu";
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the parser opens it.
        std::ofstream(path) << text;
        ZuParser* parser = ZuParser::parser();
        // A failed ASSERT leaves read() only; the test that called it carries on and fails on the
        // item it cannot find.
        ASSERT_TRUE(parser->parseFile(pf::str(path.string())));
        auto interpreter = ZuInterpreter::withDelegate(game);
        pf::Ref<pf::Array> declarations = parser->parseResults();
        for (const auto& declaration : *declarations)
            static_cast<ZuAst*>(declaration.get())->interpret(interpreter);
    }

    // Members are initialized in the order they are declared, so the temporary folder must stay
    // above the path taken from it.
    TempFolder folderOfFiles{"zu_movement"};
    std::filesystem::path folder = folderOfFiles.root();
};

TEST_F(DescriptionTest, AnIdleThatPicksBetweenAWaitAndARandomTurn) {
    read(R"(
Item parrot {
  @Chatty: Color green
  ItemState perched {
    idleBehavior = PickRandomFromListBehavior {
      behaviorsByProbability = [
        [ 30 WaitBehavior { duration = 0.5 } ]
        [ 70 RotateBehavior {
               changeInOrientation = RandomRange { min = 10 max = 20 }
               duration = RandomByPercent { base = 2 percent = 0.5 } } ]
      ]
    }
  }
}
)");
    ZuItem* parrot = game->itemWithName("parrot");
    ASSERT_TRUE(parrot);
    ZuChattyAspect* chatty = zuChatty(*parrot);
    ASSERT_TRUE(chatty);
    EXPECT_TRUE(chatty->textColor()->isEqual(pf::Color::rgba(0, 1, 0)));

    auto* pick = pf::as<ZuPickRandomFromListBehavior>(parrot->State()->current()->idleBehavior());
    ASSERT_TRUE(pick);
    EXPECT_TRUE(pick->isPolite());
    ASSERT_EQ(pick->behaviorsByProbability()->count(), 2u);
    // The first pair's share reaches 30 and the draw is 50, so the second pair, the rotation, is
    // picked.
    ScriptedRandom random{50};  // the turn
    ZuBehavior* picked = pick->pickBehavior();
    auto* rotate = pf::as<ZuRotateBehavior>(picked);
    ASSERT_TRUE(rotate);
    EXPECT_TRUE(rotate->isPolite());

    context->visible->addObject(parrot);
    parrot->Behavior();
    // The order matters, since each draw serves the next question asked. 50 picks the rotation
    // again; the largest draw gives the top of the range from 10 to 20; 75 lies 25 above the
    // middle of a spread of 50 percent either way, so 2 s becomes 2 · 1.25 = 2.5 s.
    for (long draw : {50L, 2147483647L, 75L}) random.add(draw);  // the turn; +20 degrees; 2.5 s
    runRound();  // the pick starts the turn
    // Two levels deep: the item runs the pick, and the pick runs the rotation it chose.
    auto* running = pf::as<ZuActivePickRandomFromListBehavior>(parrot->Behavior()->activeBehavior());
    ASSERT_TRUE(running);
    auto* turning = pf::as<ZuActiveRotateBehavior>(running->activeBehavior());
    ASSERT_TRUE(turning);
    EXPECT_EQ(turning->targetOrientation(), 20);
    EXPECT_DOUBLE_EQ(turning->duration(), 2.5);
}

// The missing duration must read as 0, not as an error.
TEST_F(DescriptionTest, AWaitDeclaredWithoutItsTimeWaitsNoTime) {
    read(R"(
Item parrot {
  ItemState perched { idleBehavior = WaitBehavior { } }
}
)");
    auto* wait = pf::as<ZuWaitBehavior>(game->itemWithName("parrot")->State()->current()->idleBehavior());
    ASSERT_TRUE(wait);
    EXPECT_EQ(wait->duration(), 0.0);
    EXPECT_TRUE(wait->isPolite());
}

}  // namespace

// A story rule that names what the game does not have stops the game with a message naming it,
// when a player's tap sets it off in the running demo game.

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/language/parser.h"
#include "apps/demo/engine/puzzle.h"
#include "tests/demo_app/demo_program.h"

namespace {

struct Mistake {
    const char* steps;  // what the rule does when the lamp is looked at
    const char* message;
};

const Mistake kMistakes[] = {
    {"toState = asleep", "Item [Item lamp] has no state asleep"},
    {"opens = trapdoor", "No item named trapdoor"},
    {"opens = lamp", "Item [Item lamp] has no portal to open"},
    {"solves = findTheCat", "No puzzle named findTheCat"},
    {"say = \"Hello\" speaker = nobody", "No item named nobody"},
};

using StoryMistakes = DemoProgram;

TEST_F(StoryMistakes, ARuleNamingWhatTheGameLacksNamesIt) {
    for (const Mistake& mistake : kMistakes) {
        SCOPED_TRACE(mistake.steps);
        quit();
        launch();
        const std::string description = std::string("Puzzle broken { StoryRule { event = kZuLookAtItemEvent target = lamp ") +
                                        mistake.steps + " } }";
        ASSERT_TRUE(demo::ZuParser::parser()->parseString(pf::str(description)));
        game()->puzzleWithName("broken")->activatePuzzle(context());
        tap({140, 150});  // the lamp is far: the rule walks Osmund to it first
        settle();
        try {
            tap({140, 150});
            ADD_FAILURE() << "no failure";
        } catch (const pf::Failure& failure) {
            EXPECT_NE(std::string(failure.what()).find(mistake.message), std::string::npos) << failure.what();
        }
    }
}

}  // namespace

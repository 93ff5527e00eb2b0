// Corvenna01 played from New to the end by pointer events on its real view, once straight through and
// once saved half-way, loaded into a fresh program and finished from there.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/corvenna01/playthrough_program.h"
#include "tests/corvenna01/playthrough_steps.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kCloseEnough = 4;  // points between where the player was sent and where he stands

// The window point of a spot, in the program as it is now.
pf::Point windowPoint(const PlaythroughProgram& program, const Spot& spot) {
    switch (spot.kind) {
        case Spot::Room: return program.onScreen(spot.point);
        case Spot::Screen: return spot.point;
        case Spot::Square: return {32 + 44 * spot.point.x, 296};  // the open satchel's squares
    }
    return spot.point;
}

void perform(PlaythroughProgram& program, const PlayStep& step) {
    switch (step.action) {
        case PlayStep::Tap: return program.tap(windowPoint(program, step.at.at(0)));
        case PlayStep::DoubleTap: return program.tap(windowPoint(program, step.at.at(0)), 2);
        case PlayStep::Drag:
            return program.drag(windowPoint(program, step.at.at(0)), windowPoint(program, step.at.at(1)));
        case PlayStep::Button: return program.tapButton(step.name);
        case PlayStep::Pick: return program.pickChoice(step.name);
        case PlayStep::Skip: return program.skipCutScene();
    }
}

bool hasPart(const std::string& list, const std::string& part) {
    for (const char* separator : {" | ", ","}) {
        std::size_t at = 0;
        const std::string sep = separator;
        while (at <= list.size()) {
            std::size_t end = list.find(sep, at);
            if (list.substr(at, end == std::string::npos ? std::string::npos : end - at) == part) return true;
            if (end == std::string::npos) break;
            at = end + sep.size();
        }
    }
    return false;
}

bool nearPoint(const std::string& actual, const std::string& expected) {
    float ax, ay, ex, ey;
    if (std::sscanf(actual.c_str(), "(%f, %f)", &ax, &ay) != 2 || std::sscanf(expected.c_str(), "(%f, %f)", &ex, &ey) != 2)
        return false;
    return std::hypot(ax - ex, ay - ey) <= kCloseEnough;
}

void expectWorld(const WorldState& world, const PlayStep& step, std::size_t index) {
    for (const std::string& expectation : step.expect) {
        const std::size_t op = expectation.find_first_of("=~^");
        ASSERT_NE(op, std::string::npos) << expectation;
        const std::string key = expectation.substr(0, op), value = expectation.substr(op + 1);
        auto found = world.find(key);
        const std::string actual = found == world.end() ? "<none>" : found->second;
        const bool holds = expectation[op] == '=' ? actual == value
                           : expectation[op] == '~' ? nearPoint(actual, value)
                                                    : hasPart(actual, value);
        EXPECT_TRUE(holds) << "step " << index << ": " << key << " is " << actual << ", expected "
                           << expectation.substr(op);
    }
}

// Plays the steps from `first` to before `end` and answers the world after each.
std::vector<WorldState> play(PlaythroughProgram& program, std::size_t first, std::size_t end) {
    const std::vector<PlayStep>& steps = corvenna01Playthrough();
    std::vector<WorldState> worlds;
    for (std::size_t i = first; i < end; ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        perform(program, steps[i]);
        if (steps[i].settle) EXPECT_TRUE(program.settle()) << "the world does not come to rest after step " << i;
        worlds.push_back(program.state());
        expectWorld(worlds.back(), steps[i], i);
        if (::testing::Test::HasFatalFailure()) break;
    }
    return worlds;
}

class PlaythroughTest : public ::testing::Test {
protected:
    TempFolder documentsFolder{"zu_playthrough"};
    std::string documents = documentsFolder.root();
};

// Straight from New to the end, saving half-way; then the saved episode loaded into a fresh program
// and finished from there, world for world the same.
TEST_F(PlaythroughTest, FromNewToTheEndAndTheSameFromAnEpisodeSavedHalfWay) {
    const std::size_t save = corvenna01SaveStep(), all = corvenna01Playthrough().size();
    std::vector<WorldState> straight;
    {
        PlaythroughProgram program(documents);
        ASSERT_TRUE(program.mainMenuIsOpen());
        play(program, 0, save + 1);
        ASSERT_FALSE(HasFailure());
        program.tapButton("Menu");
        program.tapButton("Save");
        program.tapButton("Resume");
        program.settle();
        program.state();  // the save says and plays nothing of its own
        program.restartRandom();
        straight = play(program, save + 1, all);  // the same program goes on: the run to compare with
        ASSERT_FALSE(HasFailure());
    }
    PlaythroughProgram fresh(documents);
    fresh.tapButton("Load");
    fresh.settle();
    fresh.tapFirstLoadRow();
    if (fresh.controller().loadController()) fresh.tapFirstLoadRow();  // the series, then its episode
    ASSERT_NE(fresh.game(), nullptr) << "the episode did not load";
    ASSERT_TRUE(fresh.settle());
    fresh.state();  // what the load itself said and played
    fresh.restartRandom();
    std::vector<WorldState> loaded = play(fresh, save + 1, all);
    ASSERT_EQ(loaded.size(), straight.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        for (const auto& [key, value] : straight[i]) {
            auto found = loaded[i].find(key);
            EXPECT_TRUE(found != loaded[i].end() && (found->second == value || nearPoint(found->second, value)))
                << "step " << save + 1 + i << ": " << key << " is " << (found == loaded[i].end() ? "<none>" : found->second)
                << " after loading, " << value << " straight";
        }
    }
}

}  // namespace

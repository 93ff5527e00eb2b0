/*
 * Checks the indented log by catching its lines in a sink. _GwIndent writes a label at the current
 * depth and then moves two columns in, _GwUndent moves two back, and _GwLog writes at the depth it
 * finds. The fixture swaps only the sink, so each test has to undo its own changes of depth.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support.h"

namespace {

class IndentedLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown has to put the old one back before the fixture is
        // destroyed.
        old_ = pf::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { pf::setLogSink(old_); }
    std::vector<std::string> lines;

private:
    pf::LogSink old_;
};

}  // namespace

TEST_F(IndentedLog, LabelAtTheOldDepthThenNestedLinesTwoDeeper) {
    _GwIndent("walk", __FILE__, __LINE__, "walk");
    GW_LOG("step %d of %@", 1, pf::str("path"));
    GW_INDENT("%s", "inner");
    _GwLog("f", "file", 1, "deep");
    _GwUndent();
    _GwLog("f", "file", 1, "back");
    _GwUndent();
    _GwLog("f", "file", 1, "top");
    EXPECT_EQ(lines, (std::vector<std::string>{"walk:", "  step 1 of path", "  inner:", "    deep", "  back", "top"}));
}

TEST_F(IndentedLog, DepthHasNoLowerBound) {
    // The depth falls to -4; the labels a and b are then written at -4 and -2, which leaves 0 for
    // the last line.
    _GwUndent();
    _GwUndent();
    _GwLog("f", "file", 1, "below zero");
    _GwIndent("f", "file", 1, "a");
    _GwIndent("f", "file", 1, "b");
    _GwLog("f", "file", 1, "at zero again");
    // Below zero nothing is indented; a floor at 0 would have indented the last line by 4.
    EXPECT_EQ(lines, (std::vector<std::string>{"below zero", "a:", "b:", "at zero again"}));
}

TEST_F(IndentedLog, MessagesAreNeverReadAsFormats) {
    _GwLog("f", "file", 1, "100% %s %@ %n");
    EXPECT_EQ(lines.back(), "100% %s %@ %n");
}

TEST_F(IndentedLog, TheDemoColumnShowsTheCallerRightAligned) {
    // The name is padded to 30 characters, here 21 spaces plus the 9 of checkMove, and the indent
    // comes after the bracket.
    GwLogShowFunctionColumn(true);
    _GwIndent("checkMove", "file", 1, "room");
    _GwLog("checkMove", "file", 2, "blocked");
    _GwUndent();
    GwLogShowFunctionColumn(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"[" + std::string(21, ' ') + "checkMove] room:",
                                               "[" + std::string(21, ' ') + "checkMove]   blocked"}));
}

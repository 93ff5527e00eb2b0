/*
 * Parses short texts and checks what the grammar makes of them: a printed syntax tree for accepted
 * texts, an exact message for rejected ones. Two parameterised suites hold those tables, and the
 * plain tests after them cover number types, line numbers and the nesting limit. Each text goes
 * through parseText(), which answers an empty string on success and the error otherwise. The
 * results are then read from the one shared parser, so they must be looked at before the next
 * parse.
 */
#include <gtest/gtest.h>

#include "tests/language/support.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/language/value_ast.h"

namespace {

// A text the grammar accepts and the tree it must print as.
struct TreeCase {
    std::string text;
    std::string tree;
    // GoogleTest finds this by argument lookup and uses it to show the parameter. Without it a
    // failing case would appear as the raw bytes of the struct.
    friend void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.text; }
};

// A rejected text with its message. The message starts at the line number; the test puts the
// file's path in front.
struct ErrorCase {
    std::string text;
    std::string logged;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.text; }
};

}  // namespace

class GrammarTrees : public testing::TestWithParam<TreeCase> {
protected:
    TempFolder folder;
};

TEST_P(GrammarTrees, BuildTheSyntaxTree) {
    // Stops on a parse error, since the tree of a failed parse would say nothing about the case.
    ASSERT_EQ(parseText(folder, GetParam().text), "") << GetParam().text;
    EXPECT_EQ(dumpResults(), GetParam().tree) << GetParam().text;
}

// In the printed trees (Item hall :3 {a=1}) is a declaration with name, argument and body, <Item
// foo> a reference, and [go:to: 1 'a b'] a message. Parentheses alone decide nothing: (2) is just
// the number 2, (2, 3) is a point and (a: 1 b: 2) is a message.
INSTANTIATE_TEST_SUITE_P(
    Rules, GrammarTrees,
    testing::Values(
        TreeCase{"", ""}, TreeCase{"// only a comment", ""}, TreeCase{"Item { }", "(Item {})"},
        TreeCase{"Item hall { } Item: 3", "(Item hall {}) (Item :3)"},
        TreeCase{"Item hall: 3 { a = 1 }", "(Item hall :3 {a=1})"},
        TreeCase{"Shape: [ (1, 2) (3, 4) ]", "(Shape :[(1,2) (3,4)])"},
        TreeCase{"X { r = Rect (1, 2, 3, 4) s = Size 3 4 }", "(X {r=Rect(1,2,3,4) s=Size(3,4)})"},
        TreeCase{"X { a = (2) b = (2, 3) c = (a: 1 b: 2) }", "(X {a=2 b=(2,3) c=[a:b: 1 2]})"},
        TreeCase{"X { Item foo }", "(X {<Item foo>})"},
        TreeCase{"X { go: 1 to: \"a b\"; stop: YES; }", "(X {[go:to: 1 'a b'] [stop: YES]})"},
        TreeCase{"X { @Sprite { a = NO } @Position: (1, 2) }", "(X {(@SpriteAspect {a=NO}) (@PositionAspect :(1,2))})"},
        TreeCase{"X { c = Color red d = Dict { a = 1 2 = b } e = [ ] }", "(X {c=Color(red) d=Dict{'a'=1 2='b'} e=[]})"},
        TreeCase{"X { v = Item other w = Item new { } }", "(X {v=<Item other> w=(Item new {})})"},
        TreeCase{"X { n = -2.5 m = [1 [2 3] x] }", "(X {n=-2.5 m=[1 [2 3] 'x']})"},
        // After a sufficient header a '{' is shifted: the body belongs to the inner declaration.
        TreeCase{"X: Y: 1 { a = 1 }", "(X :(Y :1 {a=1}))"},
        // Before '{' a class word and a name declare, they do not refer.
        TreeCase{"IfConditionRule: Flag f { a = 1 }", "(IfConditionRule :(Flag f {a=1}))"},
        TreeCase{"IfConditionRule: (Flag f) { a = 1 }", "(IfConditionRule :<Flag f> {a=1})"},
        TreeCase{"IfConditionRule: Flag f", "(IfConditionRule :<Flag f>)"}));

class GrammarErrors : public testing::TestWithParam<ErrorCase> {
protected:
    TempFolder folder;
};

TEST_P(GrammarErrors, ReportBisonsMessageWithTheFileAndLine) {
    LogCapture log;
    std::string failure = parseText(folder, GetParam().text);
    // Builds for example "<folder>/test.zu:1: syntax error, ...", the form in which both the
    // returned failure and the parser's stored error must come.
    const std::string error = folder.path("test.zu") + ":" + GetParam().logged;
    EXPECT_EQ(failure, error);
    EXPECT_EQ(ZuParser::parser()->error()->str(), error);
    EXPECT_TRUE(log.lines().empty()) << log.joined();  // the one who asked for the parse reports it
}

// These texts depend on the token names and on the states of the grammar, so a change of a rule
// can alter them even when the same inputs stay rejected. Bison lists at most four expected tokens
// and drops the list when there are more, which is why some messages end after the unexpected
// token. The line is the one reached when the error is noticed: 3 for the Item that follows an
// empty line.
INSTANTIATE_TEST_SUITE_P(
    Rules, GrammarErrors,
    testing::Values(
        ErrorCase{"Item foo", "1: syntax error, unexpected $end, expecting '{'"},
        ErrorCase{"A {}\n\nItem", "3: syntax error, unexpected $end, expecting '{'"},
        ErrorCase{
            "X {\n x = 1 + 2 }",
            "2: syntax error, unexpected $undefined, expecting ENTITY or STRING or '}' or '@'"},
        ErrorCase{"X { a: 1 b: 2 }", "1: syntax error, unexpected '}', expecting ';'"},
        ErrorCase{"Global",
                  "1: syntax error, unexpected GLOBAL, expecting $end or ENTITY or INCLUDE"},
        ErrorCase{"X { #include a }",
                  "1: syntax error, unexpected INCLUDE, expecting ENTITY or STRING or '}' or '@'"},
        ErrorCase{"X { f = FILE }", "1: syntax error, unexpected FILEREF"},
        ErrorCase{"X { a = }", "1: syntax error, unexpected '}'"},
        ErrorCase{"X { a = 1 } }",
                  "1: syntax error, unexpected '}', expecting $end or ENTITY or INCLUDE"},
        ErrorCase{"@Sprite { }",
                  "1: syntax error, unexpected '@', expecting $end or ENTITY or INCLUDE"},
        ErrorCase{"X { a = Size 1 }", "1: syntax error, unexpected '}', expecting DOUBLE or INT"},
        ErrorCase{"X { a = Rect (1, 2) }", "1: syntax error, unexpected ')', expecting ','"},
        ErrorCase{"X { a }", "1: syntax error, unexpected '}', expecting ':' or '='"},
        ErrorCase{"#include Foo", "1: syntax error, unexpected ENTITY, expecting STRING"},
        ErrorCase{"X: { }", "1: syntax error, unexpected '{'"},
        ErrorCase{"X {\n a = \"caf\xc3\"\n}", "2: Invalid UTF-8 in quoted string"},
        ErrorCase{"X {\n a = 1 ~ }", "2: Unknown character"}));

TEST(Grammar, NumbersAreDoublesAndGeometryIsSinglePrecision) {
    TempFolder folder;
    ASSERT_EQ(parseText(folder, "X { i = 7 d = 0.1 p = (0.1, 2) }"), "");
    auto* decl = static_cast<ZuObjectDeclAst*>(ZuParser::parser()->parseResults()->objectAtIndex(0));
    // Answers the literal assigned by the given entry of the body. The casts are unchecked, so the
    // text may hold only assignments of literals, and the point counts as one.
    auto value = [&](std::size_t i) {
        auto* assign = static_cast<ZuAssignAst*>(decl->bodyAsts()->objectAtIndex(i));
        return static_cast<ZuLiteralAst*>(assign->assignedValue())->object();
    };
    auto* i = pf::as<pf::Number>(value(0));
    auto* d = pf::as<pf::Number>(value(1));
    ASSERT_TRUE(i && d);
    // The 7 is written without a decimal point and still has to arrive as a double.
    EXPECT_EQ(i->kind(), pf::Number::Kind::Double);
    EXPECT_EQ(i->doubleValue(), 7.0);
    EXPECT_EQ(d->doubleValue(), 0.1);
    // The float 0.1f differs from the double 0.1, so comparing with the latter would fail. The
    // number d above keeps the full double value.
    EXPECT_EQ(pf::as<pf::Value>(value(2))->pointValue().x, 0.1f);
}

TEST(Grammar, NodesCarryTheLineTheirRuleReducedOn) {
    TempFolder folder;
    ASSERT_EQ(parseText(folder, "X {\n  a = 1\n  Item foo\n\n  b = 2 }\nY { }"), "");
    auto results = ZuParser::parser()->parseResults();
    auto* x = static_cast<ZuObjectDeclAst*>(results->objectAtIndex(0));
    auto lineOfField = [&](std::size_t i) { return static_cast<ZuAst*>(x->bodyAsts()->objectAtIndex(i))->line(); };
    EXPECT_EQ(x->line(), 1);
    EXPECT_EQ(lineOfField(0), 2);
    // A reference is told from a declaration only by the token after it, on line 5.
    EXPECT_EQ(lineOfField(1), 5);
    EXPECT_EQ(lineOfField(2), 5);
    EXPECT_EQ(static_cast<ZuAst*>(results->objectAtIndex(1))->line(), 6);
    EXPECT_EQ(x->zuFilePath()->str(), folder.path("test.zu"));
}

TEST(Grammar, DeepNestingParsesUpToTheStackLimit) {
    TempFolder folder;
    // Opens and closes the given number of lists, so nested(2) is "X { a = [[]] }".
    auto nested = [](int depth) { return "X { a = " + std::string(depth, '[') + std::string(depth, ']') + " }"; };
    EXPECT_EQ(parseText(folder, nested(100)), "");
    LogCapture log;
    std::string failure = parseText(folder, nested(5001));
    // Running out of parser stack is reported like any other error, with file and line, and does
    // not end the process.
    EXPECT_EQ(failure, folder.path("test.zu") + ":1: memory exhausted");
}

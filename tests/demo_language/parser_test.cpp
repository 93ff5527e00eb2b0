// The Demo's parser and its grammar actions, through description text.

#include <sys/resource.h>

#include <csignal>

#include "apps/demo/engine/language/actions.h"
#include "tests/demo_language/support.h"

namespace demo_test {
namespace {

using Parser = DemoLanguage;

ZuProbe* lastProbe() { return ZuProbe::made().empty() ? nullptr : ZuProbe::made().back().get(); }

TEST_F(Parser, NestedDeclarationsWorkOnTheObjectWhoseBodyHoldsThem) {
    ASSERT_TRUE(parse(R"(
        Item room {
            Probe outer {
                value = 3
                Probe { value = "inner" }
                add: 1 at: (2, 3);
            }
        }
    )")) << error();
    EXPECT_TRUE(stack()->empty());
    demo::ZuItem* room = game->itemWithName("room");
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(ZuProbe::made().size(), 2u);
    ZuProbe* outer = ZuProbe::made()[0].get();
    ZuProbe* inner = ZuProbe::made()[1].get();
    // A named probe is made with initWithName: (it has no initWithName:stack:).
    EXPECT_FALSE(outer->madeWithStack_);
    EXPECT_EQ(outer->name_->str(), "outer");
    EXPECT_TRUE(outer->value_->isEqual(pf::Number::withDouble(3)));
    EXPECT_TRUE(inner->madeWithStack_);
    EXPECT_EQ(inner->enclosing_.get(), outer);
    EXPECT_TRUE(inner->value_->isEqual(pf::str("inner")));
    ASSERT_EQ(outer->added_.size(), 1u);
    EXPECT_TRUE(outer->added_[0].first->isEqual(pf::Number::withDouble(1)));
    EXPECT_TRUE(outer->added_[0].second->isEqual(pf::Value::withPoint({2, 3})));
}

TEST_F(Parser, ValuesAreObjectsOfTheirKind) {
    pf::Color::defineNamed("testBlue", 0, 0, 1);
    struct Case {
        const char* text;
        pf::Ref<pf::Object> expected;
    } cases[] = {
        {"3", pf::Number::withDouble(3)},
        {"-2.5", pf::Number::withDouble(-2.5)},
        {"YES", pf::Number::withBool(true)},
        {"NO", pf::Number::withBool(false)},
        {"word.with.points", pf::str("word.with.points")},
        {R"("two\nlines")", pf::str("two\nlines")},
        {"(1, 2.5)", pf::Value::withPoint({1, 2.5f})},
        {"Size 3 4", pf::Value::withSize({3, 4})},
        {"Rect (1, 2, 3, 4)", pf::Value::withRect({{1, 2}, {3, 4}})},
        {"(7)", pf::Number::withDouble(7)},
        {"(echo: 8)", pf::Number::withDouble(8)},
        {"Color testBlue", pf::Color::rgba(0, 0, 1)},
        {"[1 two (3, 4)]", pf::Array::of({pf::Number::withDouble(1), pf::str("two"), pf::Value::withPoint({3, 4})})},
        {"[]", pf::Array::of({})},
        {"Dict { a = 1 b = \"x\" }",
         [] {
             auto d = pf::MutableDictionary::make();
             d->setObjectForKey(pf::Number::withDouble(1), "a");
             d->setObjectForKey(pf::str("x"), "b");
             return pf::Ref<pf::Object>(d);
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(parseText(std::string("Probe { value = ") + c.text + " }")) << error();
        ZuProbe* made = lastProbe();
        ASSERT_NE(made, nullptr);
        ASSERT_NE(made->value_, nullptr);
        EXPECT_TRUE(made->value_->isEqual(c.expected)) << made->value_->description();
    }
    EXPECT_TRUE(stack()->empty());
}

TEST_F(Parser, ArgumentsReachTheObjectMadeForThem) {
    ASSERT_TRUE(parse("Probe: (4, 5)\nProbe named: [1 2] { value = 6 }")) << error();
    ASSERT_EQ(ZuProbe::made().size(), 2u);
    EXPECT_TRUE(ZuProbe::made()[0]->argument_->isEqual(pf::Value::withPoint({4, 5})));
    ZuProbe* named = ZuProbe::made()[1].get();
    EXPECT_EQ(named->name_->str(), "named");
    EXPECT_TRUE(named->argument_->isEqual(pf::Array::of({pf::Number::withDouble(1), pf::Number::withDouble(2)})));
    EXPECT_TRUE(named->value_->isEqual(pf::Number::withDouble(6)));
}

// A value made by a message that answers no object (countWith: answers an integer) is none.
TEST_F(Parser, OnlyAnObjectResultOfAMessageIsPassedOn) {
    ASSERT_TRUE(parseText("Probe { value = 1 add: 1 at: 2; value = (countWith: 0) }")) << error();
    EXPECT_EQ(lastProbe()->value_, nullptr);
    ASSERT_TRUE(parseText("Probe { value = (echo: 5) }")) << error();
    EXPECT_TRUE(lastProbe()->value_->isEqual(pf::Number::withDouble(5)));
}

// The game answers a message for the stack when it has "send<Keywords>WithStack:".
TEST_F(Parser, TheGameIsOfferedAMessageBeforeTheObjectOnTop) {
    static int gameSends = 0;
    static pf::Ref<pf::Object> gameSawTop;
    gameSends = 0;
    pf::ClassBuilder<demo::ZuGame>(demo::ZuGame::staticClass())
        .fn("sendAddAtWithStack:", [](demo::ZuGame&, pf::MutableArray* stack) {
            ++gameSends;
            gameSawTop = stack->lastObject();
            return pf::Ref<pf::Object>();
        });
    ASSERT_TRUE(parseText("Probe { add: 1 at: 2; echo: 3; }")) << error();
    EXPECT_EQ(gameSends, 1);
    EXPECT_EQ(gameSawTop.get(), lastProbe());
    EXPECT_TRUE(lastProbe()->added_.empty());
    gameSawTop = nullptr;
}

TEST_F(Parser, EachFileCountsItsLinesFromOne) {
    ASSERT_TRUE(parse("Probe {\n\n\n value = 1\n}\n", "first.zu")) << error();
    EXPECT_FALSE(parse("Probe {\n value = 1 }\n}\n", "second.zu"));
    EXPECT_EQ(error(), "Parse Error on line 3: syntax error, unexpected '}', expecting end of file or ENTITY");
    EXPECT_EQ(demo::ZuParser::parser()->lineNumber(), 0);
}

// Every failure that the parser records answers NO and leaves the message in error().
TEST_F(Parser, FailuresAnswerNoWithTheirMessage) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"Frob { }", "Parse Error on line 1: No class named: ZuFrob"},
        {"Probe {\n Frob name { }\n}", "Parse Error on line 2: No class named: ZuFrob"},
        {"Item a {\n\n @Frob\n}", "Parse Error on line 3: No class named: ZuFrobAspect"},
        {"Probe {\n value = 1 # 2\n}", "Parse Error on line 2: Unknown character '#'"},
        {"Probe { value = 1\r\n}", "Parse Error on line 1: Unknown character 0x0D"},
        {"Probe { value = \"a\xff\" }", "Parse Error on line 1: Invalid UTF-8 in quoted string"},
        {"Probe { value = 1 + 2 }", "Parse Error on line 1: Unknown character '+'"},
        {"Item a", "Parse Error on line 1: syntax error, unexpected end of file, expecting '{' or ':'"},
        {"Probe { value = [1 (countWith: 0)] }", "Parse Error on line 1: An array element has no value"},
        {"Probe {\n echo: (countWith: 0);\n}", "Parse Error on line 2: A message argument has no value"},
        {"Probe { a: 1 b: 2 }", "Parse Error on line 1: syntax error, unexpected '}', expecting STRING or ';'"},
        {"Probe {\n value = \"a\nb\nc\"\n Frob { }\n}", "Parse Error on line 5: No class named: ZuFrob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(parse(c.text));
        EXPECT_EQ(error(), c.message);
        EXPECT_TRUE(stack()->empty());
    }
}

// The message lacks its ';': it is never sent, since the error shows at the '}'.
TEST_F(Parser, NoActionRunsForTextThatTurnsOutWrong) {
    EXPECT_FALSE(parseText("Probe { add: 1 at: 2 }"));
    ASSERT_NE(lastProbe(), nullptr);
    EXPECT_TRUE(lastProbe()->added_.empty());
}

// Nesting deeper than the parser's stacks allow is an error of the file, not the end of the program.
TEST_F(Parser, NestingTooDeepAnswersNo) {
    std::string text = "Probe { value = " + std::string(6000, '[') + std::string(6000, ']') + " }";
    EXPECT_FALSE(parseText(text));
    EXPECT_EQ(error(), "Parse Error on line 1: memory exhausted");
    EXPECT_TRUE(stack()->empty());
}

TEST_F(Parser, AFileThatCannotBeOpenedAnswersNo) {
    std::string missing = (folder / "missing.zu").string();
    EXPECT_FALSE(demo::ZuParser::parser()->parseFile(pf::str(missing)));
    EXPECT_EQ(error(), "Could not open " + missing);
    // A later file that parses does not clear the message; a text does.
    EXPECT_TRUE(parse("Probe { }"));
    EXPECT_EQ(error(), "Could not open " + missing);
    EXPECT_TRUE(parseText(""));
    EXPECT_EQ(error(), "");
}

// A broken contract in what the file describes is recorded with its line and raised again
// naming the file; the stack is empty for the next parse.
TEST_F(Parser, AFailureDuringTheParseIsRaisedAgainWithFileAndLine) {
    struct Case {
        const char* text;
        const char* reported;  // the start of the recorded message
    } cases[] = {
        {"Probe {\n Probe {\n  frobnicate: 1;\n }\n}", "Parse Error on line 3: "},
        {"Probe {\n Item nowhere\n}", "Parse Error on line 2: No item named nowhere"},
        {"Probe {\n Thing nowhere\n}", "Parse Error on line 2: "},
        {"Probe {\n @Probe\n}", "Parse Error on line 2: Top of stack is not an item: "},
        {"Probe {\n noSuchKey = 1\n}", "Parse Error on line 2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string path = write("broken.zu", c.text);
        try {
            demo::ZuParser::parser()->parseFile(pf::str(path));
            ADD_FAILURE() << "no failure raised";
        } catch (const pf::Failure& failure) {
            std::string what = failure.what();
            EXPECT_EQ(what.rfind(c.reported, 0), 0u) << what;
            EXPECT_NE(what.find(" in file " + path), std::string::npos) << what;
            EXPECT_EQ(what, error() + " in file " + path);
        }
        EXPECT_TRUE(stack()->empty());
    }
    // The next parse starts on an empty stack: a top-level probe has nothing to nest in.
    ASSERT_TRUE(parseText("Probe { }")) << error();
    EXPECT_EQ(lastProbe()->enclosing_, nullptr);
}

TEST_F(Parser, TheStackIsEmptiedAfterAFailedParse) {
    demo::ZuPush(pf::make<ZuProbe>());
    EXPECT_FALSE(parseText("Probe { Probe { Probe { value = 1 } Frob { } } }"));
    EXPECT_TRUE(stack()->empty());
    ASSERT_TRUE(parseText("Probe { }")) << error();
    EXPECT_EQ(lastProbe()->enclosing_, nullptr);
}

TEST_F(Parser, PushingAStringIsReportedAndPushedAllTheSame) {
    demo::ZuPush(pf::str("text"));
    EXPECT_EQ(error(), "Parse Error on line 0: No strings");
    ASSERT_EQ(stack()->count(), 1u);
    pf::Ref<pf::Object> popped = demo::ZuPop();
    EXPECT_TRUE(popped->isEqual(pf::str("text")));
    EXPECT_TRUE(stack()->empty());
}

TEST_F(Parser, AnEmptyTextParses) {
    EXPECT_TRUE(parseText(""));
    EXPECT_TRUE(parse("// only a comment, no final newline"));
}

// Fewer descriptors than are open: no temporary file can be made.
TEST_F(Parser, ATextWithoutATemporaryFileAnswersNo) {
    // The same path once with descriptors: the sanitizers then know every type on it and need not
    // open a file of their own while none can be had.
    ASSERT_TRUE(demo::ZuParser::parser()->parseString(pf::str("")));
    demo::ZuParser::parser()->setError(pf::str("warm"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    bool parsed = demo::ZuParser::parser()->parseString(pf::str("Probe { }"));
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error(), "Could not create a temporary file to parse the text");
    EXPECT_TRUE(ZuProbe::made().empty());
}

// With no room for a file's bytes the write fails, also when the failure shows only on flushing.
TEST_F(Parser, ATextThatCannotBeWrittenAnswersNo) {
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    bool parsed = parseText("Probe { }");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(parsed);
    EXPECT_EQ(error(), "Error writing to temporary file");
    EXPECT_TRUE(ZuProbe::made().empty());
}

}  // namespace
}  // namespace demo_test

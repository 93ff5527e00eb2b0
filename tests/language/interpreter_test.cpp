/*
 * Runs declarations through the interpreter and checks the objects they leave behind. A text is
 * parsed, its top-level nodes are interpreted in order, and the delegate collects the named
 * objects, which the tests then look up by name. Evaluation works on a stack of objects whose top
 * receives messages. The last tests cover reinterpretation, which computes the value of an
 * expression again without applying bodies or sending messages.
 */
#include <gtest/gtest.h>

#include "tests/language/support.h"
#include "tests/language/test_delegate.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/interpreter.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/language/value_ast.h"

namespace {

// Gives each test its own delegate and interpreter. Several run() calls in one test share them, so
// a later text meets the objects of an earlier one.
class Interpretation : public testing::Test {
protected:
    // Parses the text as a file of the folder and interprets its declarations; answers the last value.
    pf::Ref<pf::Object> run(const std::string& text, const std::string& name = "test.zu") {
        EXPECT_EQ(parseText(folder, text, name), "") << text;
        pf::Ref<pf::Object> last;
        // Holds the results for the length of the loop, independent of what the parser itself
        // keeps.
        pf::Ref<pf::Array> results = ZuParser::parser()->parseResults();
        for (const auto& declaration : *results) {
            last = static_cast<ZuAst*>(declaration.get())->interpret(interpreter);
            // Each declaration has to take off the stack whatever it put there, or the next one
            // would seem to be nested in a leftover object.
            EXPECT_TRUE(interpreter->stack()->empty());
        }
        return last;
    }
    // Answers null for an unknown name as well as for an object that is not a TestThing.
    TestThing* thing(const std::string& name) { return pf::as<TestThing>(delegate->things_->objectForKey(name)); }

    // Members are built in this order and destroyed in reverse, so the classes are registered
    // before anything can look them up, and the delegate exists before the interpreter is made
    // with it.
    TestRegistry classes;
    TempFolder folder;
    pf::Ref<TestDelegate> delegate = pf::make<TestDelegate>();
    pf::Ref<ZuInterpreter> interpreter = ZuInterpreter::withDelegate(delegate);
};

}  // namespace

TEST_F(Interpretation, ANamedObjectDeclaredTwiceIsOneObjectWithBothBodies) {
    run("Thing t { count = 1 number = 2 }", "first.zu");
    run("Thing t { count = 3 }", "second.zu");
    TestThing* t = thing("t");
    ASSERT_NE(t, nullptr);
    // The second body assigns count again, 1 to 3, and leaves number at 2. The recorded path is
    // that of the later file.
    EXPECT_EQ(t->count_, 3);
    EXPECT_EQ(t->number_, 2);
    EXPECT_EQ(t->zuFilePath_->str(), folder.path("second.zu"));
}

TEST_F(Interpretation, AssignmentsConvertNumbersAndGeometryToThePropertysType) {
    run("Thing t { count = 2.7 weight = 3 flag = YES point = (1.5, 2) number = 4 value = 5 other = Thing o "
        "other.count = 9 }");
    TestThing* t = thing("t");
    // The 2.7 is cut to 2 for an integer property, not rounded to 3.
    EXPECT_EQ(t->count_, 2);
    EXPECT_EQ(t->weight_, 3.0f);
    EXPECT_TRUE(t->flag_);
    EXPECT_EQ(t->point_, (pf::Point{1.5f, 2}));
    EXPECT_EQ(t->number_, 4.0);
    // A property that holds an object gets the number as a Number, with no conversion to a plain
    // type.
    auto* value = pf::as<pf::Number>(t->value_.get());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->kind(), pf::Number::Kind::Double);
    EXPECT_EQ(t->other_.get(), thing("o"));
    EXPECT_EQ(thing("o")->count_, 9);  // a key path walks through the property
}

TEST_F(Interpretation, AReferenceAssignsTheObjectAndABareWordTheString) {
    run("Thing t { value = Thing other } Thing u { value = other }");
    EXPECT_EQ(thing("t")->value_.get(), thing("other"));
    // An object named "other" exists by now, yet the bare word stays a string. Only a class word
    // in front makes it a reference.
    EXPECT_TRUE(thing("u")->value_->isEqual(pf::str("other")));
}

TEST_F(Interpretation, DeclarationsApplyArgumentNestingAndBodyInOrder) {
    // The nested declarations cover three ways of making an object: a named one with an argument,
    // one whose class makes it by name, and one without a name.
    run("Thing outer { Thing inner: (echo: 7) { count = 1 } TestThing plain { } Thing { } }");
    TestThing* outer = thing("outer");
    TestThing* inner = thing("inner");
    ASSERT_TRUE(outer && inner);
    // The argument was evaluated with the enclosing object on top: echo: went to outer.
    EXPECT_TRUE(inner->argument_->isEqual(pf::Number::withDouble(7)));
    EXPECT_EQ(inner->nestedIn_.get(), outer);
    EXPECT_EQ(inner->count_, 1);
    EXPECT_EQ(thing("plain"), nullptr);  // made with initWithName: by its class, not by the delegate
}

TEST_F(Interpretation, AnUnnamedDeclarationIsMadeWithTheStack) {
    run("Thing outer { value = Thing { count = 4 } }");
    auto* unnamed = pf::as<TestThing>(thing("outer")->value_.get());
    ASSERT_NE(unnamed, nullptr);
    // Only outer was on the stack when the object was made. It goes on top itself later, for its
    // body.
    EXPECT_EQ(unnamed->stackDepth_, 1u);
    EXPECT_EQ(unnamed->stackTop_.get(), thing("outer"));
    EXPECT_EQ(unnamed->count_, 4);
    EXPECT_EQ(unnamed->nestedIn_.get(), thing("outer"));
}

TEST_F(Interpretation, MessagesPassObjectsAndPlainNumbersAndAnswerOnlyObjects) {
    run("Thing t { add: 1; add: \"x\"; value = (echo: Dict { a = 1 }) }"
        "Thing u { number = 3 scale: 2 by: YES; value = (scale: 1 by: NO) }");
    TestThing* t = thing("t");
    // Both add: messages reached the object, in the order written, one with a number and one with
    // a string.
    ASSERT_EQ(t->added_->count(), 2u);
    EXPECT_TRUE(t->added_->objectAtIndex(0)->isEqual(pf::Number::withDouble(1)));
    EXPECT_TRUE(t->added_->objectAtIndex(1)->isEqual(pf::str("x")));
    EXPECT_NE(pf::as<pf::Dictionary>(t->value_.get()), nullptr);
    TestThing* u = thing("u");
    // Two calls were made, first with 2 and YES, then with 1 and NO as the value of an assignment.
    // The fields show the last one.
    EXPECT_EQ(u->lastFactor_, 1.0);  // plain double and bool parameters got the numbers' values
    EXPECT_FALSE(u->lastTwice_);
    EXPECT_EQ(u->scaleCalls_, 2);
    EXPECT_EQ(u->value_, nullptr);  // a double result is no object
}

TEST_F(Interpretation, DictionaryKeysAreNumbersOrStringsAsWritten) {
    // The key 2 becomes a number and the key b a string, so a lookup with the string "2" would not
    // be the same key.
    run("Thing t { value = Dict { 2 = a b = Thing k } }");
    auto* dict = pf::as<pf::Dictionary>(thing("t")->value_.get());
    ASSERT_NE(dict, nullptr);
    EXPECT_TRUE(dict->objectForKey(pf::Number::withDouble(2))->isEqual(pf::str("a")));
    EXPECT_EQ(dict->objectForKey("b"), thing("k"));
}

TEST_F(Interpretation, AspectsAndColoursComeFromTheDelegate) {
    run("Thing room { @Sprite { count = 2 } } Thing t { value = Color red }");
    ASSERT_EQ(delegate->aspectRequests_.size(), 1u);
    // The written @Sprite is asked for as "SpriteAspect", together with the name of the object
    // around it.
    EXPECT_EQ(delegate->aspectRequests_[0], "SpriteAspect room");
    EXPECT_TRUE(thing("t")->value_->isEqual(pf::Color::named("red")));
}

TEST_F(Interpretation, FailuresNameTheirCauseAfterTheFileAndLineOfTheirNode) {
    // A text and the failure it causes, starting at the colon after the path.
    struct Case {
        std::string text, failure;
    };
    for (const Case& c :
         {Case{"Widget w { }", ":1: No class found Widget"},
          Case{"Thing t { fly: 1; }", ":1: unrecognized selector sent to instance of TestThing: fly:"},
          Case{"Thing t { value = [ (echo: NO) (scale: 1 by: NO) ] }", ":1: a list cannot hold no object"},
          Case{"Thing t { nosuchkey = 1 }", ":1: TestThing is not key value coding-compliant for the key nosuchkey"},
          // The innermost node that fails gives the line, not the declaration around it.
          Case{"Thing t {\n  value = 1\n  Thing .u {\n\n    fly: 1;\n  }\n}",
               ":5: unrecognized selector sent to instance of TestThing: fly:"}}) {
        LogCapture log;
        // A failure leaves interpret() in the middle of its work, so each case gets a new
        // interpreter and cannot meet what an earlier one left on the stack. The delegate and its
        // objects are shared by all the cases.
        auto fresh = ZuInterpreter::withDelegate(delegate);
        ASSERT_EQ(parseText(folder, c.text), "");
        try {
            static_cast<ZuAst*>(ZuParser::parser()->parseResults()->objectAtIndex(0))->interpret(fresh);
            // Reached only if nothing was thrown; without it a text that wrongly succeeds would
            // pass unnoticed.
            ADD_FAILURE() << c.text;
        } catch (const pf::Failure& failure) {
            EXPECT_EQ(std::string(failure.what()), folder.path("test.zu") + c.failure);
        }
    }
}

// The argument is evaluated before t is on the stack, and at the top level nothing else is there.
// The message is dropped and the argument is null, unlike the nested case above, where echo: went
// to outer.
TEST_F(Interpretation, AMessageWithNobodyToReceiveItDoesNothing) {
    run("Thing t: (add: 1) { }");
    EXPECT_EQ(thing("t")->argument_, nullptr);
}

namespace {

// Finds the value of one assignment by the index of its declaration and its place in the body.
// Both casts are unchecked: the entry has to be an assignment.
ZuAst* valueOf(const pf::Array* results, std::size_t decl, std::size_t field) {
    auto* d = static_cast<ZuObjectDeclAst*>(results->objectAtIndex(decl));
    return static_cast<ZuAssignAst*>(d->bodyAsts()->objectAtIndex(field))->assignedValue();
}

}  // namespace

// The fields a to e stand at 0 to 4: a dictionary, a number, an unnamed declaration, a message and
// a named declaration. Nothing is interpreted first, so whatever exists afterwards was made by
// reinterpretation alone.
TEST_F(Interpretation, ReinterpretingRecomputesValuesWithoutApplyingDeclarations) {
    ASSERT_EQ(
        parseText(folder, "Thing t { a = Dict { k = 1 } b = 3 c = Thing { } d = (echo: 1) e = Thing n { count = 5 } }"),
        "");
    pf::Ref<pf::Array> results = ZuParser::parser()->parseResults();
    pf::Ref<pf::Object> first = valueOf(results, 0, 0)->reinterpret(interpreter);
    pf::Ref<pf::Object> second = valueOf(results, 0, 0)->reinterpret(interpreter);
    // A dictionary is built anew each time, equal in content but not the same object, whereas the
    // number below is the same object both times.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isEqual(second));
    EXPECT_EQ(valueOf(results, 0, 1)->reinterpret(interpreter), valueOf(results, 0, 1)->reinterpret(interpreter));
    // An unnamed object or the answer to a message cannot be had again without making or sending
    // something, so a placeholder stands for the value.
    EXPECT_EQ(valueOf(results, 0, 2)->reinterpret(interpreter), ZuAst::invalidPlaceholder());
    EXPECT_EQ(valueOf(results, 0, 3)->reinterpret(interpreter), ZuAst::invalidPlaceholder());
    pf::Ref<pf::Object> named = valueOf(results, 0, 4)->reinterpret(interpreter);
    EXPECT_EQ(named.get(), thing("n"));
    EXPECT_EQ(thing("n")->count_, 0);  // no body applied
    // The placeholder must differ from a null value, or a caller could not tell "no value to be
    // had" from a real null.
    EXPECT_FALSE(ZuAst::invalidPlaceholder()->isEqual(pf::Null::null()));

    auto* decl = static_cast<ZuObjectDeclAst*>(results->objectAtIndex(0));
    try {
        // Asks the assignment itself, not its value. Only expressions have something to recompute,
        // so this throws.
        static_cast<ZuAst*>(decl->bodyAsts()->objectAtIndex(0))->reinterpret(interpreter);
        ADD_FAILURE();
    } catch (const pf::Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Cannot reinterpret, not an expression");
    }
}

TEST_F(Interpretation, TemplateValuesAreTheDeclarationsOwnAssignmentsReinterpreted) {
    ASSERT_EQ(parseText(folder,
                        "Thing room { Thing door { count = 1 value = Thing room other = Thing key { count = 8 } "
                        "add: 3; Thing inner { count = 7 } count = 2 label = (echo: 1) } }"),
              "");
    pf::Ref<pf::Array> results = ZuParser::parser()->parseResults();
    // Finds the declaration in the syntax tree. No object named door is made for it.
    ZuObjectDeclAst* door =
        static_cast<ZuObjectDeclAst*>(results->objectAtIndex(0))->templateForObjectOfClassNamed("Thing", "door");
    ASSERT_NE(door, nullptr);
    auto values = pf::MutableDictionary::make();
    door->addAssignedValuesToDictInterpreter(values, interpreter);
    // The link to the enclosing object is among the values although the text assigns no such
    // property.
    EXPECT_EQ(values->objectForKey("nestedIn"), thing("room"));
    EXPECT_TRUE(values->objectForKey("count")->isEqual(pf::Number::withDouble(2)));  // the later assignment
    EXPECT_EQ(values->objectForKey("value"), thing("room"));
    EXPECT_EQ(values->objectForKey("other"), thing("key"));
    EXPECT_EQ(thing("key")->count_, 0);
    EXPECT_EQ(values->objectForKey("label"), ZuAst::invalidPlaceholder());
    // The five are nestedIn, count, value, other and label; the two assignments to count share one
    // key.
    EXPECT_EQ(values->count(), 5u);  // messages and nested declarations add nothing
    EXPECT_EQ(thing("inner"), nullptr);
}

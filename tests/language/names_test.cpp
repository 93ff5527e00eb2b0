/*
 * Checks how names with leading points become full names, and how the nodes of a syntax tree are
 * linked and searched. Names are resolved during the parse, so the tests need no interpreter: they
 * parse a text and read the tree from the shared parser, either printed or node by node.
 * Resolution goes down through the child nodes, template search does the same, and each
 * declaration also points back to the one around it.
 */
#include <gtest/gtest.h>

#include "tests/language/support.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/language/value_ast.h"

namespace {

struct NamesCase {
    std::string text;
    std::string tree;
    friend void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.text; }
};

// The cast is unchecked, so the entry must be a declaration; aspects count as such.
ZuObjectDeclAst* declAt(const pf::Array* list, std::size_t i) {
    return static_cast<ZuObjectDeclAst*>(list->objectAtIndex(i));
}

}  // namespace

class NameResolution : public testing::TestWithParam<NamesCase> {
protected:
    TempFolder folder;
};

TEST_P(NameResolution, GivesFullNames) {
    ASSERT_EQ(parseText(folder, GetParam().text), "") << GetParam().text;
    EXPECT_EQ(dumpResults(), GetParam().tree) << GetParam().text;
}

// One leading point stands for the name of the nearest named declaration around, and each further
// point goes one named level up. Inside a.b.c, "...x" goes past a.b.c and a.b and gives a.x.
// Declarations without a name, or with an empty one, are skipped. A name without a leading point
// stays as written, wherever it stands.
INSTANTIATE_TEST_SUITE_P(
    Names, NameResolution,
    testing::Values(NamesCase{"A room { B .door { Item .knob Item . Item ..lamp } }",
                              "(A room {(B room.door {<Item room.door.knob> <Item room.door> <Item room.lamp>})})"},
                    NamesCase{"A a { B .b { C .c { Item ...x Item .y.z } } }",
                              "(A a {(B a.b {(C a.b.c {<Item a.x> <Item a.b.c.y.z>})})})"},
                    NamesCase{"A a.b { Item c.d Item e }", "(A a.b {<Item c.d> <Item e>})"},
                    NamesCase{"A { @Sprite { } }", "(A {(@SpriteAspect {})})"},
                    NamesCase{"A room { B { @Sprite Item .x C c { @State } } }",
                              "(A room {(B {(@SpriteAspect room) <Item room.x> (C c {(@StateAspect c)})})})"},
                    NamesCase{"A a { B { C .c { Item ..x } } }", "(A a {(B {(C a.c {<Item a.x>})})})"},
                    // Plain strings and declaration arguments are left as written.
                    NamesCase{"A a { s = .door B .b: Item .x { } }", "(A a {s='.door' (B a.b :(Item .x {}))})"},
                    NamesCase{"A a { B \"\" { C .c { } } }", "(A a {(B  {(C a.c {})})})"}));

TEST(NameResolution, LinksEveryDeclarationToItsEnclosingOne) {
    TempFolder folder;
    ASSERT_EQ(parseText(folder, "A a { B { @Sprite C c { } } }\nD d { }"), "");
    auto results = ZuParser::parser()->parseResults();
    ZuObjectDeclAst* a = declAt(results, 0);
    ZuObjectDeclAst* b = declAt(a->bodyAsts(), 0);
    EXPECT_EQ(a->nestedIn(), nullptr);
    // The unnamed B is a full member of this chain, although it is skipped when names are built.
    EXPECT_EQ(b->nestedIn(), a);
    EXPECT_EQ(declAt(b->bodyAsts(), 0)->nestedIn(), b);  // the aspect
    EXPECT_EQ(declAt(b->bodyAsts(), 1)->nestedIn(), b);  // unnamed parents count here
    EXPECT_EQ(declAt(results, 1)->nestedIn(), nullptr);
}

TEST(NameResolution, TheEnclosingLinkDoesNotKeepATreeAlive) {
    TempFolder folder;
    ASSERT_EQ(parseText(folder, "A a { B b { } }"), "");
    pf::Weak<ZuObjectDeclAst> inner;
    {
        // While this reference lives it keeps the first tree, even after the second parse has
        // replaced the parser's results. The weak pointer can only become empty once the block
        // ends.
        auto results = ZuParser::parser()->parseResults();
        inner = declAt(declAt(results, 0)->bodyAsts(), 0);
        ASSERT_EQ(parseText(folder, "C c { }"), "");
    }
    // If the link to the enclosing declaration owned its target, parent and child would hold each
    // other and the node would still be there.
    EXPECT_FALSE(inner);
}

TEST(SyntaxTree, ChildrenAreWhatResolutionAndTemplateSearchVisit) {
    TempFolder folder;
    ASSERT_EQ(parseText(folder, "A a: (Item arg) { k = Dict { x = Item y } Item r c = Color red m: 1 n: [2]; }"), "");
    ZuObjectDeclAst* a = declAt(ZuParser::parser()->parseResults(), 0);
    // What is left out of the child nodes gets neither resolved names nor a place in the template
    // search, so this list decides both.
    EXPECT_EQ(a->childNodes(), a->bodyAsts());  // the argument is not a child
    auto* assign = static_cast<ZuAssignAst*>(a->bodyAsts()->objectAtIndex(0));
    ASSERT_EQ(assign->childNodes()->count(), 1u);
    auto* dict = static_cast<ZuDictAst*>(assign->childNodes()->objectAtIndex(0));
    auto* slot = static_cast<ZuDictSlotAst*>(dict->childNodes()->objectAtIndex(0));
    EXPECT_EQ(dumpAst(static_cast<ZuAst*>(slot->childNodes()->objectAtIndex(0))), "'x'");
    EXPECT_EQ(dumpAst(static_cast<ZuAst*>(slot->childNodes()->objectAtIndex(1))), "<Item y>");
    EXPECT_TRUE(static_cast<ZuAst*>(slot->childNodes()->objectAtIndex(1))->childNodes()->empty());
    auto* color = static_cast<ZuAssignAst*>(a->bodyAsts()->objectAtIndex(2))->assignedValue();
    // The word red belongs to the colour node itself and is not a node of its own.
    EXPECT_TRUE(color->childNodes()->empty());
    auto* message = static_cast<ZuAst*>(a->bodyAsts()->objectAtIndex(3));
    // One child for each argument: the 1 and the list, whose own element is not counted here.
    EXPECT_EQ(message->childNodes()->count(), 2u);
}

TEST(SyntaxTree, TemplateSearchFindsNamedDeclarationsInFileOrder) {
    TempFolder folder;
    ASSERT_EQ(parseText(folder, "A a: B hidden { } { C { D x { } } D x { } @Sprite }\nD x { }"), "");
    auto results = ZuParser::parser()->parseResults();
    ZuObjectDeclAst* a = declAt(results, 0);
    ZuObjectDeclAst* first = a->templateForObjectOfClassNamed("D", "a.x");
    EXPECT_EQ(first, nullptr);  // names are full: the D inside a is "x", written without a point
    ZuObjectDeclAst* inner = a->templateForObjectOfClassNamed("D", "x");
    ASSERT_NE(inner, nullptr);
    // Three declarations fit "D x". The one inside C wins over the one directly in a, because C
    // comes first and is searched to its depth before the search moves on. The third lies outside
    // a.
    EXPECT_EQ(inner, declAt(declAt(a->bodyAsts(), 0)->bodyAsts(), 0));
    EXPECT_EQ(a->templateForObjectOfClassNamed("B", "hidden"), nullptr);  // arguments are not searched
    // An aspect is found under the name of the declaration it belongs to.
    EXPECT_EQ(a->templateForObjectOfClassNamed("SpriteAspect", "a"), declAt(a->bodyAsts(), 2));
    EXPECT_EQ(a->templateForObjectOfClassNamed("C", ""), nullptr);  // no name never matches
}

// What the tool prints is description-language text: the engine's own parser reads a traced
// shape back as a Shape declaration whose argument holds the same points, and a rectangle line as
// a rectangle value.

#include <gtest/gtest.h>

#include "apps/tracemont/trace_text.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/value.h"
#include "tests/tracemont/support.h"
#include "zuvalo/language/ast.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/language/value_ast.h"

namespace tracemont::test {
namespace {

using P = pf::Point;

struct ReadingBack : TracingTest {
    TempFolder folder;

    // The one top-level declaration of the text, or none when it does not parse.
    pf::Ref<ZuEntityDeclAst> parseOne(const std::string& text) {
        try {
            ZuParser::parser()->parseFile(pf::str(folder.write("traced.zu", text)));
        } catch (const pf::Failure& failure) {
            ADD_FAILURE() << failure.what() << "\n" << text;
            return nullptr;
        }
        pf::Ref<pf::Array> results = ZuParser::parser()->parseResults();
        EXPECT_EQ(results->count(), 1u) << text;
        return results->count() == 1 ? pf::as<ZuEntityDeclAst>(results->objectAtIndex(0)) : nullptr;
    }

    static pf::Value* literalValue(pf::Object* node) {
        auto* literal = pf::as<ZuLiteralAst>(node);
        return literal ? pf::as<pf::Value>(literal->object()) : nullptr;
    }

    // The points of a Shape declaration's argument; a failure for anything else.
    static std::vector<P> shapePoints(ZuEntityDeclAst& decl) {
        EXPECT_EQ(decl.declaredClassName()->str(), "Shape");
        EXPECT_FALSE(decl.objectName());
        std::vector<P> points;
        auto* array = pf::as<ZuArrayAst>(decl.argument());
        if (!array) {
            ADD_FAILURE() << "the argument is no array";
            return points;
        }
        for (const auto& element : *array->objects()) {
            pf::Value* v = literalValue(element);
            if (!v || !v->holdsPoint()) {
                ADD_FAILURE() << "an element is no point literal";
                return points;
            }
            points.push_back(v->pointValue());
        }
        return points;
    }
};

TEST_F(ReadingBack, ATracedPolygonParsesAsAShapeOfItsRoundedVertices) {
    doubleClick({10, 20});
    click({100, 20.4f});
    click({55.6f, 90});
    doubleClick({10, 20});
    // What the user copies: the block from "Shape: [" to its "]" (the unindented line before it is
    // the first click of the opening double click).
    std::string text = printed.str();
    std::size_t start = text.find(kShapeOpening);
    ASSERT_NE(start, std::string::npos) << text;
    pf::Ref<ZuEntityDeclAst> decl = parseOne(text.substr(start));
    ASSERT_TRUE(decl);
    EXPECT_EQ(shapePoints(*decl), (std::vector<P>{{10, 20}, {100, 20}, {56, 90}, {10, 20}}));
}

TEST_F(ReadingBack, VertexLinesOfAnySizeReadBackAsTheirRoundedPoints) {
    const std::vector<P> vertices = {{0, 0}, {7.6f, 120.2f}, {1234, 5}, {99999, 480}};
    std::string text(kShapeOpening);
    for (P v : vertices) text += vertexLine(v, kVertexIndent);
    text += kShapeClosing;
    pf::Ref<ZuEntityDeclAst> decl = parseOne(text);
    ASSERT_TRUE(decl);
    EXPECT_EQ(shapePoints(*decl), (std::vector<P>{{0, 0}, {8, 120}, {1234, 5}, {99999, 480}}));
}

TEST_F(ReadingBack, ADraggedRectangleIsARectangleValueForAPolygon) {
    drag({50, 80}, {10, 20});
    ASSERT_EQ(printed.str(), "Rect (10, 20, 40, 60)\n");
    pf::Ref<ZuEntityDeclAst> decl = parseOne("Polygon: " + printed.str());
    ASSERT_TRUE(decl);
    EXPECT_EQ(decl->declaredClassName()->str(), "Polygon");
    pf::Value* v = literalValue(decl->argument());
    ASSERT_TRUE(v && v->holdsRect());
    EXPECT_EQ(v->rectValue(), (pf::Rect{{10, 20}, {40, 60}}));
}

}  // namespace
}  // namespace tracemont::test

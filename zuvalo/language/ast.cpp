/*
 * Provides the behaviour that syntax tree nodes share, and the nodes for literals, object lookups
 * and colours. A node keeps the file and line it was parsed at, which later place its error
 * messages. Relative names are resolved down the tree first; interpret then calls the node's own
 * interpretNode, where lookups and colours ask the interpreter's delegate and literals return what
 * they hold.
 */
#include "zuvalo/language/ast.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/log.h"
#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/interpreter.h"
#include "zuvalo/language/parser.h"

PF_DEFINE_CLASS(ZuAst)
PF_DEFINE_CLASS(ZuLeafAst)
PF_DEFINE_CLASS(ZuLiteralAst)
PF_DEFINE_CLASS(ZuLookupAst)
PF_DEFINE_CLASS(ZuColorAst)

void ZuAst::describe(pf::ClassBuilder<ZuAst>& c) {
    c.field("zuFilePath", &ZuAst::zuFilePath_)
        .field("line", &ZuAst::line_)
        .op("addAssignedValuesToDict:interpreter:", &ZuAst::addAssignedValuesToDictInterpreter)
        .op("interpret:", &ZuAst::interpret)
        .op("reinterpret:", &ZuAst::reinterpret)
        .op("childNodes", &ZuAst::childNodes);
}

void ZuAst::stampFromParser() {
    // Reads the parser's current position, so it must run while the node's own text is being
    // parsed.
    ZuParser* parser = ZuParser::parser();
    zuFilePath_ = parser->path();
    line_ = parser->lineNumber();
}

pf::Object* ZuAst::invalidPlaceholder() {
    static pf::Object* placeholder = [] {
        auto* p = new pf::Object();
        p->retain();  // lives for the whole program
        return p;
    }();
    return placeholder;
}

pf::Ref<pf::Array> ZuAst::emptyChildren() {
    static pf::Array* empty = [] {
        auto* a = new pf::Array();
        a->retain();
        return a;
    }();
    return empty;
}

void ZuAst::resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) {
    pf::Ref<pf::Array> children = childNodes();
    for (const auto& child : *children) static_cast<ZuAst*>(child.get())->resolveNamesNestedIn(nameStack, nestedIn);
}

pf::Ref<pf::String> ZuAst::resolveNameAgainst(pf::String* name, const pf::MutableArray* nameStack) const {
    if (!name) return nullptr;
    const std::string& text = name->str();
    // The leading dots say how many enclosing names to climb. With "Level" and "Level.Door" on the
    // stack, ".lock" gives "Level.Door.lock" and "..lock" gives "Level.lock". A name of dots alone
    // gives the enclosing name itself, and one without dots is returned unchanged.
    std::size_t points = text.find_first_not_of('.');
    if (points == std::string::npos) points = text.size();
    if (points == 0) return name;

    std::size_t reached = 0;
    const auto& names = nameStack->items();
    // The innermost name is last on the stack, so the walk runs backwards. Empty names are passed
    // over without using up a dot, and running out of names is a failure.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        auto* enclosing = static_cast<pf::String*>(it->get());
        if (enclosing->str().empty()) continue;
        if (++reached < points) continue;
        if (points == text.size()) return enclosing;
        return pf::str(pf::format("%@.%s", enclosing, text.substr(points)));
    }
    std::string message =
        pf::format("Cannot resolve relative name with %d dots from %@:%d", points, zuFilePath_, line_);
    pf::log("%s", message);
    ZU_FAIL("%s", message);
}

void ZuAst::addAssignedValuesToDictInterpreter(pf::MutableDictionary*, ZuInterpreter*) { ZU_ABSTRACT(); }

// Does nothing by default, so a node that assigns nothing need not override it.
void ZuAst::addAssignmentToDictInterpreter(pf::MutableDictionary*, ZuInterpreter*) {}

pf::Ref<pf::Object> ZuAst::interpret(ZuInterpreter* interpreter) {
    try {
        return interpretNode(interpreter);
    } catch (const ZuInterpretationFailure&) {
        throw;  // placed by a node inside this one
    } catch (const pf::Failure& failure) {
        throw ZuInterpretationFailure(pf::format("%@:%d: %s", zuFilePath_, line_, failure.what()));
    }
}

pf::Ref<pf::Object> ZuAst::interpretNode(ZuInterpreter*) { ZU_ABSTRACT(); }

pf::Ref<pf::Object> ZuAst::reinterpret(ZuInterpreter*) { ZU_ABSTRACT(); }

pf::Ref<pf::Array> ZuAst::childNodes() const { ZU_ABSTRACT(); }

ZuObjectDeclAst* ZuAst::templateForObjectOfClassNamed(const std::string& classKey, const std::string& name) {
    pf::Ref<pf::Array> children = childNodes();
    // Searches depth first in child order, so the first match wins. This version never matches the
    // node itself; a node that can be the answer has to override it.
    for (const auto& child : *children)
        if (ZuObjectDeclAst* found = static_cast<ZuAst*>(child.get())->templateForObjectOfClassNamed(classKey, name))
            return found;
    return nullptr;
}

void ZuLiteralAst::describe(pf::ClassBuilder<ZuLiteralAst>& c) { c.field("object", &ZuLiteralAst::object_); }

pf::Ref<ZuLiteralAst> ZuLiteralAst::literal(pf::Object* object) {
    auto node = ast<ZuLiteralAst>();
    node->object_ = object;
    return node;
}

// Returns the held object itself, not a copy, so repeated interpretations share one instance.
pf::Ref<pf::Object> ZuLiteralAst::interpretNode(ZuInterpreter*) { return object_; }

pf::Ref<pf::Object> ZuLiteralAst::reinterpret(ZuInterpreter*) { return object_; }

void ZuLookupAst::describe(pf::ClassBuilder<ZuLookupAst>& c) {
    c.field("entityName", &ZuLookupAst::entityName_).field("objectName", &ZuLookupAst::objectName_);
}

pf::Ref<ZuLookupAst> ZuLookupAst::entityNameObjectName(pf::String* entityName, pf::String* objectName) {
    auto node = ast<ZuLookupAst>();
    node->entityName_ = entityName;
    node->objectName_ = objectName;
    return node;
}

void ZuLookupAst::resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst*) {
    // Replaces the name in place, so this must run before interpretNode, which passes the name on
    // as it stands.
    objectName_ = resolveNameAgainst(objectName_, nameStack);
}

pf::Ref<pf::Object> ZuLookupAst::interpretNode(ZuInterpreter* interpreter) {
    return pf::perform(interpreter->delegate(),
                       "lookupInstanceOfClass:name:interpreter:", {entityName_, objectName_, interpreter});
}

// Asks the delegate again each time, and goes through interpret so that a failure still gets its
// file and line.
pf::Ref<pf::Object> ZuLookupAst::reinterpret(ZuInterpreter* interpreter) { return interpret(interpreter); }

void ZuColorAst::describe(pf::ClassBuilder<ZuColorAst>& c) { c.field("colorName", &ZuColorAst::colorName_); }

pf::Ref<ZuColorAst> ZuColorAst::colorNamed(pf::String* colorName) {
    auto node = ast<ZuColorAst>();
    node->colorName_ = colorName;
    return node;
}

pf::Ref<pf::Object> ZuColorAst::interpretNode(ZuInterpreter* interpreter) {
    return pf::perform(interpreter->delegate(), "colorByName:", {colorName_});
}

pf::Ref<pf::Object> ZuColorAst::reinterpret(ZuInterpreter* interpreter) { return interpret(interpreter); }

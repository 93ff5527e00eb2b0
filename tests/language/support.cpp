/*
 * Turns syntax trees into short strings that tests can compare, and runs the parser on a given
 * text. dumpAst picks the form by the node's class and goes down through dumpList, while
 * dumpLiteral prints the plain values at the leaves. A class that none of them knows comes out as
 * "?". dumpResults reads the shared parser's latest run, so call it after parseText and before
 * another parse.
 */
#include "tests/language/support.h"

#include "zuvalo/language/decl_ast.h"
#include "zuvalo/language/parser.h"
#include "zuvalo/language/value_ast.h"

namespace {

std::string dumpLiteral(const pf::Object* value) {
    if (auto* n = pf::as<pf::Number>(value)) {
        // A truth value is a pf::Number as well, so its kind is tested first; otherwise YES would
        // print as 1.
        if (n->kind() == pf::Number::Kind::Bool) return n->boolValue() ? "YES" : "NO";
        return pf::format("%g", n->doubleValue());
    }
    if (auto* s = pf::as<pf::String>(value)) return "'" + s->str() + "'";
    if (auto* v = pf::as<pf::Value>(value)) {
        if (v->holdsPoint()) return pf::format("(%g,%g)", v->pointValue().x, v->pointValue().y);
        if (v->holdsSize()) return pf::format("Size(%g,%g)", v->sizeValue().width, v->sizeValue().height);
        // What is neither a point nor a size is taken for a rectangle, so a further kind of value
        // needs its own test above.
        pf::Rect r = v->rectValue();
        return pf::format("Rect(%g,%g,%g,%g)", r.origin.x, r.origin.y, r.size.width, r.size.height);
    }
    return "?";
}

std::string dumpList(const pf::Array* nodes) {
    std::string out;
    for (const auto& n : *nodes) out += (out.empty() ? "" : " ") + dumpAst(static_cast<ZuAst*>(n.get()));
    return out;
}

}  // namespace

std::string dumpAst(const ZuAst* node) {
    // This branch takes aspects too, which are declarations as well; the second test only adds the
    // @. A missing body prints nothing and an empty one prints {}, so the two can be told apart.
    if (auto* d = pf::as<ZuObjectDeclAst>(node)) {
        std::string out = pf::as<ZuAspectAst>(node) ? "(@" : "(";
        out += d->declaredClassName()->str();
        if (d->objectName()) out += " " + d->objectName()->str();
        if (d->argument()) out += " :" + dumpAst(d->argument());
        if (d->bodyAsts()) out += " {" + dumpList(d->bodyAsts()) + "}";
        return out + ")";
    }
    if (auto* l = pf::as<ZuLiteralAst>(node)) return dumpLiteral(l->object());
    if (auto* r = pf::as<ZuLookupAst>(node)) return "<" + r->entityName()->str() + " " + r->objectName()->str() + ">";
    if (auto* c = pf::as<ZuColorAst>(node)) return "Color(" + c->colorName()->str() + ")";
    if (auto* a = pf::as<ZuAssignAst>(node)) return a->keyPath()->str() + "=" + dumpAst(a->assignedValue());
    if (auto* m = pf::as<ZuMessageSendAst>(node))
        return "[" + m->selector().name() + " " + dumpList(m->argumentAsts()) + "]";
    if (auto* d = pf::as<ZuDictAst>(node)) {
        std::string out;
        for (const auto& s : *d->slotAsts()) {
            auto* slot = static_cast<ZuDictSlotAst*>(s.get());
            out += (out.empty() ? "" : " ") + dumpAst(slot->key()) + "=" + dumpAst(slot->assignedValue());
        }
        return "Dict{" + out + "}";
    }
    if (auto* a = pf::as<ZuArrayAst>(node)) return "[" + dumpList(a->objects()) + "]";
    return "?";
}

std::string dumpResults() { return dumpList(ZuParser::parser()->parseResults()); }

// The text is written into the caller's folder, so its include lines can name files that were put
// there before.
std::string parseText(const TempFolder& folder, const std::string& text, const std::string& name) {
    std::string path = folder.write(name, text);
    try {
        ZuParser::parser()->parseFile(pf::str(path));
        return "";
    } catch (const pf::Failure& failure) {
        return failure.what();
    }
}

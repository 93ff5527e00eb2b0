#pragma once
// Syntax-tree nodes of the description language: the base, and the leaves (literals, references
// to named objects, colour names). Every node knows the file and line it was read from.

#include <string>

#include "platform/runtime/array.h"
#include "platform/runtime/dictionary.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/string.h"

class ZuInterpreter;
class ZuObjectDeclAst;
class ZuEntityDeclAst;

// A failure raised while a node was interpreted, its text led by that node's "file:line: ".
class ZuInterpretationFailure : public pf::Failure {
public:
    using pf::Failure::Failure;
};

class ZuAst : public pf::Object {
    PF_OBJECT(ZuAst, pf::Object)
public:
    ZuAst() = default;

    // A new node of class T stamped with the file the parse driver reads and the scanner's line.
    template <class T>
    static pf::Ref<T> ast() {
        auto node = pf::make<T>();
        node->stampFromParser();
        return node;
    }
    // Stands for a value that cannot be produced again (a declaration without a name); it
    // equals nothing but itself.
    static pf::Object* invalidPlaceholder();

    // Turns relative names into full ones and links declarations to their enclosing one.
    virtual void resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn);
    // The full form of a name that may begin with points.
    pf::Ref<pf::String> resolveNameAgainst(pf::String* name, const pf::MutableArray* nameStack) const;

    // Puts every value a declaration assigns, evaluated again, into the dictionary.
    virtual void addAssignedValuesToDictInterpreter(pf::MutableDictionary* dict, ZuInterpreter* interpreter);
    // One body field's share of addAssignedValuesToDictInterpreter; nothing for most fields.
    virtual void addAssignmentToDictInterpreter(pf::MutableDictionary* dict, ZuInterpreter* interpreter);
    // The node's value. A failure raised meanwhile leaves as a ZuInterpretationFailure whose text
    // begins with "file:line: " of the innermost node that was being interpreted.
    pf::Ref<pf::Object> interpret(ZuInterpreter* interpreter);
    // The value computed again without applying arguments, nesting or bodies.
    virtual pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter);
    // The nodes that name resolution and the template search visit, in file order.
    virtual pf::Ref<pf::Array> childNodes() const;
    // The declaration in this subtree of the object with that class key and name, or none.
    virtual ZuObjectDeclAst* templateForObjectOfClassNamed(const std::string& classKey, const std::string& name);

    int line() const { return line_; }
    pf::String* zuFilePath() const { return zuFilePath_; }

protected:
    static pf::Ref<pf::Array> emptyChildren();
    // What interpret computes, per node class.
    virtual pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter);

private:
    void stampFromParser();
    static void describe(pf::ClassBuilder<ZuAst>& c);

    pf::Ref<pf::String> zuFilePath_;
    int line_ = 0;
};

// Base of the nodes without children.
class ZuLeafAst : public ZuAst {
    PF_OBJECT(ZuLeafAst, ZuAst)
public:
    ZuLeafAst() = default;
    pf::Ref<pf::Array> childNodes() const override { return emptyChildren(); }
};

// A number, boolean, string or geometry value written in the file.
class ZuLiteralAst : public ZuLeafAst {
    PF_OBJECT(ZuLiteralAst, ZuLeafAst)
public:
    ZuLiteralAst() = default;
    static pf::Ref<ZuLiteralAst> literal(pf::Object* object);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::Object* object() const { return object_; }

private:
    static void describe(pf::ClassBuilder<ZuLiteralAst>& c);
    pf::Ref<pf::Object> object_;
};

// A reference to a named object: a class word and a name ("Item hall").
class ZuLookupAst : public ZuLeafAst {
    PF_OBJECT(ZuLookupAst, ZuLeafAst)
public:
    ZuLookupAst() = default;
    static pf::Ref<ZuLookupAst> entityNameObjectName(pf::String* entityName, pf::String* objectName);
    void resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) override;
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::String* entityName() const { return entityName_; }
    pf::String* objectName() const { return objectName_; }

private:
    static void describe(pf::ClassBuilder<ZuLookupAst>& c);
    pf::Ref<pf::String> entityName_;
    pf::Ref<pf::String> objectName_;
};

// A named colour ("Color red").
class ZuColorAst : public ZuLeafAst {
    PF_OBJECT(ZuColorAst, ZuLeafAst)
public:
    ZuColorAst() = default;
    static pf::Ref<ZuColorAst> colorNamed(pf::String* colorName);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::String* colorName() const { return colorName_; }

private:
    static void describe(pf::ClassBuilder<ZuColorAst>& c);
    pf::Ref<pf::String> colorName_;
};

#pragma once
// Declarations: entities ("Item hall: arg { ... }") and aspects ("@Sprite { ... }").

#include "zuvalo/language/ast.h"

class ZuObjectDeclAst : public ZuAst {
    PF_OBJECT(ZuObjectDeclAst, ZuAst)
public:
    ZuObjectDeclAst() = default;

    pf::Ref<pf::Array> childNodes() const override;
    void addAssignedValuesToDictInterpreter(pf::MutableDictionary* dict, ZuInterpreter* interpreter) override;
    // Creates or finds the declared object.
    virtual pf::Ref<pf::Object> createInstance(ZuInterpreter* interpreter);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    ZuObjectDeclAst* templateForObjectOfClassNamed(const std::string& classKey, const std::string& name) override;

    // The class word as written; for aspects with "Aspect" appended. (The accessor cannot be
    // called className: that is the class's own name.)
    pf::String* declaredClassName() const { return className_; }
    pf::String* objectName() const { return objectName_; }
    ZuAst* argument() const { return argument_; }
    pf::Array* bodyAsts() const { return bodyAsts_; }
    void setBodyAsts(pf::Array* body) { bodyAsts_ = body; }
    ZuEntityDeclAst* nestedIn() const { return nestedIn_; }

protected:
    pf::Ref<pf::String> className_;
    pf::Ref<pf::String> objectName_;
    pf::Ref<ZuAst> argument_;
    pf::Ref<pf::Array> bodyAsts_;
    pf::Weak<ZuEntityDeclAst> nestedIn_;  // the enclosing declaration owns this one

private:
    static void describe(pf::ClassBuilder<ZuObjectDeclAst>& c);
};

class ZuEntityDeclAst : public ZuObjectDeclAst {
    PF_OBJECT(ZuEntityDeclAst, ZuObjectDeclAst)
public:
    ZuEntityDeclAst() = default;
    // Name and argument may be none.
    static pf::Ref<ZuEntityDeclAst> entityNameObjectNameArgument(pf::String* entityName, pf::String* objectName,
                                                                 ZuAst* argument);
    void resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) override;
    pf::Ref<pf::Object> createInstance(ZuInterpreter* interpreter) override;
};

class ZuAspectAst : public ZuObjectDeclAst {
    PF_OBJECT(ZuAspectAst, ZuObjectDeclAst)
public:
    ZuAspectAst() = default;
    // The class word Sprite declares a "SpriteAspect". The argument may be none.
    static pf::Ref<ZuAspectAst> classNameArgument(pf::String* classWord, ZuAst* argument);
    // An aspect takes the full name of the innermost named entity around it.
    void resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) override;
    pf::Ref<pf::Object> createInstance(ZuInterpreter* interpreter) override;
};

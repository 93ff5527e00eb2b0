#pragma once
// Body fields and composite values: message sends, assignments, dictionaries and arrays.

#include "platform/runtime/selector.h"
#include "zuvalo/language/ast.h"

// One of the two evaluation modes, &ZuAst::interpret or &ZuAst::reinterpret.
using ZuEvaluation = pf::Ref<pf::Object> (ZuAst::*)(ZuInterpreter*);

// "keyword: value ...;" sent to the object whose body holds it.
class ZuMessageSendAst : public ZuAst {
    PF_OBJECT(ZuMessageSendAst, ZuAst)
public:
    ZuMessageSendAst() = default;
    pf::Ref<pf::Array> childNodes() const override { return argumentAsts_; }
    // Pairs of keyword string and value node, in order.
    static pf::Ref<ZuMessageSendAst> messageWithPairs(const pf::Array* pairs);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    // A message's result cannot be produced again without sending it: the placeholder.
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::Sel selector() const { return selector_; }
    pf::Array* argumentAsts() const { return argumentAsts_; }

private:
    static void describe(pf::ClassBuilder<ZuMessageSendAst>& c);
    pf::Sel selector_;
    pf::Ref<pf::Array> argumentAsts_;
};

// "keyPath = value": sets a property of the object whose body holds it.
class ZuAssignAst : public ZuAst {
    PF_OBJECT(ZuAssignAst, ZuAst)
public:
    ZuAssignAst() = default;
    static pf::Ref<ZuAssignAst> keyPathAssignedValue(pf::String* keyPath, ZuAst* assignedValue);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Array> childNodes() const override;
    // Visits the value without building the list of children.
    void resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) override;
    void addAssignmentToDictInterpreter(pf::MutableDictionary* dict, ZuInterpreter* interpreter) override;
    pf::String* keyPath() const { return keyPath_; }
    ZuAst* assignedValue() const { return assignedValue_; }

private:
    static void describe(pf::ClassBuilder<ZuAssignAst>& c);
    pf::Ref<pf::String> keyPath_;
    pf::Ref<ZuAst> assignedValue_;
};

// "Dict { key = value ... }"
class ZuDictAst : public ZuAst {
    PF_OBJECT(ZuDictAst, ZuAst)
public:
    ZuDictAst() = default;
    static pf::Ref<ZuDictAst> dictWithSlots(pf::Array* slotAsts);
    pf::Ref<pf::MutableDictionary> makeDictWithSelInterpreter(ZuEvaluation evaluation, ZuInterpreter* interpreter);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Array> childNodes() const override { return slotAsts_; }
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::Array* slotAsts() const { return slotAsts_; }

private:
    static void describe(pf::ClassBuilder<ZuDictAst>& c);
    pf::Ref<pf::Array> slotAsts_;
};

// One "key = value" of a dictionary; it writes into the dictionary on top of the stack.
class ZuDictSlotAst : public ZuAst {
    PF_OBJECT(ZuDictSlotAst, ZuAst)
public:
    ZuDictSlotAst() = default;
    static pf::Ref<ZuDictSlotAst> keyAssignedValue(ZuAst* key, ZuAst* assignedValue);
    void selectorInterpret(ZuEvaluation evaluation, ZuInterpreter* interpreter);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Array> childNodes() const override;
    void resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) override;
    ZuAst* key() const { return key_; }
    ZuAst* assignedValue() const { return assignedValue_; }

private:
    static void describe(pf::ClassBuilder<ZuDictSlotAst>& c);
    pf::Ref<ZuAst> key_;
    pf::Ref<ZuAst> assignedValue_;
};

// "[ value value ... ]"
class ZuArrayAst : public ZuAst {
    PF_OBJECT(ZuArrayAst, ZuAst)
public:
    ZuArrayAst() = default;
    static pf::Ref<ZuArrayAst> arrayWithObjects(pf::Array* elements);
    pf::Ref<pf::MutableArray> selectorInterpreter(ZuEvaluation evaluation, ZuInterpreter* interpreter);
    pf::Ref<pf::Object> interpretNode(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Object> reinterpret(ZuInterpreter* interpreter) override;
    pf::Ref<pf::Array> childNodes() const override { return objects_; }
    pf::Array* objects() const { return objects_; }

private:
    static void describe(pf::ClassBuilder<ZuArrayAst>& c);
    pf::Ref<pf::Array> objects_;
};

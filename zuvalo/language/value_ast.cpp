/*
 * Evaluates the fields and composite values in a declaration's body against the interpreter's
 * object stack. Message sends and assignments act on the object on top. A dictionary pushes itself
 * while its slots are evaluated, so that each slot finds it there, while an array simply collects
 * its elements in order. Dictionaries, slots and arrays share one routine for both evaluation
 * modes, passing the mode down as a member pointer; messages and assignments treat the two modes
 * differently.
 */
#include "zuvalo/language/value_ast.h"

#include <vector>

#include "gellwin/arrays.h"
#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/null.h"
#include "zuvalo/language/interpreter.h"

PF_DEFINE_CLASS(ZuMessageSendAst)
PF_DEFINE_CLASS(ZuAssignAst)
PF_DEFINE_CLASS(ZuDictAst)
PF_DEFINE_CLASS(ZuDictSlotAst)
PF_DEFINE_CLASS(ZuArrayAst)

namespace {

// A call through a pointer to a virtual member still picks the node's own override, so the pointer
// chooses the mode and the node its behaviour.
pf::Ref<pf::Object> evaluate(ZuAst* node, ZuEvaluation evaluation, ZuInterpreter* interpreter) {
    return (node->*evaluation)(interpreter);
}

}  // namespace

void ZuMessageSendAst::describe(pf::ClassBuilder<ZuMessageSendAst>& c) {
    c.field("selector", &ZuMessageSendAst::selector_).field("argumentAsts", &ZuMessageSendAst::argumentAsts_);
}

// Joins the keywords into one selector and keeps the values in the same order: pairs for x and y
// give "x:y:" with two arguments. Each pair must hold a string first and a value node second.
pf::Ref<ZuMessageSendAst> ZuMessageSendAst::messageWithPairs(const pf::Array* pairs) {
    auto node = ast<ZuMessageSendAst>();
    std::string selector;
    auto arguments = pf::MutableArray::make();
    for (const auto& pair : *pairs) {
        const auto& keywordAndValue = static_cast<const pf::Array&>(*pair);
        selector += static_cast<pf::String*>(gw::_0(keywordAndValue))->str() + ":";
        arguments->addObject(gw::_1(keywordAndValue));
    }
    node->selector_ = pf::sel(selector);
    node->argumentAsts_ = arguments;
    return node;
}

pf::Ref<pf::Object> ZuMessageSendAst::interpretNode(ZuInterpreter* interpreter) {
    pf::Object* target = interpreter->top();
    if (!target) return nullptr;  // at the top level of a file there is nobody to send to
    // Evaluating the arguments and sending the message run other code, so the target is kept alive
    // until the end.
    pf::Ref<pf::Object> keepTarget(target);
    std::vector<pf::Ref<pf::Object>> values;
    // These are bare pointers for the call; the references in `values` keep the arguments alive
    // until it returns.
    std::vector<pf::Object*> arguments;
    values.reserve(argumentAsts_->count());
    for (const auto& argument : *argumentAsts_) {
        values.push_back(static_cast<ZuAst*>(argument.get())->interpret(interpreter));
        arguments.push_back(values.back().get());
    }
    pf::Ref<pf::Object> result = pf::perform(target, selector_, pf::Args(arguments));
    // The result is passed on only when the method is known to answer an object; otherwise the
    // message counts as having no value.
    const pf::Method* method = pf::methodFor(target, selector_);
    return method && method->answersObject() ? result : nullptr;
}

pf::Ref<pf::Object> ZuMessageSendAst::reinterpret(ZuInterpreter*) { return invalidPlaceholder(); }

void ZuAssignAst::describe(pf::ClassBuilder<ZuAssignAst>& c) {
    c.field("keyPath", &ZuAssignAst::keyPath_).field("assignedValue", &ZuAssignAst::assignedValue_);
}

pf::Ref<ZuAssignAst> ZuAssignAst::keyPathAssignedValue(pf::String* keyPath, ZuAst* assignedValue) {
    auto node = ast<ZuAssignAst>();
    node->keyPath_ = keyPath;
    node->assignedValue_ = assignedValue;
    return node;
}

// The target is taken before the value is evaluated. Without a target the value is evaluated all
// the same, for its effects, and then dropped. The assignment itself yields nothing.
pf::Ref<pf::Object> ZuAssignAst::interpretNode(ZuInterpreter* interpreter) {
    pf::Ref<pf::Object> target = interpreter->top();
    pf::Ref<pf::Object> value = assignedValue_->interpret(interpreter);
    if (target) pf::setValueForKeyPath(target, value, keyPath_->str());
    return nullptr;
}

// An assignment has no value to give again; addAssignmentToDictInterpreter reinterprets its
// right-hand side instead.
pf::Ref<pf::Object> ZuAssignAst::reinterpret(ZuInterpreter*) { ZU_FAIL("Cannot reinterpret, not an expression"); }

pf::Ref<pf::Array> ZuAssignAst::childNodes() const { return pf::Array::of({assignedValue_}); }

void ZuAssignAst::resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) {
    assignedValue_->resolveNamesNestedIn(nameStack, nestedIn);
}

// Records the assignment in a dictionary instead of setting a property. The whole key path is one
// key, so "a.b" makes a single entry and no nested dictionary.
void ZuAssignAst::addAssignmentToDictInterpreter(pf::MutableDictionary* dict, ZuInterpreter* interpreter) {
    pf::Ref<pf::Object> value = assignedValue_->reinterpret(interpreter);
    // A missing value is stored as the null object, so the key still shows that the assignment was
    // there.
    dict->setObjectForKey(value ? value.get() : pf::Null::null(), keyPath_);
}

void ZuDictAst::describe(pf::ClassBuilder<ZuDictAst>& c) { c.field("slotAsts", &ZuDictAst::slotAsts_); }

pf::Ref<ZuDictAst> ZuDictAst::dictWithSlots(pf::Array* slotAsts) {
    auto node = ast<ZuDictAst>();
    node->slotAsts_ = slotAsts;
    return node;
}

// Each evaluation builds a new dictionary, so results of one node are not shared. The slots' own
// results are ignored because they write into the dictionary on top of the stack; the push must
// come before them and the pop after.
pf::Ref<pf::MutableDictionary> ZuDictAst::makeDictWithSelInterpreter(ZuEvaluation evaluation,
                                                                     ZuInterpreter* interpreter) {
    auto dict = pf::MutableDictionary::make();
    interpreter->pushObject(dict);
    for (const auto& slot : *slotAsts_) evaluate(static_cast<ZuAst*>(slot.get()), evaluation, interpreter);
    interpreter->popObject();
    return dict;
}

pf::Ref<pf::Object> ZuDictAst::interpretNode(ZuInterpreter* interpreter) {
    return makeDictWithSelInterpreter(&ZuAst::interpret, interpreter);
}

pf::Ref<pf::Object> ZuDictAst::reinterpret(ZuInterpreter* interpreter) {
    return makeDictWithSelInterpreter(&ZuAst::reinterpret, interpreter);
}

void ZuDictSlotAst::describe(pf::ClassBuilder<ZuDictSlotAst>& c) {
    c.field("key", &ZuDictSlotAst::key_).field("assignedValue", &ZuDictSlotAst::assignedValue_);
}

pf::Ref<ZuDictSlotAst> ZuDictSlotAst::keyAssignedValue(ZuAst* key, ZuAst* assignedValue) {
    auto node = ast<ZuDictSlotAst>();
    node->key_ = key;
    node->assignedValue_ = assignedValue;
    return node;
}

// Key and value are evaluated in the same mode, the key first.
void ZuDictSlotAst::selectorInterpret(ZuEvaluation evaluation, ZuInterpreter* interpreter) {
    pf::Ref<pf::Object> key = evaluate(key_, evaluation, interpreter);
    pf::Ref<pf::Object> value = evaluate(assignedValue_, evaluation, interpreter);
    // The top is read after both evaluations. A nested dictionary has pushed and popped itself by
    // then, so the outer one is on top again.
    auto* dict = pf::as<pf::MutableDictionary>(interpreter->top());
    ZU_ASSERT(dict, "A dictionary slot outside a dictionary: %@", interpreter->top());
    dict->setObjectForKey(value, key);
}

pf::Ref<pf::Object> ZuDictSlotAst::interpretNode(ZuInterpreter* interpreter) {
    selectorInterpret(&ZuAst::interpret, interpreter);
    return nullptr;
}

pf::Ref<pf::Object> ZuDictSlotAst::reinterpret(ZuInterpreter* interpreter) {
    selectorInterpret(&ZuAst::reinterpret, interpreter);
    return nullptr;
}

pf::Ref<pf::Array> ZuDictSlotAst::childNodes() const { return pf::Array::of({key_, assignedValue_}); }

// Keys are nodes too and may hold names, so both sides are visited, the key first as in
// evaluation. A slot is no entity of its own and passes nestedIn on unchanged.
void ZuDictSlotAst::resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) {
    key_->resolveNamesNestedIn(nameStack, nestedIn);
    assignedValue_->resolveNamesNestedIn(nameStack, nestedIn);
}

void ZuArrayAst::describe(pf::ClassBuilder<ZuArrayAst>& c) { c.field("objects", &ZuArrayAst::objects_); }

pf::Ref<ZuArrayAst> ZuArrayAst::arrayWithObjects(pf::Array* elements) {
    auto node = ast<ZuArrayAst>();
    node->objects_ = elements;
    return node;
}

// Makes a new array at each evaluation, with the elements in source order. Nothing is pushed, so a
// message among the elements goes to the object whose body holds the array.
pf::Ref<pf::MutableArray> ZuArrayAst::selectorInterpreter(ZuEvaluation evaluation, ZuInterpreter* interpreter) {
    auto array = pf::MutableArray::make();
    for (const auto& element : *objects_)
        array->addObject(evaluate(static_cast<ZuAst*>(element.get()), evaluation, interpreter));
    return array;
}

pf::Ref<pf::Object> ZuArrayAst::interpretNode(ZuInterpreter* interpreter) {
    return selectorInterpreter(&ZuAst::interpret, interpreter);
}

pf::Ref<pf::Object> ZuArrayAst::reinterpret(ZuInterpreter* interpreter) {
    return selectorInterpreter(&ZuAst::reinterpret, interpreter);
}

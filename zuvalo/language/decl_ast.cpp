/*
 * Creates the objects that declarations describe and finds them again later. Name resolution must
 * run first: it fills in full names, the links to enclosing entities and the names of aspects,
 * which creation and nesting read. Interpreting creates the object, hands it its argument and
 * container, then evaluates the body with the object on the interpreter's stack. Reinterpreting a
 * named declaration repeats creation alone, without argument, nesting or body.
 */
#include "zuvalo/language/decl_ast.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/kvc.h"
#include "platform/runtime/null.h"
#include "zuvalo/language/interpreter.h"

PF_DEFINE_CLASS(ZuObjectDeclAst)
PF_DEFINE_CLASS(ZuEntityDeclAst)
PF_DEFINE_CLASS(ZuAspectAst)

namespace {

// An init operation's answer, or the object itself when it answers none.
pf::Ref<pf::Object> initialised(pf::Ref<pf::Object> object, const char* selector, pf::Object* argument) {
    pf::Ref<pf::Object> answer = pf::perform(object, selector, {argument});
    return answer ? answer : object;
}

}  // namespace

void ZuObjectDeclAst::describe(pf::ClassBuilder<ZuObjectDeclAst>& c) {
    c.field("className", &ZuObjectDeclAst::className_)
        .field("objectName", &ZuObjectDeclAst::objectName_)
        .field("argument", &ZuObjectDeclAst::argument_)
        .field("bodyAsts", &ZuObjectDeclAst::bodyAsts_)
        .field("nestedIn", &ZuObjectDeclAst::nestedIn_)
        .op("createInstance:", &ZuObjectDeclAst::createInstance);
}

pf::Ref<pf::Array> ZuObjectDeclAst::childNodes() const { return bodyAsts_ ? bodyAsts_ : emptyChildren(); }

void ZuObjectDeclAst::addAssignedValuesToDictInterpreter(pf::MutableDictionary* dict, ZuInterpreter* interpreter) {
    if (ZuEntityDeclAst* enclosing = nestedIn()) {
        // Reinterpreting the container keeps its body from being evaluated a second time. An
        // unnamed container yields the invalid placeholder, and one that cannot be produced is
        // recorded as the null object.
        pf::Ref<pf::Object> container = enclosing->reinterpret(interpreter);
        dict->setObjectForKey(container ? container.get() : pf::Null::null(), "nestedIn");
    }
    pf::Ref<pf::Array> body = childNodes();
    for (const auto& field : *body) static_cast<ZuAst*>(field.get())->addAssignmentToDictInterpreter(dict, interpreter);
}

pf::Ref<pf::Object> ZuObjectDeclAst::createInstance(ZuInterpreter*) { ZU_ABSTRACT(); }

pf::Ref<pf::Object> ZuObjectDeclAst::interpretNode(ZuInterpreter* interpreter) {
    pf::Ref<pf::Object> object = createInstance(interpreter);
    if (!object) return nullptr;
    if (pf::respondsToSelector(object, pf::sel("setZuFilePath:")))
        pf::perform(object, "setZuFilePath:", {zuFilePath()});
    if (argument_) {
        pf::Ref<pf::Object> value = argument_->interpret(interpreter);
        pf::perform(object, "setParserArgument:", {value});
    }
    if (ZuEntityDeclAst* enclosing = nestedIn(); enclosing && pf::respondsToSelector(object, pf::sel("setNestedIn:"))) {
        pf::Ref<pf::Object> container = enclosing->reinterpret(interpreter);
        pf::perform(object, "setNestedIn:", {container});
    }
    // Creation and the argument come before this push, so they still see the enclosing object on
    // top. From here the body's factories find this object there, until the pop uncovers the
    // enclosing one for the next sibling.
    interpreter->pushObject(object);
    pf::Ref<pf::Array> body = childNodes();
    for (const auto& field : *body) static_cast<ZuAst*>(field.get())->interpret(interpreter);
    interpreter->popObject();
    return object;
}

pf::Ref<pf::Object> ZuObjectDeclAst::reinterpret(ZuInterpreter* interpreter) {
    if (!objectName_) return invalidPlaceholder();
    return createInstance(interpreter);
}

ZuObjectDeclAst* ZuObjectDeclAst::templateForObjectOfClassNamed(const std::string& classKey, const std::string& name) {
    // Both parts must match exactly: an aspect's class key carries its suffix, as in SpriteAspect,
    // and after resolution the name is the full one.
    if (objectName_ && className_->str() == classKey && objectName_->str() == name) return this;
    return ZuAst::templateForObjectOfClassNamed(classKey, name);
}

pf::Ref<ZuEntityDeclAst> ZuEntityDeclAst::entityNameObjectNameArgument(pf::String* entityName, pf::String* objectName,
                                                                       ZuAst* argument) {
    auto node = ast<ZuEntityDeclAst>();
    node->className_ = entityName;
    node->objectName_ = objectName;
    node->argument_ = argument;
    return node;
}

// Resolves its own name against the outer names before pushing it, so the body sees this name as
// its innermost scope. An unnamed entity neither pushes nor pops: its children resolve against the
// nearest named entity but still link to this one as their container.
void ZuEntityDeclAst::resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) {
    objectName_ = resolveNameAgainst(objectName_, nameStack);
    if (objectName_) nameStack->addObject(objectName_);
    nestedIn_ = nestedIn;
    pf::Ref<pf::Array> body = childNodes();
    for (const auto& field : *body) static_cast<ZuAst*>(field.get())->resolveNamesNestedIn(nameStack, this);
    if (objectName_) nameStack->removeLastObject();
}

pf::Ref<pf::Object> ZuEntityDeclAst::createInstance(ZuInterpreter* interpreter) {
    pf::Object* delegate = interpreter->delegate();
    if (objectName_) {
        // A declaration "Item hall" gives createItemWithName:interpreter:. The delegate's factory
        // is tried first because it may answer an object already registered, while the class route
        // below allocates a new one each time.
        pf::Sel factory = pf::sel(pf::format("create%@WithName:interpreter:", className_));
        if (pf::respondsToSelector(delegate, factory))
            return pf::perform(delegate, factory, {objectName_, interpreter});
        pf::Class* cls = interpreter->classObjectForClassNameAt(className_, this);
        if (!cls) return nullptr;
        return initialised(cls->alloc(), "initWithName:", objectName_);
    }
    // The factory receives the live stack, not a copy. This object is not pushed yet, so the last
    // element is the enclosing object.
    pf::Sel factory = pf::sel(pf::format("create%@WithStack:", className_));
    if (pf::respondsToSelector(delegate, factory)) return pf::perform(delegate, factory, {interpreter->stack()});
    pf::Class* cls = interpreter->classObjectForClassNameAt(className_, this);
    if (!cls) return nullptr;
    return initialised(cls->alloc(), "initWithStack:", interpreter->stack());
}

pf::Ref<ZuAspectAst> ZuAspectAst::classNameArgument(pf::String* classWord, ZuAst* argument) {
    auto node = ast<ZuAspectAst>();
    node->className_ = pf::str(classWord->str() + "Aspect");
    node->argument_ = argument;
    return node;
}

void ZuAspectAst::resolveNamesNestedIn(pf::MutableArray* nameStack, ZuEntityDeclAst* nestedIn) {
    // Nothing is pushed, and body nodes link to the surrounding entity instead of the aspect, so
    // names inside an aspect resolve as if written directly in that entity.
    objectName_ = static_cast<pf::String*>(nameStack->lastObject());
    nestedIn_ = nestedIn;
    pf::Ref<pf::Array> body = childNodes();
    for (const auto& field : *body) static_cast<ZuAst*>(field.get())->resolveNamesNestedIn(nameStack, nestedIn);
}

pf::Ref<pf::Object> ZuAspectAst::createInstance(ZuInterpreter* interpreter) {
    return pf::perform(interpreter->delegate(), "createAspectWithClass:name:", {className_, objectName_});
}

/*
 * Holds the two things evaluation shares between nodes: the delegate that supplies classes and
 * objects, and the stack of objects whose bodies are open. Pushes and pops must pair up, or later
 * declarations would attach to the wrong parent.
 */
#include "zuvalo/language/interpreter.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"

PF_DEFINE_CLASS(ZuInterpreter)

void ZuInterpreter::describe(pf::ClassBuilder<ZuInterpreter>& c) {
    c.field("delegate", &ZuInterpreter::delegate_)
        .field("objectStack", &ZuInterpreter::objectStack_)
        .op("initWithDelegate:", &ZuInterpreter::initWithDelegate)
        .op("stack", &ZuInterpreter::stack)
        .op("top", &ZuInterpreter::top)
        .op("pushObject:", &ZuInterpreter::pushObject)
        .op("popObject", &ZuInterpreter::popObject);
}

pf::Ref<ZuInterpreter> ZuInterpreter::withDelegate(pf::Object* delegate) {
    auto interpreter = pf::make<ZuInterpreter>();
    interpreter->initWithDelegate(delegate);
    return interpreter;
}

ZuInterpreter* ZuInterpreter::initWithDelegate(pf::Object* delegate) {
    delegate_ = delegate;
    // Until this runs there is no stack, and top, pushObject and popObject would dereference none.
    objectStack_ = pf::MutableArray::make();
    return this;
}

pf::Class* ZuInterpreter::classObjectForClassNameAt(pf::String* classWord, const ZuAst*) {
    pf::Ref<pf::Object> cls = pf::perform(delegate_, "classObjectForClassName:", {classWord});
    return pf::as<pf::Class>(cls.get());
}

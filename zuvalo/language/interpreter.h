#pragma once
// Turns resolved syntax trees into world objects. Nodes evaluate themselves against an
// interpreter: its object stack holds the objects whose bodies are being evaluated, and its
// delegate (the game) supplies classes and named objects.
//
// The delegate answers, by operation name:
//   classObjectForClassName:                  class word -> class object, or none
//   lookupInstanceOfClass:name:interpreter:   class word, name, interpreter -> the named object
//   createAspectWithClass:name:               aspect class name, object name -> the aspect
//   colorByName:                              colour name -> colour
// and, when it has them, "create<Word>WithName:interpreter:" and "create<Word>WithStack:" for
// the class words it creates itself.

#include "platform/runtime/array.h"
#include "platform/runtime/class.h"
#include "platform/runtime/string.h"

class ZuAst;

class ZuInterpreter : public pf::Object {
    PF_OBJECT(ZuInterpreter, pf::Object)
public:
    ZuInterpreter() = default;
    static pf::Ref<ZuInterpreter> withDelegate(pf::Object* delegate);
    ZuInterpreter* initWithDelegate(pf::Object* delegate);

    pf::Object* delegate() const { return delegate_; }
    // The object stack itself; its last element is the top.
    pf::MutableArray* stack() const { return objectStack_; }
    pf::Object* top() const { return objectStack_->lastObject(); }
    void pushObject(pf::Object* object) { objectStack_->addObject(object); }
    void popObject() { objectStack_->removeLastObject(); }

    // The delegate's class for a class word, or none.
    pf::Class* classObjectForClassNameAt(pf::String* classWord, const ZuAst* node);

private:
    static void describe(pf::ClassBuilder<ZuInterpreter>& c);
    pf::Ref<pf::Object> delegate_;
    pf::Ref<pf::MutableArray> objectStack_;
};

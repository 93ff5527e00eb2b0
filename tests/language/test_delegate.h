#pragma once
// A small interpreter delegate and a configurable test class, standing in for the game and its
// engine classes.

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

class ZuInterpreter;

class TestThing : public pf::Object {
    PF_OBJECT(TestThing, pf::Object)
public:
    TestThing() = default;
    TestThing* initWithName(pf::String* name);
    void initWithStack(pf::MutableArray* stack);
    void setParserArgument(pf::Object* argument) { argument_ = argument; }
    void setNestedIn(pf::Object* container) { nestedIn_ = container; }
    void setZuFilePath(pf::String* path) { zuFilePath_ = path; }
    void add(pf::Object* o) { added_->addObject(o); }
    double scaleBy(double factor, bool twice) {
        lastFactor_ = factor;
        lastTwice_ = twice;
        ++scaleCalls_;
        return number_ * factor * (twice ? 2 : 1);
    }
    pf::Object* echo(pf::Object* o) { return o; }

    pf::Ref<pf::String> name_;
    pf::Ref<pf::Object> value_;
    pf::Ref<TestThing> other_;
    double number_ = 0;
    int count_ = 0;
    float weight_ = 0;
    bool flag_ = false;
    pf::Point point_;
    pf::Ref<pf::Object> argument_;
    pf::Weak<pf::Object> nestedIn_;  // back links, as in the engine
    pf::Ref<pf::String> zuFilePath_;
    pf::Ref<pf::MutableArray> added_ = pf::MutableArray::make();
    // What initWithStack: saw: the number of objects on the stack and its top.
    std::size_t stackDepth_ = 0;
    double lastFactor_ = 0;
    bool lastTwice_ = true;
    int scaleCalls_ = 0;
    pf::Weak<pf::Object> stackTop_;

private:
    static void describe(pf::ClassBuilder<TestThing>& c);
};

// Named TestThings are found by name or made; classes come from the installed registry.
class TestDelegate : public pf::Object {
    PF_OBJECT(TestDelegate, pf::Object)
public:
    TestDelegate() = default;
    pf::Class* classObjectForClassName(pf::String* word);
    pf::Object* thingNamed(pf::String* name);
    pf::Ref<pf::Object> lookupInstanceOfClassNameInterpreter(pf::String* word, pf::String* name, ZuInterpreter*);
    pf::Ref<pf::Object> createAspectWithClassName(pf::String* className, pf::String* name);
    pf::Ref<pf::Object> colorByName(pf::String* name) { return pf::Color::named(name->str()); }

    pf::Ref<pf::MutableDictionary> things_ = pf::MutableDictionary::make();
    std::vector<std::string> aspectRequests_;

private:
    static void describe(pf::ClassBuilder<TestDelegate>& c);
};

// Installs a registry with TestThing (and the runtime's classes) while it lives.
class TestRegistry {
public:
    TestRegistry();
    ~TestRegistry();
    pf::ClassRegistry registry;
};

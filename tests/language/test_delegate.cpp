/*
 * Gives the interpreter something to work on: a test object whose fields and methods are reachable
 * by name, and a delegate that finds or makes such objects. The describe functions tie the names
 * used in texts to C++ members. Class words are looked up in the current registry, so a
 * TestRegistry has to be alive before the delegate is asked for a class.
 */
#include "tests/language/test_delegate.h"

#include "platform/runtime/builder.h"
#include "zuvalo/language/interpreter.h"

PF_DEFINE_CLASS(TestThing)
PF_DEFINE_CLASS(TestDelegate)

TestThing* TestThing::initWithName(pf::String* name) {
    name_ = name;
    return this;
}

// Keeps only the depth and a weak link to the top, so it shows what the stack held at this moment
// without keeping that object alive.
void TestThing::initWithStack(pf::MutableArray* stack) {
    stackDepth_ = stack->count();
    stackTop_ = stack->lastObject();
}

// A selector has one colon for each argument of its method: "scale:by:" takes two. Renaming a
// string here breaks the texts that use it, which the compiler cannot notice.
void TestThing::describe(pf::ClassBuilder<TestThing>& c) {
    c.field("name", &TestThing::name_)
        .field("value", &TestThing::value_)
        .field("other", &TestThing::other_)
        .field("number", &TestThing::number_)
        .field("count", &TestThing::count_)
        .field("weight", &TestThing::weight_)
        .field("flag", &TestThing::flag_)
        .field("point", &TestThing::point_)
        .op("initWithName:", &TestThing::initWithName)
        .op("initWithStack:", &TestThing::initWithStack)
        .op("setParserArgument:", &TestThing::setParserArgument)
        .op("setNestedIn:", &TestThing::setNestedIn)
        .op("setZuFilePath:", &TestThing::setZuFilePath)
        .op("add:", &TestThing::add)
        .op("scale:by:", &TestThing::scaleBy)
        .op("echo:", &TestThing::echo);
}

pf::Class* TestDelegate::classObjectForClassName(pf::String* word) {
    pf::ClassRegistry& classes = pf::ClassRegistry::current();
    pf::Class* cls = classes.classNamed(word->str());
    // The second try lets a text say Thing and get TestThing.
    if (!cls) cls = classes.classNamed("Test" + word->str());
    ZU_ASSERT(cls, "No class found %@", word);
    return cls;
}

// The same name answers the same object, so tests can compare identity. The new object has to be
// stored before the return, since things_ is what holds it once the local reference is gone.
pf::Object* TestDelegate::thingNamed(pf::String* name) {
    if (pf::Object* found = things_->objectForKey(name)) return found;
    auto thing = pf::make<TestThing>();
    thing->initWithName(name);
    things_->setObjectForKey(thing, name);
    return thing;
}

// Ignores the class word: two references with different classes but one name answer the same
// object.
pf::Ref<pf::Object> TestDelegate::lookupInstanceOfClassNameInterpreter(pf::String*, pf::String* name, ZuInterpreter*) {
    return thingNamed(name);
}

// Makes a new object even for a known name, and records the request, such as "SpriteAspect hall";
// a null name is recorded as "(none)".
pf::Ref<pf::Object> TestDelegate::createAspectWithClassName(pf::String* className, pf::String* name) {
    aspectRequests_.push_back(className->str() + " " + (name ? name->str() : "(none)"));
    auto aspect = pf::make<TestThing>();
    aspect->initWithName(name);
    return aspect;
}

void TestDelegate::describe(pf::ClassBuilder<TestDelegate>& c) {
    c.op("classObjectForClassName:", &TestDelegate::classObjectForClassName)
        .op("lookupInstanceOfClass:name:interpreter:", &TestDelegate::lookupInstanceOfClassNameInterpreter)
        .op("createAspectWithClass:name:", &TestDelegate::createAspectWithClassName)
        .op("colorByName:", &TestDelegate::colorByName)
        .fn("createThingWithName:interpreter:",
            [](TestDelegate& d, pf::String* name, ZuInterpreter*) { return d.thingNamed(name); });
}

TestRegistry::TestRegistry() {
    pf::registerClasses(registry);
    registry.add(TestThing::staticClass());
    pf::ClassRegistry::install(&registry);
}

// Leaves no registry installed instead of restoring an earlier one, so two of these must not be
// nested.
TestRegistry::~TestRegistry() { pf::ClassRegistry::install(nullptr); }

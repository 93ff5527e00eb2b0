/*
 * Implements the simple truth values, a flag that is its own answer and a counter that is true at
 * zero, on a base that leaves isTrue to its subclasses. Parser arguments arrive as number objects
 * and go through the FromNSNumber setters, which accept null as well.
 */
#include "zuvalo/conditions/condition.h"

#include "platform/runtime/builder.h"
#include "zuvalo/conditions/puzzle.h"

PF_DEFINE_CLASS(ZuCondition)
PF_DEFINE_CLASS(ZuFlag)
PF_DEFINE_CLASS(ZuCounter)

bool ZuCondition::isTrue() const { ZU_ABSTRACT(); }

void ZuCondition::addSubcondition(ZuCondition*) { ZU_ABSTRACT(); }

void ZuCondition::describe(pf::ClassBuilder<ZuCondition>& c) {
    // Pointers to virtual members still reach the overrides, so ZuFlag and ZuCounter don't list
    // isTrue again.
    c.op("isActive", &ZuCondition::isActive).op("isTrue", &ZuCondition::isTrue).op("addSubcondition:",
                                                                                    &ZuCondition::addSubcondition);
}

void ZuFlag::setFlagFromNSNumber(pf::Number* number) { flag_ = number && number->boolValue(); }

void ZuFlag::describe(pf::ClassBuilder<ZuFlag>& c) {
    c.field("flag", &ZuFlag::flag_)
        .op("flag", &ZuFlag::flag)
        .op("setFlag:", &ZuFlag::setFlag)
        .op("setFlagFromNSNumber:", &ZuFlag::setFlagFromNSNumber)
        .op("setParserArgument:", &ZuFlag::setParserArgument);
}

void ZuCounter::init() {
    ZuCondition::init();
    // Starting at 1 keeps a new counter false until it is decremented: 1 goes to 0 and is true, a
    // further decrement leaves 0, and an increment makes it 1 and false again.
    count_ = 1;
}

void ZuCounter::decrement() {
    // A negative count given to setCount is left as it is: -2 stays -2 and isn't true.
    if (count_ > 0) --count_;
}

// Null counts as 0, which makes the counter true at once, whereas a null number makes a ZuFlag
// false.
void ZuCounter::setCountFromNSNumber(pf::Number* number) { count_ = number ? number->intValue() : 0; }

void ZuCounter::describe(pf::ClassBuilder<ZuCounter>& c) {
    c.field("count", &ZuCounter::count_)
        .op("increment", &ZuCounter::increment)
        .op("decrement", &ZuCounter::decrement)
        .op("count", &ZuCounter::count)
        .op("setCount:", &ZuCounter::setCount)
        .op("setCountFromNSNumber:", &ZuCounter::setCountFromNSNumber)
        .op("setParserArgument:", &ZuCounter::setParserArgument);
}

void zuRegisterConditionClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls : {&ZuCondition::staticClass(), &ZuFlag::staticClass(), &ZuCounter::staticClass(),
                           &ZuPuzzle::staticClass(), &ZuPuzzleLeaf::staticClass(), &ZuPuzzleComposite::staticClass(),
                           &ZuPuzzleAny::staticClass(), &ZuPuzzleAll::staticClass(), &ZuPuzzleSeq::staticClass()})
        registry.add(*cls);
}

#pragma once
// Containment as the containment aspects keep it, for tests below the aspects: an item's contained
// aspect points at the container aspect of the item that holds it. Neither link is saved; the list
// is rebuilt by nesting the items again.

#include "zuvalo/world/aspect.h"
#include "zuvalo/world/item.h"

class TestContainerAspect : public ZuAspect {
    PF_OBJECT(TestContainerAspect, ZuAspect)
public:
    TestContainerAspect() = default;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    void addContainedItem(ZuItem* item);
    void removeContainedItem(ZuAspect* contained);
    // The items in the order they were nested in it.
    pf::Ref<pf::MutableArray> items = pf::MutableArray::make();

private:
    static void describe(pf::ClassBuilder<TestContainerAspect>& c);
};

class TestContainedAspect final : public ZuAspect {
    PF_OBJECT(TestContainedAspect, ZuAspect)
public:
    TestContainedAspect() = default;
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);
    void removeFromContainer();
    pf::Weak<TestContainerAspect> container;

private:
    static void describe(pf::ClassBuilder<TestContainedAspect>& c);
};

// Registers both aspects and gives ZuItem "contained", "Contained" and "container" through them.
void addTestContainment(pf::ClassRegistry& registry);

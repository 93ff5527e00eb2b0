/*
 * Links items both ways: a container aspect lists the items it holds, and the contained aspect of
 * each points back at it. addContainedItem() sets both sides. Leaving starts at
 * removeFromContainer(), which has the container drop the item and then clears the link. The link
 * back is weak, so the two sides do not keep each other alive.
 */
#include "tests/support/test_containment.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(TestContainerAspect)
PF_DEFINE_CLASS(TestContainedAspect)

void TestContainerAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    // The base adjusts the list first; then the key of this class's own field is taken out.
    keys->removeObject(pf::str("items"));
}

void TestContainerAspect::addContainedItem(ZuItem* item) {
    auto* contained = static_cast<TestContainedAspect*>(item->addOrCreateAspectOfClass(TestContainedAspect::staticClass()));
    // An item must leave its container before it is added again, even to the same one. The check
    // stands before both sides are changed.
    ZU_ASSERT(!contained->container, "Already contained");
    contained->container = this;
    items->addObject(item);
}

// Changes only the list; the item's own link stays set until removeFromContainer() clears it.
void TestContainerAspect::removeContainedItem(ZuAspect* contained) { items->removeObjectIdenticalTo(contained->item()); }

void TestContainerAspect::describe(pf::ClassBuilder<TestContainerAspect>& c) {
    c.field("items", &TestContainerAspect::items)
        .classOp("adjustEncodeKeyList:", &TestContainerAspect::adjustEncodeKeyList)
        .op("addContainedItem:", &TestContainerAspect::addContainedItem)
        .op("removeContainedItem:", &TestContainerAspect::removeContainedItem);
}

void TestContainedAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("container"));
}

void TestContainedAspect::removeFromContainer() {
    // An item that is in no container has a null link, and then there is no list to change.
    if (TestContainerAspect* from = container.get()) from->removeContainedItem(this);
    container = nullptr;
}

void TestContainedAspect::describe(pf::ClassBuilder<TestContainedAspect>& c) {
    c.field("container", &TestContainedAspect::container)
        .classOp("adjustEncodeKeyList:", &TestContainedAspect::adjustEncodeKeyList)
        .op("removeFromContainer", &TestContainedAspect::removeFromContainer);
}

void addTestContainment(pf::ClassRegistry& registry) {
    registry.add(TestContainerAspect::staticClass());
    registry.add(TestContainedAspect::staticClass());
    // "contained" and "container" only look an aspect up, while "Contained" creates it when the
    // item has none.
    pf::extend<ZuItem>()
        .fn("contained", [](const ZuItem& i) { return i.aspect<TestContainedAspect>(); })
        .fn("Contained",
            [](ZuItem& i) {
                return static_cast<TestContainedAspect*>(i.addOrCreateAspectOfClass(TestContainedAspect::staticClass()));
            })
        .fn("container", [](const ZuItem& i) { return i.aspect<TestContainerAspect>(); });
}

/*
 * Keeps containment as a two-way link: the container lists its items, and the contained aspect of
 * an item points back to the container. addContainedItem() sets both sides, and
 * removeFromContainer() clears both, using removeContainedItem() for the list. Both fields are
 * taken out of the encoded keys, so a decoded container starts with an empty list.
 */
#include "zuvalo/aspects/containment.h"

#include "platform/runtime/builder.h"
#include "zuvalo/aspects/inventory_aspect.h"

PF_DEFINE_CLASS(ZuContainedAspect)
PF_DEFINE_CLASS(ZuContainerAspect)

namespace {

// The item whose container holds the item, or none.
ZuItem* holderOf(const ZuItem& item) {
    // Goes one level up; addContainedItem() repeats it to walk the whole chain of holders.
    ZuContainerAspect* container = zuContainerOf(item);
    return container ? container->item() : nullptr;
}

}  // namespace

ZuContainedAspect* zuContained(const ZuItem& item) { return item.aspect<ZuContainedAspect>(); }

ZuContainedAspect* zuMakeContained(ZuItem& item) {
    return static_cast<ZuContainedAspect*>(item.addOrCreateAspectOfClass(ZuContainedAspect::staticClass()));
}

ZuContainerAspect* zuContainer(const ZuItem& item) { return item.aspect<ZuContainerAspect>(); }

ZuContainerAspect* zuContainerOf(const ZuItem& item) {
    ZuContainedAspect* contained = zuContained(item);
    // Null both for an item without a contained aspect and for one whose aspect has no container
    // at the moment.
    return contained ? contained->container() : nullptr;
}

void ZuContainedAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("container"));
}

void ZuContainedAspect::removeFromContainer() {
    // The container's list may hold the last reference to the item, and the item to this aspect.
    pf::Ref<ZuContainedAspect> keep(this);
    pf::Ref<ZuItem> keepItem(item());
    // The list entry goes first, while the back link still tells which container to ask. Without a
    // container only the dirty mark is set.
    if (ZuContainerAspect* from = container()) from->removeContainedItem(this);
    container_ = nullptr;
    setDirty();
}

ZuContainerAspect* ZuContainedAspect::container() const { return container_.get(); }
// Sets the back link alone. Use addContainedItem() to put an item into a container, or its list
// will lack the item.
void ZuContainedAspect::setContainer(ZuContainerAspect* container) { container_ = container; }

void ZuContainedAspect::describe(pf::ClassBuilder<ZuContainedAspect>& c) {
    c.field("container", &ZuContainedAspect::container_)
        .classOp("adjustEncodeKeyList:", &ZuContainedAspect::adjustEncodeKeyList)
        .op("removeFromContainer", &ZuContainedAspect::removeFromContainer)
        .op("container", &ZuContainedAspect::container)
        .op("setContainer:", &ZuContainedAspect::setContainer);
}

void ZuContainerAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("mutableContainedItems"));
}

void ZuContainerAspect::sharedInit() { mutableContainedItems_ = pf::MutableArray::make(); }

void ZuContainerAspect::initWithCoder(pf::Coder& coder) {
    ZuAspect::initWithCoder(coder);
    // Runs after the base class has decoded, and supplies the list that the saved data does not
    // contain.
    sharedInit();
}

pf::String* ZuContainerAspect::soundKey() const { ZU_ABSTRACT(); }
ZuItem* ZuContainerAspect::soundItem() const { ZU_ABSTRACT(); }

pf::Ref<pf::Array> ZuContainerAspect::containedItems() const {
    // Hands out the live list, not a copy, so later additions and removals show through it.
    // Without a list the caller gets an empty array instead of null.
    if (mutableContainedItems_) return pf::Ref<pf::Array>(mutableContainedItems_.get());
    return pf::make<pf::Array>();
}

// The walk starts at this container's own item. If a bag lies in a chest, adding the chest to the
// bag meets the bag, then the chest, and the assertion fails.
void ZuContainerAspect::addContainedItem(ZuItem* item) {
    ZU_ASSERT(item, "%@: cannot contain no item", this);
    // A loop in the tree would make every walk up it endless.
    for (ZuItem* holder = this->item(); holder; holder = holderOf(*holder))
        ZU_ASSERT(holder != item, "%@ cannot be contained in itself", item);
    ZuContainedAspect* contained = zuMakeContained(*item);
    // An item has to leave its old container first. This holds for the same container too, so an
    // item is not listed twice.
    ZU_ASSERT(!contained->container(), "Already contained");
    if (!mutableContainedItems_) sharedInit();
    contained->setContainer(this);
    mutableContainedItems_->addObject(item);
    contained->setDirty();
    setDirty();
}

// Clears only the list side; the back link is left to removeFromContainer(). An aspect without an
// item changes no entry, but the container is still marked dirty.
void ZuContainerAspect::removeContainedItem(ZuContainedAspect* contained) {
    ZuItem* held = contained ? contained->item() : nullptr;
    if (held && mutableContainedItems_) mutableContainedItems_->removeObjectIdenticalTo(held);
    setDirty();
}

ZuInventoryAspect* ZuContainerAspect::asInventory() {
    // The cast below does no check of its own, so the class is tested first.
    ZU_ASSERT(isMemberOf(ZuInventoryAspect::staticClass()), "Not an inventory");
    return static_cast<ZuInventoryAspect*>(this);
}

void ZuContainerAspect::describe(pf::ClassBuilder<ZuContainerAspect>& c) {
    // adjustEncodeKeyList() removes this field by the same name, so rename both together.
    c.field("mutableContainedItems", &ZuContainerAspect::mutableContainedItems_)
        .classOp("adjustEncodeKeyList:", &ZuContainerAspect::adjustEncodeKeyList)
        .op("soundKey", &ZuContainerAspect::soundKey)
        .op("soundItem", &ZuContainerAspect::soundItem)
        .op("containedItems", &ZuContainerAspect::containedItems)
        .op("addContainedItem:", &ZuContainerAspect::addContainedItem)
        .op("removeContainedItem:", &ZuContainerAspect::removeContainedItem)
        .op("asInventory", &ZuContainerAspect::asInventory);
}

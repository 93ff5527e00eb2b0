#pragma once
// The containment tree: a container aspect lists the items it holds, in order; each held item's
// contained aspect points back at that container aspect. Every walk up the tree goes item ->
// contained aspect -> container aspect -> its item.

#include "zuvalo/world/aspect.h"
#include "zuvalo/world/item.h"

class ZuContainerAspect;
class ZuInventoryAspect;

class ZuContainedAspect final : public ZuAspect {
    PF_OBJECT(ZuContainedAspect, ZuAspect)
public:
    ZuContainedAspect() = default;

    // The link is saved through the item's "nestedIn", never here.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // Takes the item out of its container, if any, and marks the aspect changed.
    void removeFromContainer();

    ZuContainerAspect* container() const;
    // A plain link: neither retains nor marks a change.
    void setContainer(ZuContainerAspect* container);

private:
    pf::Weak<ZuContainerAspect> container_;
    static void describe(pf::ClassBuilder<ZuContainedAspect>& c);
};

// Abstract: the room and the inventory are its kinds.
class ZuContainerAspect : public ZuAspect {
    PF_OBJECT(ZuContainerAspect, ZuAspect)
public:
    ZuContainerAspect() = default;

    // The list is rebuilt from the items' "nestedIn" after loading.
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // A new empty list, in place of the base's change stamp.
    void sharedInit() override;
    void initWithCoder(pf::Coder& coder) override;

    // The key of the container in the sound table, and the item its sounds are posted with.
    virtual pf::String* soundKey() const;
    virtual ZuItem* soundItem() const;
    // The list itself (not a copy), in order; an empty list when there is none.
    virtual pf::Ref<pf::Array> containedItems() const;
    // Lists the item last. An item that is already in a container is a broken contract.
    virtual void addContainedItem(ZuItem* item);
    // Unlists the contained aspect's item; the aspect's link is its caller's to clear.
    virtual void removeContainedItem(ZuContainedAspect* contained);

    // The receiver when it is exactly an inventory; anything else is a broken contract.
    ZuInventoryAspect* asInventory();

    pf::MutableArray* mutableContainedItems() const { return mutableContainedItems_.get(); }

private:
    pf::Ref<pf::MutableArray> mutableContainedItems_;
    static void describe(pf::ClassBuilder<ZuContainerAspect>& c);
};

// The item's contained aspect, or none.
ZuContainedAspect* zuContained(const ZuItem& item);
// The item's contained aspect, made on first use.
ZuContainedAspect* zuMakeContained(ZuItem& item);
// The item's container aspect, or none.
ZuContainerAspect* zuContainer(const ZuItem& item);
// The container aspect that holds the item, or none.
ZuContainerAspect* zuContainerOf(const ZuItem& item);

/*
 * Keeps a set of items and registers its operations and class under the names that description
 * files and coders use. The set is created by init or, failing that, by the first add, so reads
 * and removals have to cope with there being none yet.
 */
#include "zuvalo/world/item_set.h"

#include "platform/runtime/builder.h"
#include "zuvalo/foundation/coding_reflective.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuItemSet)

void ZuItemSet::init() { mutableItems_ = pf::Set::make(); }

// A set that was made without init gets its storage here. Calling init again later would replace
// that storage and lose the members. A null item is ignored.
void ZuItemSet::addItemsObject(ZuItem* item) {
    if (!mutableItems_) init();
    if (item) mutableItems_->addObject(item);
}

void ZuItemSet::removeItemsObject(ZuItem* item) {
    if (mutableItems_ && item) mutableItems_->removeObject(item);
}

bool ZuItemSet::containsItem(const ZuItem* item) const { return mutableItems_ && mutableItems_->containsObject(item); }

// The key has to stay equal to the field name registered in describe, since encoding and decoding
// both work from this list.
pf::Ref<pf::MutableArray> ZuItemSet::encodeKeys() {
    auto keys = pf::MutableArray::make();
    keys->addObject(pf::str("mutableItems"));
    return keys;
}

void ZuItemSet::encodeWithCoder(pf::Coder& coder) const { ZuEncodeBasedOnKeys(this, encodeKeys(), coder); }

void ZuItemSet::initWithCoder(pf::Coder& coder) { ZuDecodeBasedOnKeys(this, encodeKeys(), coder); }

void ZuItemSet::describe(pf::ClassBuilder<ZuItemSet>& c) {
    c.field("mutableItems", &ZuItemSet::mutableItems_)
        .op("init", &ZuItemSet::init)
        .op("items", &ZuItemSet::items)
        .op("addItemsObject:", &ZuItemSet::addItemsObject)
        .op("removeItemsObject:", &ZuItemSet::removeItemsObject)
        .op("containsItem:", &ZuItemSet::containsItem)
        .classOp("encodeKeys", [](const pf::Class&) { return ZuItemSet::encodeKeys(); });
}

/*
 * Leaves the finding to subclasses through object(), and has item() fail unless the object found
 * is an item.
 */
#include "zuvalo/refs/ref.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuRef)

pf::Object* ZuRef::object() {
    ZU_ABSTRACT();
    return nullptr;
}

ZuItem* ZuRef::item() {
    pf::Object* o = object();
    auto* item = pf::as<ZuItem>(o);
    ZU_ASSERT(item, "%@ is not an item", o);
    return item;
}

void ZuRef::describe(pf::ClassBuilder<ZuRef>& c) {
    c.op("object", &ZuRef::object).op("item", &ZuRef::item);
}

/*
 * Registers the coding test classes with the runtime and builds the registry that holds them. The
 * field table links string keys to members, and its order is the order in which the key walk is
 * expected to list them. The two encode-list overrides chain: CodingLeaf calls CodingThing, which
 * calls its base, and each removes one key afterwards.
 */
#include "tests/coding/coding_classes.h"

PF_DEFINE_CLASS(KeyWalkBase)
PF_DEFINE_CLASS(KeyWalkLeaf)
PF_DEFINE_CLASS(CodingThing)
PF_DEFINE_CLASS(CodingLeaf)
PF_DEFINE_CLASS(CodingSprite)

void CodingThing::init() {
    a_ = 7;
    b_ = pf::str("from init");
    cachedCount_ = 99;
    cachedLook_ = pf::str("look");
    scale_ = 1;
}

void CodingThing::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    KeyWalkBase::adjustEncodeKeyList(cls, keys);
    // Removed from the encode list alone: the field stays in the table, so the dealloc list still
    // finds it.
    keys->removeObject(pf::str("transient"));
}

void CodingLeaf::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    CodingThing::adjustEncodeKeyList(cls, keys);
    keys->removeObject(pf::str("time"));
}

void CodingThing::describe(pf::ClassBuilder<CodingThing>& c) {
    c.field("a", &CodingThing::a_)
        .field("b", &CodingThing::b_)
        .field("cachedLook", &CodingThing::cachedLook_)
        .field("cachedCount", &CodingThing::cachedCount_)
        .field("point", &CodingThing::point_)
        .field("item", &CodingThing::item_)
        .field("anything", &CodingThing::anything_)
        .field("parent", &CodingThing::parent_)
        .field("transient", &CodingThing::transient_)
        .field("scale", &CodingThing::scale_)
        .field("time", &CodingThing::time_)
        .field("flag", &CodingThing::flag_)
        .field("frame", &CodingThing::frame_)
        .field("extent", &CodingThing::extent_)
        .op("point", &CodingThing::point)
        .op("setPoint:", &CodingThing::setPoint)
        .classOp("adjustEncodeKeyList:", &CodingThing::adjustEncodeKeyList);
}

pf::ClassRegistry& installCodingRegistry() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry();
        pf::registerClasses(*r);
        zuRegisterCodingClasses(*r);
        for (pf::Class* c : {&KeyWalkBase::staticClass(), &KeyWalkLeaf::staticClass(), &CodingThing::staticClass(),
                             &CodingLeaf::staticClass(), &CodingSprite::staticClass()})
            r->add(*c);
        return r;
    }();
    // Runs on every call, while the registry is built once, so this one is installed again even
    // after another took its place.
    pf::ClassRegistry::install(registry);
    return *registry;
}

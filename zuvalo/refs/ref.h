#pragma once
// A reference stands for a world object that is found when first needed.

#include "platform/runtime/runtime.h"

class ZuItem;

class ZuRef : public pf::Object {
    PF_OBJECT(ZuRef, pf::Object)
public:
    ZuRef() = default;

    virtual pf::Object* object();
    // The object, which must be an item.
    ZuItem* item();

    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder&) const override {}
    void initWithCoder(pf::Coder&) override {}

private:
    static void describe(pf::ClassBuilder<ZuRef>& c);
};

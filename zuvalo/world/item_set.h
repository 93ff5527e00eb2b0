#pragma once
// A named, unordered set of items, built by description files. Codes its one key itself.

#include "platform/runtime/runtime.h"

class ZuItem;

class ZuItemSet final : public pf::Object {
    PF_OBJECT(ZuItemSet, pf::Object)
public:
    ZuItemSet() = default;

    void init();
    pf::Set* items() const { return mutableItems_.get(); }
    void addItemsObject(ZuItem* item);
    void removeItemsObject(ZuItem* item);
    bool containsItem(const ZuItem* item) const;

    static pf::Ref<pf::MutableArray> encodeKeys();
    bool supportsCoding() const override { return true; }
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;

private:
    pf::Ref<pf::Set> mutableItems_;
    static void describe(pf::ClassBuilder<ZuItemSet>& c);
};

#pragma once
// A reference that keeps an object's name and the game operation that finds it by that name, asks the
// current game once, and keeps the answer. Only the name and the operation's name are saved.

#include "zuvalo/refs/ref.h"

class ZuNamedRef final : public ZuRef {
    PF_OBJECT(ZuNamedRef, ZuRef)
public:
    ZuNamedRef() = default;

    void initWithObjectNameSelector(pf::String* name, pf::Sel selector);
    // A reference to the item of that name, found with "itemWithName:".
    static pf::Ref<ZuNamedRef> itemRef(pf::String* name);

    pf::Object* object() override;
    bool isEqual(const pf::Object* other) const override;
    std::size_t hash() const override;
    void encodeWithCoder(pf::Coder& coder) const override;
    void initWithCoder(pf::Coder& coder) override;

    pf::String* objectName() const { return objectName_.get(); }
    void setObjectName(pf::String* name) { objectName_ = name; }
    pf::Sel selector() const { return selector_; }
    void setSelector(pf::Sel selector) { selector_ = selector; }
    pf::Object* cached() const { return cached_.get(); }
    void setCached(pf::Object* object) { cached_ = object; }

private:
    pf::Ref<pf::String> objectName_;
    pf::Sel selector_;
    pf::Ref<pf::Object> cached_;
    static void describe(pf::ClassBuilder<ZuNamedRef>& c);
};

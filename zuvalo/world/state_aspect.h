#pragma once
// An item's states by name and the name of the current one.

#include "zuvalo/world/aspect.h"
#include "zuvalo/world/item_state.h"

class ZuStateAspect final : public ZuAspect {
    PF_OBJECT(ZuStateAspect, ZuAspect)
public:
    ZuStateAspect() = default;

    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    void init() override;
    void initWithCoder(pf::Coder& coder) override;
    void reinit();

    // The first state added becomes current; a state replaces one of the same name.
    void addItemState(ZuItemState* state);
    ZuItemState* itemStateWithName(const std::string& name) const;
    ZuItemState* current() const;
    // Stores the name (whether or not a state bears it) and marks the aspect changed.
    void changeToItemStateWithName(pf::String* name);

    pf::String* currentName() const { return currentName_.get(); }
    void setCurrentName(pf::String* name) { currentName_ = name; }
    pf::MutableDictionary* itemStates() const { return itemStates_.get(); }
    void setItemStates(pf::MutableDictionary* states) { itemStates_ = states; }

private:
    pf::Ref<pf::MutableDictionary> itemStates_;
    pf::Ref<pf::String> currentName_;
    static void describe(pf::ClassBuilder<ZuStateAspect>& c);
};

#pragma once
// An item's states by name and the name of the current one. The states and the current name change
// through the operations below, which keep the current state found for the round.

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
    // Looked up again only after a change to item states (ZuItemState::changeCount).
    ZuItemState* current() const;
    // Stores the name (whether or not a state bears it) and marks the aspect changed.
    void changeToItemStateWithName(pf::String* name);

    pf::String* currentName() const { return currentName_.get(); }
    void setCurrentName(pf::String* name);
    pf::MutableDictionary* itemStates() const { return itemStates_.get(); }
    void setItemStates(pf::MutableDictionary* states);

private:
    pf::Ref<pf::MutableDictionary> itemStates_;
    pf::Ref<pf::String> currentName_;
    // The current state as last looked up, at the item states' change count then (0: never); never saved.
    mutable pf::Weak<ZuItemState> cachedCurrent_;
    mutable std::uint64_t cachedCurrentAt_ = 0;
    static void describe(pf::ClassBuilder<ZuStateAspect>& c);
};

#pragma once
// Leaf steps that act on one item. Each adds its item to the script's affected items, so the running
// script holds the item's behaviour; a step that runs a behaviour on the item does so as the leaf of
// the item's script behaviour and ends when that leaf ends.

#include "platform/graphics/geometry.h"
#include "zuvalo/scripts/script_behavior.h"
#include "zuvalo/world/item.h"

class ZuScriptStepItem : public ZuScriptStep, public ZuLeafStep {
    PF_OBJECT(ZuScriptStepItem, ZuScriptStep)
public:
    ZuScriptStepItem() = default;

    pf::Ref<pf::Object> copy() const override;
    // A step without an item is a broken contract.
    void addAffectedItemsTo(pf::Set* items) override;
    void cleanup() override {}
    // The leaf this step started ended successfully.
    void behaviorDidFinishNormally() override;

    ZuItem* item() const { return item_.get(); }
    void setItem(ZuItem* item) { item_ = item; }

protected:
    // The item's running script behaviour; fails when the item runs none.
    ZuActiveScriptBehavior* scriptBehavior() const;
    // The idle behaviour of the item's current state, or none.
    ZuBehavior* idleBehavior() const;
    // Changes the item to the state of that name when it has one.
    void changeToStateIfPresent(const char* name) const;

private:
    pf::Ref<ZuItem> item_;
    static void describe(pf::ClassBuilder<ZuScriptStepItem>& c);
};

// Moves the item into the container of the item named `newOwnerName` (loaded if need be), or out of
// every container without an owner, at `newPosition` unless `useItemPosition`.
class ZuScriptStepSetContainerItem final : public ZuScriptStepItem {
    PF_OBJECT(ZuScriptStepSetContainerItem, ZuScriptStepItem)
public:
    ZuScriptStepSetContainerItem() = default;

    void init() override;
    pf::Ref<pf::Object> copy() const override;
    void commit() override;

    pf::String* newOwnerName() const { return newOwnerName_.get(); }
    void setNewOwnerName(pf::String* name) { newOwnerName_ = name; }
    bool useItemPosition() const { return useItemPosition_; }
    void setUseItemPosition(bool use) { useItemPosition_ = use; }
    pf::Point newPosition() const { return newPosition_; }
    void setNewPosition(pf::Point p) { newPosition_ = p; }

private:
    pf::Ref<pf::String> newOwnerName_;
    bool useItemPosition_ = false;
    pf::Point newPosition_;
    static void describe(pf::ClassBuilder<ZuScriptStepSetContainerItem>& c);
};

class ZuScriptStepChangeItemState final : public ZuScriptStepItem {
    PF_OBJECT(ZuScriptStepChangeItemState, ZuScriptStepItem)
public:
    ZuScriptStepChangeItemState() = default;

    pf::Ref<pf::Object> copy() const override;
    void commit() override;

    pf::String* itemStateName() const { return itemStateName_.get(); }
    void setItemStateName(pf::String* name) { itemStateName_ = name; }

private:
    pf::Ref<pf::String> itemStateName_;
    static void describe(pf::ClassBuilder<ZuScriptStepChangeItemState>& c);
};

// Moves the item to the state after its current one in `itemStateNames`, the last wrapping to the
// first. An item in a state outside the list keeps it, with a log line that says so.
class ZuScriptStepToggleItemState final : public ZuScriptStepItem {
    PF_OBJECT(ZuScriptStepToggleItemState, ZuScriptStepItem)
public:
    ZuScriptStepToggleItemState() = default;

    pf::Ref<pf::Object> copy() const override;
    void commit() override;

    pf::Array* itemStateNames() const { return itemStateNames_.get(); }
    void setItemStateNames(pf::Array* names);

private:
    pf::Ref<pf::Array> itemStateNames_;
    static void describe(pf::ClassBuilder<ZuScriptStepToggleItemState>& c);
};

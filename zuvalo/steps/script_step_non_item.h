#pragma once
// The base of the leaf steps that act on the game, the context or the world's conditions rather
// than on one item: they add no item to their script's affected items.

#include "zuvalo/scripts/script_step_composed.h"

class ZuScriptStepNonItem : public ZuScriptStep {
    PF_OBJECT(ZuScriptStepNonItem, ZuScriptStep)
public:
    ZuScriptStepNonItem() = default;

    void addAffectedItemsTo(pf::Set*) override {}
    void commit() override {}
    void cleanup() override {}
};

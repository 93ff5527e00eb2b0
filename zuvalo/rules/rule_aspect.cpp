/*
 * Keeps an item's rules in an aspect that is created with the first installed rule. ZuItem's
 * rule() only looks for the aspect, while Rule() creates it when absent; installing goes through
 * the second and uninstalling through the first. The list inside is likewise made on demand and
 * dropped when empty, so readers must be ready for a missing aspect and for a null list.
 */
#include "zuvalo/rules/rule_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuRuleAspect)

void ZuRuleAspect::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuAspect::adjustEncodeKeyList(cls, keys);
    // The key must match the field name given in describe, or the rules would stay among the saved
    // keys.
    keys->removeObject(pf::str("mutableInstalledRules"));
}

void ZuRuleAspect::installRule(ZuRule* rule) {
    if (!rule) return;
    if (!mutableInstalledRules_) mutableInstalledRules_ = pf::MutableArray::make();
    mutableInstalledRules_->addObject(rule);
}

void ZuRuleAspect::uninstallRule(ZuRule* rule) {
    if (!mutableInstalledRules_) return;
    mutableInstalledRules_->removeObject(rule);
    // Dropping the emptied list keeps installedRules() at null whenever no rule is left.
    if (mutableInstalledRules_->empty()) mutableInstalledRules_ = nullptr;
}

void ZuRuleAspect::describe(pf::ClassBuilder<ZuRuleAspect>& c) {
    c.field("mutableInstalledRules", &ZuRuleAspect::mutableInstalledRules_)
        .classOp("adjustEncodeKeyList:", &ZuRuleAspect::adjustEncodeKeyList)
        .op("installedRules", &ZuRuleAspect::installedRules)
        .op("installRule:", &ZuRuleAspect::installRule)
        .op("uninstallRule:", &ZuRuleAspect::uninstallRule)
        .op("mutableInstalledRules", &ZuRuleAspect::mutableInstalledRules)
        .op("setMutableInstalledRules:", &ZuRuleAspect::setMutableInstalledRules);
}

// The rules of an item, kept by its rule aspect.

ZuRuleAspect* ZuItem::rule() const { return aspect<ZuRuleAspect>(); }

ZuRuleAspect* ZuItem::Rule() { return static_cast<ZuRuleAspect*>(addOrCreateAspectOfClass(ZuRuleAspect::staticClass())); }

void ZuItem::_installRule(ZuRule* rule) { Rule()->installRule(rule); }

void ZuItem::_uninstallRule(ZuRule* rule) {
    // An item that never had a rule does not get an aspect just for removing one.
    if (ZuRuleAspect* rules = this->rule()) rules->uninstallRule(rule);
}

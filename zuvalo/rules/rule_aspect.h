#pragma once
// The rules installed on an item, oldest first. Not saved: reading the description files installs them.

#include "zuvalo/rules/rule.h"
#include "zuvalo/world/aspect.h"

class ZuRuleAspect final : public ZuAspect {
    PF_OBJECT(ZuRuleAspect, ZuAspect)
public:
    ZuRuleAspect() = default;

    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // None while the aspect holds no rules.
    pf::MutableArray* installedRules() const { return mutableInstalledRules_.get(); }
    void installRule(ZuRule* rule);
    // Removes every occurrence; an emptied list is dropped.
    void uninstallRule(ZuRule* rule);

    pf::MutableArray* mutableInstalledRules() const { return mutableInstalledRules_.get(); }
    void setMutableInstalledRules(pf::MutableArray* rules) { mutableInstalledRules_ = rules; }

private:
    pf::Ref<pf::MutableArray> mutableInstalledRules_;
    static void describe(pf::ClassBuilder<ZuRuleAspect>& c);
};

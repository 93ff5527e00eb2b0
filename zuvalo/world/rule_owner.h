#pragma once
// What a rule is installed on: the game, an item (through its rule aspect) or a conditional rule.

class ZuRule;

class ZuRuleOwner {
public:
    virtual void _installRule(ZuRule* rule) = 0;
    virtual void _uninstallRule(ZuRule* rule) = 0;

protected:
    ~ZuRuleOwner() = default;
};

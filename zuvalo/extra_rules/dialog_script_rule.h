#pragma once
// Runs a script, in the event's context, when one of a list of dialog choices is picked.

#include "zuvalo/rules/rule.h"
#include "zuvalo/scripts/script.h"

class ZuDialogScriptRule final : public ZuRule {
    PF_OBJECT(ZuDialogScriptRule, ZuRule)
public:
    ZuDialogScriptRule() = default;

    // "kZuDialogChoiceEvent".
    pf::Array* notificationNames() override;
    bool executeWithNotification(ZuNotification* notification) override;

    pf::Array* whenChosen() const { return whenChosen_.get(); }
    void setWhenChosen(pf::Array* ids) { whenChosen_ = ids; }
    ZuScript* script() const { return script_.get(); }
    void setScript(ZuScript* script) { script_ = script; }

private:
    pf::Ref<pf::Array> whenChosen_;
    pf::Ref<ZuScript> script_;
    static void describe(pf::ClassBuilder<ZuDialogScriptRule>& c);
};

#pragma once
// Runs a script when one of its events arrives, optionally only for events caused by one item.

#include "zuvalo/rules/rule.h"
#include "zuvalo/world/item.h"

class ZuExecuteScriptRule final : public ZuRule {
    PF_OBJECT(ZuExecuteScriptRule, ZuRule)
public:
    ZuExecuteScriptRule() = default;

    pf::Array* notificationNames() override { return notificationNames_.get(); }
    bool executeWithNotification(ZuNotification* notification) override;

    void setNotificationNames(pf::Array* names);
    pf::Object* script() const { return script_.get(); }
    void setScript(pf::Object* script) { script_ = script; }
    ZuItem* source() const { return source_.get(); }
    void setSource(ZuItem* source) { source_ = source; }

private:
    pf::Ref<pf::Array> notificationNames_;
    pf::Ref<pf::Object> script_;
    pf::Ref<ZuItem> source_;
    static void describe(pf::ClassBuilder<ZuExecuteScriptRule>& c);
};

#pragma once
// Opens or closes the context's inventory and, with `wait`, ends at the next inventory notice
// ("kZuInventoryDidOpenNotification" or "kZuInventoryDidCloseNotification", from any sender).

#include "platform/foundation/notification_center.h"
#include "zuvalo/steps/script_step_non_item.h"

class ZuScriptStepSetInventoryOpen final : public ZuScriptStepNonItem {
    PF_OBJECT(ZuScriptStepSetInventoryOpen, ZuScriptStepNonItem)
public:
    ZuScriptStepSetInventoryOpen() = default;
    ~ZuScriptStepSetInventoryOpen() override;

    // Observes the inventory notices for the step's whole life, as does decoding.
    void init() override;
    void initWithCoder(pf::Coder& coder) override;
    pf::Ref<pf::Object> copy() const override;

    // Needs a context.
    void activate() override;
    void commit() override;
    // Ends a step that waits; any other step ignores the notice.
    void didOpenOrClose(pf::Notification* notification);

    bool open() const { return open_; }
    void setOpen(bool open) { open_ = open; }
    bool wait() const { return wait_; }
    void setWait(bool wait) { wait_ = wait; }
    bool waiting() const { return waiting_; }
    void setWaiting(bool waiting) { waiting_ = waiting; }

private:
    void observeNotices();

    bool open_ = false;
    bool wait_ = false;
    bool waiting_ = false;
    static void describe(pf::ClassBuilder<ZuScriptStepSetInventoryOpen>& c);
};

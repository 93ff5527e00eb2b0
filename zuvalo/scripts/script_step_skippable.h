#pragma once
// A sequence the player can cut short: while it runs it keeps its context's skip overlay shown and
// listens for "kZuSkippedNotification" from that context; a skip commits the steps still to come
// without showing them and ends the block.

#include "platform/foundation/notification_center.h"
#include "zuvalo/scripts/script_context.h"
#include "zuvalo/scripts/script_step_composed.h"

class ZuScriptStepSkippable final : public ZuScriptStepSeq {
    PF_OBJECT(ZuScriptStepSkippable, ZuScriptStepSeq)
public:
    ZuScriptStepSkippable() = default;
    ~ZuScriptStepSkippable() override;

    // Listens for skips in the script's context.
    void observeNotification();
    void awakeFromCoder() override;
    // Raises the context's skip count and listens, then runs as a sequence. Needs a context.
    void activate() override;
    // Skipped by an enclosing block: gives back the skip share as well.
    void skipRemaining() override;
    // Natural end and end after a skip alike: gives back the skip share, then reports.
    void stepDidFinishNormally() override;
    void userDidSkip(pf::Notification* notification);
    // Lowers the context's skip count and stops listening, once per activation. The script calls it
    // when it ends while the block runs (aborted, or finished by giving up its items).
    void releaseSkip();

    bool holdsSkip() const { return holdsSkip_; }
    void setHoldsSkip(bool holds) { holdsSkip_ = holds; }

private:
    pf::Object* context() const;
    // The context as one that shows skip overlays; none without a context, and a context of another
    // kind is a broken contract.
    ZuScriptContext* skipContext() const;
    // An enclosing block that also holds a skip takes the notification for both.
    bool isInsideHoldingBlock() const;

    bool holdsSkip_ = false;  // raised the context's skip count and has not lowered it yet
    static void describe(pf::ClassBuilder<ZuScriptStepSkippable>& c);
};

#pragma once
// One step of a described game's story, as the Demo's generation has no scripts: when the event it
// waits for names its target (and, for a use with, its source; for a dialog pick, its choice), it
// changes the dialog, says a line in the speaker's colour, puts the target in another item state,
// opens a portal and solves a puzzle. An
// item with an approach role is acted on only once the player stands close enough to it; until
// then a look, a use or a use with walks the player there.

#include "apps/demo/engine/rule.h"

namespace demo {

class ZuDialog;

class ZuStoryRule final : public ZuRule {
    PF_OBJECT(ZuStoryRule, ZuRule)
public:
    ZuStoryRule() = default;
    pf::Ref<pf::Array> notificationNames() override;
    // Handled when the event matches.
    bool executeWithNotification(ZuNotification* notification) override;

private:
    bool matches(ZuNotification& n) const;
    // Walks the player to the target's approach point; NO when the player stands there already.
    bool approach(ZuNotification& n) const;
    void changeDialog(ZuNotification& n) const;
    void sayLine(ZuNotification& n) const;

    pf::Ref<pf::String> event_;     // the event's name
    // Items by name, so that a rule can name items of rooms not read yet.
    pf::Ref<pf::String> target_;
    pf::Ref<pf::String> source_;    // none: any source
    pf::Ref<pf::String> choice_;    // a dialog pick's choice id
    pf::Ref<ZuDialog> dialog_;      // shown talking to the target
    pf::Ref<pf::Array> pushChoices_;  // a new level of the dialog with these choices
    bool popChoices_ = false;       // back to the dialog's earlier level
    bool closeDialog_ = false;      // the dialog is not shown again
    pf::Ref<pf::String> say_;
    pf::Ref<pf::String> speaker_;      // whose chatty colour the line takes; the target when none
    pf::Ref<pf::String> toState_;   // the target's item state from then on
    pf::Ref<pf::String> opens_;       // an item whose portal becomes enabled
    pf::Ref<pf::String> solves_;    // the name of a puzzle solved when it is active
    static void describe(pf::ClassBuilder<ZuStoryRule>& c);
};

}  // namespace demo

#pragma once
// One line of a dialog. Its name is the localisation key of its text; when the player picks it, the
// dialog panel has "kZuDialogChoiceNotification" posted with the choice as object, and the choice runs
// its script in the context of the pick.

#include "platform/foundation/notification_center.h"
#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/scripts/script.h"

class ZuChoice final : public ZuDiffCoding {
    PF_OBJECT(ZuChoice, ZuDiffCoding)
public:
    ZuChoice() = default;
    ~ZuChoice() override;

    // "[Choice name]", so that messages name it.
    std::string description() const override;
    void init() override;
    void initWithCoder(pf::Coder& coder) override;
    // Listens for picks of this choice only.
    void addAsObserver();
    // Runs the script in the context under "kZuDialogContextKey" (a choice without one starts nothing),
    // then dispatches "kZuDialogChoiceEvent" with the choice's name to the context's player's rules.
    void dialogChoiceSelected(pf::Notification* notification);
    // The choice's text: its name looked up as a localisation key.
    std::string zuLocalize() const;
    // Parse time: a choice declared in a dialog's body joins that dialog.
    void setNestedIn(pf::Object* dialog);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    ZuScript* whenChosen() const { return whenChosen_.get(); }
    void setWhenChosen(ZuScript* script) { whenChosen_ = script; }

private:
    void announcePick(pf::Object* context);

    bool enabled_ = false;
    pf::Ref<ZuScript> whenChosen_;  // a template
    static void describe(pf::ClassBuilder<ZuChoice>& c);
};

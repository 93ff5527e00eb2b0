#pragma once
// A named list of choices, the lines the player can pick in a conversation. The list is never saved:
// it comes back when the description files are read again.

#include "zuvalo/foundation/diff_coding.h"
#include "zuvalo/scripts/choice.h"

class ZuDialog final : public ZuDiffCoding {
    PF_OBJECT(ZuDialog, ZuDiffCoding)
public:
    ZuDialog() = default;

    // "[Dialog name]", so that messages name it.
    std::string description() const override;
    static void setDefaults(ZuDefaults& d);
    static void adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys);

    // A choice stands in the list at most once.
    void addChoice(ZuChoice* choice);
    void removeChoice(ZuChoice* choice);
    // The enabled choices, in list order.
    pf::Ref<pf::Array> enabledChoices() const;

    pf::MutableArray* choices() const { return choices_.get(); }
    void setChoices(pf::MutableArray* choices) { choices_ = choices; }

private:
    pf::Ref<pf::MutableArray> choices_;
    static void describe(pf::ClassBuilder<ZuDialog>& c);
};

/*
 * Keeps a dialog's choices in the order they were added and picks out the enabled ones on request.
 * Choices arrive through addChoice, which a ZuChoice calls when it is nested in the dialog.
 * Membership goes by identity, so two distinct choices with equal contents can both be listed.
 */
#include "zuvalo/scripts/dialog.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/game.h"

PF_DEFINE_CLASS(ZuDialog)

ZuDialog* ZuGame::dialogWithName(const std::string& name) const { return zuRegisteredAs<ZuDialog>(dialogsByName(), name); }

void ZuDialog::setDefaults(ZuDefaults& d) {
    ZuDiffCoding::setDefaults(d);
    d.set("setChoices:", pf::MutableArray::make());
}

void ZuDialog::adjustEncodeKeyList(const pf::Class& cls, pf::MutableArray* keys) {
    ZuDiffCoding::adjustEncodeKeyList(cls, keys);
    // Runs after the base class has filled in its keys. The string must match the field name given
    // in describe, or the list would be encoded after all.
    keys->removeObject(pf::str("choices"));
}

void ZuDialog::addChoice(ZuChoice* choice) {
    ZU_ASSERT(choice, "no choice to add to dialog %@", this);
    // setChoices accepts null, so the list may have to be made here.
    if (!choices_) choices_ = pf::MutableArray::make();
    ZU_ASSERT(choices_->indexOfObjectIdenticalTo(choice) == pf::Array::npos, "Choice %@ already contained in dialog %@",
              choice, this);
    choices_->addObject(choice);
}

void ZuDialog::removeChoice(ZuChoice* choice) {
    ZU_ASSERT(choices_ && choices_->indexOfObjectIdenticalTo(choice) != pf::Array::npos,
              "Choice %@ not contained in dialog %@", choice, this);
    choices_->removeObjectIdenticalTo(choice);
}

pf::Ref<pf::Array> ZuDialog::enabledChoices() const {
    // The result is a new array on each call, so changing it leaves the dialog alone. Without a
    // list it is empty, not null.
    auto enabled = pf::MutableArray::make();
    if (choices_)
        for (const pf::Ref<pf::Object>& entry : *choices_)
            if (auto* choice = pf::as<ZuChoice>(entry.get()); choice && choice->enabled()) enabled->addObject(choice);
    return enabled;
}

void ZuDialog::describe(pf::ClassBuilder<ZuDialog>& c) {
    c.field("choices", &ZuDialog::choices_)
        .classOp("setDefaults:", &zuSetDefaultsOp<ZuDialog>)
        .classOp("adjustEncodeKeyList:", &ZuDialog::adjustEncodeKeyList)
        .op("addChoice:", &ZuDialog::addChoice)
        .op("removeChoice:", &ZuDialog::removeChoice)
        .op("enabledChoices", &ZuDialog::enabledChoices)
        .op("choices", &ZuDialog::choices)
        .op("setChoices:", &ZuDialog::setChoices);
}

std::string ZuDialog::description() const {
    if (name()) return pf::format("[Dialog %@]", name());
    return pf::format("[Dialog %p]", static_cast<const void*>(this));
}

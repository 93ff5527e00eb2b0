/*
 * Pairs a title with a target and a selector that sendAction performs through the runtime. The
 * weak target is locked for the length of the call.
 */
#include "platform/ui/bar_button_item.h"

#include "platform/runtime/builder.h"
#include "platform/runtime/kvc.h"

namespace pf {

PF_DEFINE_CLASS(BarButtonItem)

void BarButtonItem::describe(ClassBuilder<BarButtonItem>& c) {
    c.fn("title", [](const BarButtonItem& b) { return b.title(); })
        .op("target", &BarButtonItem::target)
        .op("action", &BarButtonItem::action)
        .op("sendAction", &BarButtonItem::sendAction);
}

Ref<BarButtonItem> BarButtonItem::withTitle(std::string title, Object* target, Sel action) {
    auto item = make<BarButtonItem>();
    item->title_ = std::move(title);
    item->target_ = target;
    item->action_ = action;
    return item;
}

void BarButtonItem::sendAction() {
    Ref<Object> target = target_.lock();
    if (!target || action_.isNull()) return;
    // The action may drop the last other reference to this item.
    Ref<BarButtonItem> keep(this);
    // The selector's argument count decides: "save" is performed bare, "save:" receives the item.
    if (action_.argumentCount() == 0) perform(target, action_);
    else perform(target, action_, {this});
}

}  // namespace pf

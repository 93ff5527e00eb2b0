#pragma once
// A button of the navigation bar, described by its title and the action it sends to its target.
// The bar builds the button that shows it.

#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/selector.h"

namespace pf {

class BarButtonItem final : public Object {
    PF_OBJECT(BarButtonItem, Object)
public:
    BarButtonItem() = default;
    // The target is not retained.
    static Ref<BarButtonItem> withTitle(std::string title, Object* target, Sel action);

    const std::string& title() const { return title_; }
    Object* target() const { return target_; }
    Sel action() const { return action_; }

    // Performs the action on the target with the item as its argument (none when the selector
    // takes none); nothing when the target has gone.
    void sendAction();

private:
    std::string title_;
    Weak<Object> target_;
    Sel action_;

    static void describe(ClassBuilder<BarButtonItem>& c);
};

}  // namespace pf

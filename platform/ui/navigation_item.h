#pragma once
// What the navigation bar shows while a view controller is on top: a title and the buttons at its
// left and right ends. A change shows on the bar at its next layout.

#include <string>

#include "platform/ui/bar_button_item.h"
#include "platform/ui/view.h"

namespace pf {

class NavigationItem final : public Object {
    PF_OBJECT(NavigationItem, Object)
public:
    NavigationItem() = default;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // Takes the place of the back button.
    BarButtonItem* leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(BarButtonItem* item);
    BarButtonItem* rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(BarButtonItem* item);

private:
    friend class NavigationBar;
    void changed();

    std::string title_;
    Ref<BarButtonItem> left_;
    Ref<BarButtonItem> right_;
    Weak<View> bar_;  // the bar showing the item

    static void describe(ClassBuilder<NavigationItem>& c);
};

}  // namespace pf

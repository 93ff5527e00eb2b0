/*
 * Holds a title and two end buttons for the bar, and offers them by operation name through
 * describe. The setters store their value first and then call changed(), which asks the bar for a
 * new layout.
 */
#include "platform/ui/navigation_item.h"

#include "platform/runtime/builder.h"

namespace pf {

PF_DEFINE_CLASS(NavigationItem)

void NavigationItem::describe(ClassBuilder<NavigationItem>& c) {
    c.fn("title", [](const NavigationItem& i) { return i.title(); })
        .fn("setTitle:", [](NavigationItem& i, std::string title) { i.setTitle(std::move(title)); })
        .op("leftBarButtonItem", &NavigationItem::leftBarButtonItem)
        .op("setLeftBarButtonItem:", &NavigationItem::setLeftBarButtonItem)
        .op("rightBarButtonItem", &NavigationItem::rightBarButtonItem)
        .op("setRightBarButtonItem:", &NavigationItem::setRightBarButtonItem);
}

void NavigationItem::setTitle(std::string title) {
    title_ = std::move(title);
    changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item) {
    left_ = item;
    changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item) {
    right_ = item;
    changed();
}

void NavigationItem::changed() {
    // An item on no bar, or whose bar is gone, just keeps its new value.
    if (View* bar = bar_.get()) bar->setNeedsLayout();
}

}  // namespace pf

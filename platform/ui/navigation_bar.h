#pragma once
// The bar at the top of a navigation controller: the top item's title in the middle, at the left
// end the item's left button or, when an item lies beneath it, a back button titled after that
// item ("Back" when it has no title), and at the right end the item's right button.

#include "platform/ui/button.h"
#include "platform/ui/navigation_item.h"

namespace pf {

class NavigationBar final : public View {
    PF_OBJECT(NavigationBar, View)
public:
    NavigationBar() = default;
    void initWithFrame(Rect frame) override;

    static constexpr float kHeight = 44;

    // The item beneath may be none.
    void showItems(NavigationItem* top, NavigationItem* beneath);
    NavigationItem* topItem() const { return top_; }
    // The back button performs the action on the target with the bar as its argument.
    void setBackAction(Object* target, Sel action);

    Label* titleLabel() const { return title_; }
    // Hidden while there is nothing to show at that end.
    Button* leftButton() const { return left_; }
    Button* rightButton() const { return right_; }

    void layoutSubviews() override;

private:
    void leftTapped();
    void rightTapped();
    void place(Button& button, BarButtonItem* item, const std::string& title, bool atLeft);

    Ref<NavigationItem> top_;
    Ref<NavigationItem> beneath_;
    Ref<Label> title_;
    Ref<Button> left_;
    Ref<Button> right_;
    Weak<Object> backTarget_;
    Sel backAction_;

    static void describe(ClassBuilder<NavigationBar>& c);
};

}  // namespace pf

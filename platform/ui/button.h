#pragma once
// A button: a view with a centred title that sends its actions when a touch that began on it lifts
// inside it. While the finger is down inside, the button shows darker.

#include <string>
#include <vector>

#include "platform/runtime/selector.h"
#include "platform/ui/label.h"

namespace pf {

class Button : public View {
    PF_OBJECT(Button, View)
public:
    Button() = default;
    void initWithFrame(Rect frame) override;
    static Ref<Button> withTitle(std::string title, Rect frame);

    Label* titleLabel() const { return title_; }
    const std::string& title() const;
    void setTitle(std::string title);

    // The action is performed on the target with the button as its argument, or with none when
    // the selector takes none. The target is not retained; a target that has gone is skipped.
    void addTarget(Object* target, Sel action);
    // Performs every action in the order they were added.
    void sendActions();

    bool isHighlighted() const { return highlighted_; }

    void touchesBegan(ViewTouch& touch) override;
    void touchesMoved(ViewTouch& touch) override;
    void touchesEnded(ViewTouch& touch) override;
    void touchesCancelled(ViewTouch& touch) override;
    void layoutSubviews() override;

private:
    struct Action {
        Weak<Object> target;
        Sel selector;
    };
    void setHighlighted(bool highlighted);
    bool touchIsInside(const ViewTouch& touch) const;

    Ref<Label> title_;
    Ref<Layer> shade_;  // darkens the button while it is highlighted
    std::vector<Action> actions_;
    bool highlighted_ = false;

    static void describe(ClassBuilder<Button>& c);
};

}  // namespace pf

#pragma once
// A short message to the player laid over the whole game: a dark veil with the text in a box in the
// middle. A tap anywhere dismisses it.
//
//   pf::MessagePanel::show(view(), "The game could not be saved.");

#include <string>

#include "platform/ui/label.h"
#include "platform/ui/view.h"

namespace pf {

class MessagePanel final : public View {
    PF_OBJECT(MessagePanel, View)
public:
    MessagePanel() = default;
    // Covers the host view, in front of everything in it.
    static Ref<MessagePanel> show(View* host, const std::string& text);

    const std::string& text() const;
    void layoutSubviews() override;
    void touchesEnded(ViewTouch& touch) override;
    // The panel takes every touch inside it, its text's included.
    View* hitTest(Point p) override { return pointInside(p) ? this : nullptr; }

private:
    Ref<Label> label_;
};

}  // namespace pf

#pragma once
// A short message to the player laid over the whole game: a dark veil with the text in a box in the
// middle. A tap anywhere dismisses it.
//
//   Corvenna01MessagePanel::show(view(), "The game could not be saved.");

#include <string>

#include "platform/ui/label.h"
#include "platform/ui/view.h"

class Corvenna01MessagePanel final : public pf::View {
    PF_OBJECT(Corvenna01MessagePanel, pf::View)
public:
    Corvenna01MessagePanel() = default;
    // Covers the host view, in front of everything in it.
    static pf::Ref<Corvenna01MessagePanel> show(pf::View* host, const std::string& text);

    const std::string& text() const;
    void layoutSubviews() override;
    void touchesEnded(pf::ViewTouch& touch) override;
    // The panel takes every touch inside it, its text's included.
    pf::View* hitTest(pf::Point p) override { return pointInside(p) ? this : nullptr; }

private:
    pf::Ref<pf::Label> label_;
};

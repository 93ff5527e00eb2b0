#pragma once
// The content of the tool's window: the image view at the top-left corner and, along the right
// edge, a panel of fixed width with the pointer's position, the reload and grid buttons and the
// text area. The panel follows the right edge when the window changes size.

#include "apps/tracemont/image_view.h"
#include "apps/tracemont/text_view.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"

class TracemontContentView : public pf::View {
    PF_OBJECT(TracemontContentView, pf::View)
public:
    TracemontContentView() = default;
    // The image view takes all but the panel.
    void initWithFrame(pf::Rect frame) override;

    TracemontImageView* imageView() const { return imageView_; }
    pf::Label* pointerLabel() const { return pointerLabel_; }
    pf::Button* reloadButton() const { return reloadButton_; }
    pf::Button* gridButton() const { return gridButton_; }
    TracemontTextView* textView() const { return textView_; }

    void layoutSubviews() override;

    static constexpr float kPanelWidth = 320;
    // The least height at which the panel's controls and a few lines of text fit.
    static constexpr float kMinimumHeight = 140;

private:
    pf::Ref<TracemontImageView> imageView_;
    pf::Ref<pf::Label> pointerLabel_;
    pf::Ref<pf::Button> reloadButton_;
    pf::Ref<pf::Button> gridButton_;
    pf::Ref<TracemontTextView> textView_;
};

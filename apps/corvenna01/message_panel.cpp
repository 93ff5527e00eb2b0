/*
 * Builds a veil and its label in show, places the label by the veil's bounds and adds the result
 * to the host, which holds it until a tap removes it.
 */
#include "apps/corvenna01/message_panel.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(Corvenna01MessagePanel)

namespace {
constexpr float kMargin = 40;
constexpr float kTextHeight = 90;
}  // namespace

pf::Ref<Corvenna01MessagePanel> Corvenna01MessagePanel::show(pf::View* host, const std::string& text) {
    auto panel = pf::make<Corvenna01MessagePanel>();
    panel->initWithFrame(host->bounds());
    panel->setBackgroundColor(pf::Color::rgba(0, 0, 0, 0.6f));
    panel->label_ = pf::make<pf::Label>();
    panel->label_->initWithFrame({});
    panel->label_->setText(text);
    panel->label_->setTextAlignment(pf::TextAlignment::Center);
    panel->label_->setBackgroundColor(pf::Color::rgba(1, 1, 1, 0.95f));
    panel->addSubview(panel->label_);
    // The label was made with an empty frame, so it is placed here before the panel appears.
    panel->layoutSubviews();
    host->addSubview(panel);
    return panel;
}

const std::string& Corvenna01MessagePanel::text() const { return label_->text(); }

void Corvenna01MessagePanel::layoutSubviews() {
    const pf::Size size = bounds().size;
    // In a 480 by 320 panel the box is 400 wide and 90 high, at x 40 and y 115.
    label_->setFrame({{kMargin, (size.height - kTextHeight) / 2}, {size.width - 2 * kMargin, kTextHeight}});
}

void Corvenna01MessagePanel::touchesEnded(pf::ViewTouch&) { removeFromSuperview(); }

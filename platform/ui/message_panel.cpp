/*
 * Lays a veil with a text box over a host view and removes it when a touch on it ends. The panel
 * answers hit tests itself, so the label never receives the touch.
 */
#include "platform/ui/message_panel.h"

#include "platform/runtime/builder.h"

namespace pf {

PF_DEFINE_CLASS(MessagePanel)

namespace {
constexpr float kMargin = 40;
constexpr float kTextHeight = 90;
}  // namespace

Ref<MessagePanel> MessagePanel::show(View* host, const std::string& text) {
    auto panel = make<MessagePanel>();
    panel->initWithFrame(host->bounds());
    panel->setBackgroundColor(Color::rgba(0, 0, 0, 0.6f));
    panel->label_ = make<Label>();
    panel->label_->initWithFrame({});
    panel->label_->setText(text);
    panel->label_->setTextAlignment(TextAlignment::Center);
    panel->label_->setBackgroundColor(Color::rgba(1, 1, 1, 0.95f));
    panel->addSubview(panel->label_);
    // The box is placed before the panel joins the host, so it is complete when first shown.
    panel->layoutSubviews();
    host->addSubview(panel);
    return panel;
}

const std::string& MessagePanel::text() const { return label_->text(); }

void MessagePanel::layoutSubviews() {
    const Size size = bounds().size;
    // In a 320 by 480 panel the box lies at (40, 195) and measures 240 by 90.
    label_->setFrame({{kMargin, (size.height - kTextHeight) / 2}, {size.width - 2 * kMargin, kTextHeight}});
}

void MessagePanel::touchesEnded(ViewTouch&) { removeFromSuperview(); }

}  // namespace pf

/*
 * Builds a row's labels, buttons and separator once in initWithFrame and places them all in
 * layoutSubviews. The setters for the accessory and the delete button change one piece of state
 * and run that layout at once. accessoryRect and deleteButtonRect serve both the layout and the
 * table's tap test, so what is drawn and what can be hit stay in step.
 */
#include "platform/ui/table_view_cell.h"

#include "platform/graphics/canvas.h"
#include "platform/runtime/builder.h"
#include "platform/ui/view_animation.h"

namespace pf {

PF_DEFINE_CLASS(TableViewCell)

void TableViewCell::describe(ClassBuilder<TableViewCell>& c) {
    c.fn("reuseIdentifier", [](const TableViewCell& cell) { return cell.reuseIdentifier(); })
        .op("textLabel", &TableViewCell::textLabel)
        .op("detailTextLabel", &TableViewCell::detailTextLabel);
}

namespace {

constexpr float kInset = 10;
constexpr float kAccessoryWidth = 44;
constexpr float kAccessoryDiameter = 22;
constexpr float kDeleteButtonWidth = 82;
constexpr float kDetailFontSize = 13;

// A blue disc with a white chevron pointing right.
class DetailDisclosureButton final : public View {
    PF_OBJECT(DetailDisclosureButton, View)
public:
    DetailDisclosureButton() = default;
    void initWithFrame(Rect frame) override {
        View::initWithFrame(frame);
        setNeedsDisplay();
    }
    void draw(Canvas& canvas) override {
        Rect b = bounds();
        canvas.setFillColor(*Color::rgba(0.2f, 0.45f, 0.9f));
        canvas.beginPath();
        canvas.addEllipseInRect(b);
        canvas.fillPath();
        // For a disc 22 wide r is 4.4, so the chevron runs from x 8.8 to its tip at 13.2 and from
        // y 6.6 to 15.4.
        float cx = b.midX(), cy = b.midY(), r = b.size.width / 5;
        canvas.setStrokeColor(*Color::rgba(1, 1, 1));
        canvas.setLineWidth(2.5f);
        canvas.beginPath();
        canvas.moveTo({cx - r / 2, cy - r});
        canvas.lineTo({cx + r / 2, cy});
        canvas.lineTo({cx - r / 2, cy + r});
        canvas.strokePath();
    }
    // The drawing is sized from the bounds, so a new layout needs a redraw.
    void layoutSubviews() override { setNeedsDisplay(); }
};

}  // namespace

PF_DEFINE_CLASS(DetailDisclosureButton)

Ref<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
    auto cell = make<TableViewCell>();
    cell->initWithStyle(style, std::move(reuseIdentifier));
    return cell;
}

void TableViewCell::initWithStyle(TableViewCellStyle style, std::string reuseIdentifier) {
    // Must be set before initWithFrame, which reads it to decide whether to make the detail label.
    style_ = style;
    reuseIdentifier_ = std::move(reuseIdentifier);
    initWithFrame({{0, 0}, {320, 44}});
}

void TableViewCell::initWithFrame(Rect frame) {
    View::initWithFrame(frame);
    text_ = makeView<Label>({});
    addSubview(text_);
    if (style_ == TableViewCellStyle::Subtitle) {
        detail_ = makeView<Label>({});
        detail_->setFont(Font("Helvetica", kDetailFontSize));
        detail_->setTextColor(Color::rgba(0.45f, 0.45f, 0.45f));
        addSubview(detail_);
    }
    accessoryButton_ = makeView<DetailDisclosureButton>({{0, 0}, {kAccessoryDiameter, kAccessoryDiameter}});
    accessoryButton_->setHidden(true);
    addSubview(accessoryButton_);
    deleteButton_ = makeView<Label>({});
    deleteButton_->setText("Delete");
    deleteButton_->setTextAlignment(TextAlignment::Center);
    deleteButton_->setTextColor(Color::rgba(1, 1, 1));
    deleteButton_->setBackgroundColor(Color::rgba(0.85f, 0.1f, 0.1f));
    deleteButton_->setHidden(true);
    addSubview(deleteButton_);
    separator_ = make<Layer>();
    separator_->setBackgroundColor(Color::rgba(0.8f, 0.8f, 0.8f));
    layer()->addSublayer(separator_);
    layoutSubviews();
}

void TableViewCell::setAccessoryType(TableViewCellAccessory accessory) {
    accessory_ = accessory;
    layoutSubviews();
}

Rect TableViewCell::accessoryRect() const {
    // Empty while the delete button shows, as both would lie at the right end of the cell.
    if (accessory_ == TableViewCellAccessory::None || showsDeleteButton()) return {};
    Rect b = bounds();
    return {{b.maxX() - kAccessoryWidth, b.minY()}, {kAccessoryWidth, b.size.height}};
}

void TableViewCell::setShowsDeleteButton(bool shows) {
    deleteButton_->setHidden(!shows);
    layoutSubviews();
}

// Answers the same place whether or not the button shows; callers check that themselves.
Rect TableViewCell::deleteButtonRect() const {
    Rect b = bounds();
    return {{b.maxX() - kDeleteButtonWidth, b.minY()}, {kDeleteButtonWidth, b.size.height}};
}

void TableViewCell::layoutSubviews() {
    // The separator is made last, so once it exists the labels and buttons used below do too.
    if (!separator_) return;  // not yet initialised
    Rect b = bounds();
    // In a cell 320 wide the text ends at 310, at 276 beside an accessory and at 228 beside the
    // delete button, which makes it 300, 266 or 218 wide.
    float right = b.maxX() - kInset;
    if (showsDeleteButton()) right = deleteButtonRect().minX() - kInset;
    else if (accessory_ != TableViewCellAccessory::None) right = b.maxX() - kAccessoryWidth;
    float width = std::max(0.0f, right - b.minX() - kInset);
    if (detail_) {
        // The two lines overlap a little: in a cell 44 high the text spans 0 to 26.4 and the
        // detail 22 to 41.8.
        text_->setFrame({{b.minX() + kInset, b.minY()}, {width, b.size.height * 0.6f}});
        detail_->setFrame({{b.minX() + kInset, b.minY() + b.size.height * 0.5f}, {width, b.size.height * 0.45f}});
    } else {
        text_->setFrame({{b.minX() + kInset, b.minY()}, {width, b.size.height}});
    }
    // Follows accessoryRect, so showing the delete button also hides the disclosure button.
    accessoryButton_->setHidden(accessoryRect().size.width == 0);
    accessoryButton_->setCenter({b.maxX() - kAccessoryWidth / 2, b.midY()});
    deleteButton_->setFrame(deleteButtonRect());
    // The separator is a bare layer, and its frame should change without an animation; this lasts
    // to the end of the method.
    ImplicitAnimationsOff still;
    separator_->setFrame({{b.minX() + kInset, b.maxY() - 1}, {std::max(0.0f, b.size.width - kInset), 1}});
}

}  // namespace pf

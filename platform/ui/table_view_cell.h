#pragma once
// A row of a table: a line of text, in the subtitle style with a line of detail under it, an
// optional detail-disclosure button at its right end, a separator line at its foot, and the red
// "Delete" button that a swipe across the row reveals.

#include <string>

#include "platform/ui/label.h"

namespace pf {

enum class TableViewCellStyle { Default, Subtitle };
enum class TableViewCellAccessory { None, DetailDisclosureButton };

class TableViewCell : public View {
    PF_OBJECT(TableViewCell, View)
public:
    TableViewCell() = default;
    static Ref<TableViewCell> create(TableViewCellStyle style, std::string reuseIdentifier);
    void initWithStyle(TableViewCellStyle style, std::string reuseIdentifier);
    // The default style.
    void initWithFrame(Rect frame) override;

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    Label* textLabel() const { return text_; }
    // None in the default style.
    Label* detailTextLabel() const { return detail_; }

    TableViewCellAccessory accessoryType() const { return accessory_; }
    void setAccessoryType(TableViewCellAccessory accessory);
    // Where a tap hits the accessory button, in the cell's coordinates; empty without one.
    Rect accessoryRect() const;

    bool showsDeleteButton() const { return !deleteButton_->isHidden(); }
    void setShowsDeleteButton(bool shows);
    // Where a tap hits the delete button while it shows, in the cell's coordinates.
    Rect deleteButtonRect() const;

    void layoutSubviews() override;

private:
    TableViewCellStyle style_ = TableViewCellStyle::Default;
    std::string reuseIdentifier_;
    Ref<Label> text_;
    Ref<Label> detail_;
    Ref<View> accessoryButton_;
    Ref<Label> deleteButton_;
    Ref<Layer> separator_;
    TableViewCellAccessory accessory_ = TableViewCellAccessory::None;

    static void describe(ClassBuilder<TableViewCell>& c);
};

}  // namespace pf

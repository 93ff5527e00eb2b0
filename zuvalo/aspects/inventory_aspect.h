#pragma once
// A container that lays its items out in a grid of squares, column by column, keeps them packed
// when one is taken out, and knows where its panel stands open and closed.

#include "platform/graphics/geometry.h"
#include "zuvalo/aspects/containment.h"

class ZuInventoryAspect final : public ZuContainerAspect {
    PF_OBJECT(ZuInventoryAspect, ZuContainerAspect)
public:
    ZuInventoryAspect() = default;

    // Sound key "inventory".
    void init() override;

    pf::String* soundKey() const override { return soundKey_.get(); }
    ZuItem* soundItem() const override { return item(); }
    // Puts the item on the first free square, then lists it.
    void addContainedItem(ZuItem* item) override;
    // Unlists the item and moves the items after it back by one square, up to the first empty one.
    void removeContainedItem(ZuContainedAspect* contained) override;

    // Square i of the grid: gridHeight squares down each column, then the next column to the right.
    pf::Point gridPositionAtIndex(int index) const;
    // The index of the square at the point, for points on the grid.
    int indexForGridPosition(pf::Point p) const;
    // The first listed item standing exactly on the point, or none.
    ZuItem* itemInSquare(pf::Point p) const;
    // The square with the smallest index that holds no item.
    pf::Point nextFreePoint() const;

    void setSoundKey(pf::String* key) { soundKey_ = key; }
    pf::Point openPosition() const { return openPosition_; }
    void setOpenPosition(pf::Point p) { openPosition_ = p; }
    pf::Point closedPosition() const { return closedPosition_; }
    void setClosedPosition(pf::Point p) { closedPosition_ = p; }

private:
    // A grid height below one counts as one.
    int squaresPerColumn() const { return gridHeight_ < 1 ? 1 : gridHeight_; }

    pf::Point gridOffset_;
    pf::Size gridSize_;
    int gridHeight_ = 0;
    pf::Ref<pf::String> soundKey_;
    pf::Point openPosition_;
    pf::Point closedPosition_;
    static void describe(pf::ClassBuilder<ZuInventoryAspect>& c);
};

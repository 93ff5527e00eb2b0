#pragma once
// A menu panel that folds into the top right corner of the view it lies on: open, it covers that
// view; folded, only its lower left corner, of the expand button's size, shows in the view's top
// right corner.

#include <functional>

#include "platform/graphics/geometry.h"
#include "platform/ui/view.h"

namespace pf {

// Whether the menu covers the view (its centre lies left of the view's right edge).
bool cornerMenuIsOpen(const View& menu, const View& host);

// Moves the menu to its other position, over `duration` seconds when animated. `beforeMove` is told
// whether the menu is about to open, inside the animation and before the menu moves.
void toggleCornerMenu(View& menu, const View& host, Size expandButton, bool animated, double duration,
                      const std::function<void(bool opening)>& beforeMove);

}  // namespace pf

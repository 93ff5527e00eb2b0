/*
 * Switches a panel between two frames of the host's size. No flag is stored: the state is read
 * back from the panel's centre.
 */
#include "platform/ui/corner_menu.h"

#include "platform/ui/view_animation.h"

namespace pf {

bool cornerMenuIsOpen(const View& menu, const View& host) { return menu.center().x < host.bounds().size.width; }

void toggleCornerMenu(View& menu, const View& host, Size expandButton, bool animated, double duration,
                      const std::function<void(bool opening)>& beforeMove) {
    const Size screen = host.bounds().size;
    if (animated) {
        ViewAnimation::begin();
        ViewAnimation::setDuration(duration);
    }
    const bool opening = !cornerMenuIsOpen(menu, host);
    beforeMove(opening);
    if (opening) menu.setFrame({{0, 0}, screen});
    else menu.setFrame({{screen.width - expandButton.width, expandButton.height - screen.height}, screen});
    if (animated) ViewAnimation::commit();
}

}  // namespace pf

/*
 * Hands the class objects of the user interface to a registry in one pass, so that the registry
 * knows them after a single call.
 */
#include "platform/ui/register.h"

#include "platform/ui/application.h"
#include "platform/ui/navigation_controller.h"
#include "platform/ui/table_view_controller.h"
#include "platform/ui/view_touch.h"

namespace pf {

void registerUIClasses(ClassRegistry& registry) {
    // View is added before TableViewCell and TableView, and ViewController before
    // NavigationController, so these subclasses follow their base.
    for (Class* cls : {&View::staticClass(), &Window::staticClass(), &Label::staticClass(), &Button::staticClass(),
                       &ViewTouch::staticClass(), &IndexPath::staticClass(), &TableViewCell::staticClass(),
                       &TableView::staticClass(), &BarButtonItem::staticClass(), &NavigationItem::staticClass(),
                       &NavigationBar::staticClass(), &ViewController::staticClass(),
                       &TableViewController::staticClass(), &NavigationController::staticClass(),
                       &Application::staticClass()})
        registry.add(*cls, false);
}

}  // namespace pf

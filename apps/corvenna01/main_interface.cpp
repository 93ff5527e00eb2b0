/*
 * Builds the delegate, the controller and the main menu, and connects them before the application
 * runs. The buttons send their actions by selector to the controller, which also receives the menu
 * view and the expand button because its toggling code needs both. The delegate is given to the
 * application last, when everything it refers to is in place.
 */
#include "apps/corvenna01/main_interface.h"

#include "apps/corvenna01/named_colors.h"
#include "platform/runtime/color.h"

namespace {

constexpr float kButtonWidth = 160, kButtonHeight = 36, kButtonGap = 12;
constexpr float kExpandWidth = 64, kExpandHeight = 32;

// Light titles on the dark named colours of the buttons, readable at a contrast well above 4.5:1.
void lightTitle(pf::Button& button) { button.titleLabel()->setTextColor(pf::Color::rgba(1, 1, 1)); }

void addMenuButton(pf::View& menu, Corvenna01ViewController* controller, const char* title, const char* action,
                   int row) {
    const pf::Size screen = menu.bounds().size;
    // Centres the column of four buttons and three gaps. On a 480 by 320 screen top is (320 - 144
    // - 36) / 2 = 70 and the left edge 160; row 3 starts at 70 + 3 * 48 = 214 and ends at 250,
    // leaving 70 below.
    const float top = (screen.height - 4 * kButtonHeight - 3 * kButtonGap) / 2;
    pf::Rect frame{{(screen.width - kButtonWidth) / 2, top + row * (kButtonHeight + kButtonGap)},
                   {kButtonWidth, kButtonHeight}};
    pf::Ref<pf::Button> button = pf::Button::withTitle(title, frame);
    button->setBackgroundColor(pf::Color::named("darkYellow"));
    lightTitle(*button);
    button->addTarget(controller, pf::sel(action));
    menu.addSubview(button);
}

}  // namespace

pf::Ref<Corvenna01AppDelegate> loadMainInterface(pf::Application& app) {
    // Must precede the Color::named calls below, which look these colours up by name.
    defineCorvennaColors();
    auto delegate = pf::make<Corvenna01AppDelegate>();
    delegate->setWindow(app.window());
    auto controller = pf::make<Corvenna01ViewController>();
    delegate->setViewController(controller);

    const pf::Rect screen = app.window()->bounds();
    controller->view()->setFrame(screen);
    pf::Ref<pf::View> menu = pf::makeView<pf::View>(screen);
    menu->setBackgroundColor(pf::Color::named("darkGreen"));
    addMenuButton(*menu, controller, "New", "newGame:", 0);
    addMenuButton(*menu, controller, "Load", "loadGame:", 1);
    addMenuButton(*menu, controller, "Save", "saveGame:", 2);
    addMenuButton(*menu, controller, "Resume", "toggleMainMenu:", 3);
    // The corner that stays visible while the menu is closed.
    pf::Ref<pf::Button> expand =
        pf::Button::withTitle("Menu", {{0, screen.size.height - kExpandHeight}, {kExpandWidth, kExpandHeight}});
    expand->setBackgroundColor(pf::Color::named("darkRed"));
    lightTitle(*expand);
    expand->addTarget(controller, pf::sel("toggleMainMenu:"));
    menu->addSubview(expand);
    controller->view()->addSubview(menu);
    // The controller reads the menu's position and the expand button's size to open and close the
    // menu, so both must be set before the first toggle.
    controller->setMainMenuView(menu);
    controller->setExpandButton(expand);

    app.setDelegate(delegate);
    return delegate;
}

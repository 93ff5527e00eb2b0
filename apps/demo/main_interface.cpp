/*
 * Builds the window's view tree from fixed sizes and wires it to a new delegate. The main view
 * holds the menu, and the menu holds its buttons, each of which sends a named action to the
 * delegate. The delegate is given the window and views as they are made and is installed in the
 * application last, when its references are complete.
 */
#include "apps/demo/main_interface.h"

#include "platform/runtime/color.h"

namespace {

constexpr float kButtonWidth = 160, kButtonHeight = 36, kButtonGap = 12;
constexpr float kExpandWidth = 64, kExpandHeight = 32;

pf::Ref<pf::Color> color(float r, float g, float b) { return pf::Color::rgba(r, g, b); }

void addMenuButton(pf::View& menu, DemoAppDelegate* delegate, const char* title, const char* action, int row) {
    const pf::Size screen = menu.bounds().size;
    // Centres the column of three buttons and two gaps. On a screen 480 high the column takes 132,
    // so the rows start at 174, 222 and 270. The 3 and the 2 must change with the number of rows.
    const float top = (screen.height - 3 * kButtonHeight - 2 * kButtonGap) / 2;
    pf::Rect frame{{(screen.width - kButtonWidth) / 2, top + row * (kButtonHeight + kButtonGap)},
                   {kButtonWidth, kButtonHeight}};
    pf::Ref<pf::Button> button = pf::Button::withTitle(title, frame);
    button->setBackgroundColor(color(0.96f, 0.87f, 0.55f));
    button->addTarget(delegate, pf::sel(action));
    menu.addSubview(button);
}

}  // namespace

pf::Ref<DemoAppDelegate> loadDemoMainInterface(pf::Application& app) {
    auto delegate = pf::make<DemoAppDelegate>();
    pf::Window* window = app.window();
    delegate->setWindow(window);
    // The main view and the menu both take this size, so the menu covers the main view completely.
    const pf::Rect screen = window->bounds();

    pf::Ref<pf::View> mainView = pf::makeView<pf::View>(screen);
    mainView->setBackgroundColor(color(0.08f, 0.08f, 0.1f));
    window->addSubview(mainView);
    delegate->setMainView(mainView);

    pf::Ref<pf::View> menu = pf::makeView<pf::View>(screen);
    menu->setBackgroundColor(color(0.1f, 0.2f, 0.3f));
    addMenuButton(*menu, delegate, "New", "newGame:", 0);
    addMenuButton(*menu, delegate, "Save", "saveGame:", 1);
    addMenuButton(*menu, delegate, "Load", "loadGame:", 2);
    // y grows downwards, so subtracting the button's height puts it on the bottom edge.
    pf::Ref<pf::Button> expand =
        pf::Button::withTitle("Menu", {{0, screen.size.height - kExpandHeight}, {kExpandWidth, kExpandHeight}});
    expand->setBackgroundColor(color(0.96f, 0.87f, 0.55f));
    expand->addTarget(delegate, pf::sel("toggleMainMenu:"));
    menu->addSubview(expand);
    mainView->addSubview(menu);
    delegate->setMainMenuView(menu);
    delegate->setExpandButton(expand);

    app.setDelegate(delegate);
    return delegate;
}

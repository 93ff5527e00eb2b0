/*
 * Adds the dialog and input handler classes to a registry and gives ZuGame two factory functions
 * for dialogs. Both end in dialogNamed, which keeps one dialog per name in the game's dictionary,
 * so repeated mentions share the same object. Both ignore their stack argument.
 */
#include "apps/demo/engine/input/register_input.h"

#include "apps/demo/engine/game.h"
#include "apps/demo/engine/input/dialog_input_handler.h"
#include "apps/demo/engine/input/room_input_handler.h"
#include "zuvalo/presentation/dialog_panel.h"

namespace demo {

namespace {

// A dialog is made on its first mention, in the game's dialogs by name, and found after it.
pf::Ref<ZuDialog> dialogNamed(ZuGame& game, pf::String* name) {
    ZU_ASSERT(name, "A dialog needs a name");
    pf::MutableDictionary* dialogs = game.dialogsByName();
    if (pf::Object* known = dialogs->objectForKey(name)) {
        // The cast gives null when the name belongs to an object of another class, and the message
        // then reports that class.
        auto* dialog = pf::as<ZuDialog>(known);
        ZU_ASSERT(dialog, "%@ is declared as a %@ already", name, pf::str(known->objClass().name()).get());
        return pf::Ref<ZuDialog>(dialog);
    }
    auto dialog = pf::make<ZuDialog>();
    dialog->initWithName(name);
    dialogs->setObjectForKey(dialog, name);
    return dialog;
}

void addDialogFactories() {
    pf::ClassBuilder<ZuGame>(ZuGame::staticClass())
        .fn("createDialogWithName:stack:",
            [](ZuGame& game, pf::String* name, pf::MutableArray*) { return dialogNamed(game, name); })
        .fn("lookupDialogWithName:stack:", [](ZuGame& game, pf::String* name, pf::MutableArray*) {
            // This check is what separates lookup from create, since dialogNamed would make a
            // missing dialog.
            ZU_ASSERT(name && game.dialogsByName()->objectForKey(name), "No dialog named %@", name);
            return dialogNamed(game, name);
        });
}

}  // namespace

void registerInputClasses(pf::ClassRegistry& registry) {
    for (pf::Class* cls : {&ZuDialog::staticClass(), &ZuBaseInputHandler::staticClass(),
                           &ZuRoomInputHandler::staticClass(), &ZuDialogInputHandler::staticClass()})
        registry.add(*cls);
    // The class is added only if its name is still free in this registry.
    if (!registry.classNamed("ZuDefaultDialogInputHandlerDelegate"))
        registry.add(ZuDefaultDialogInputHandlerDelegate::staticClass());
    addDialogFactories();
}

}  // namespace demo

/*
 * Passes the class objects of seven input and dialog types to the given registry, one by one.
 */
#include "zuvalo/presentation/register_handlers.h"

#include "zuvalo/presentation/dialog_panel.h"
#include "zuvalo/presentation/inventory_input_handler.h"
#include "zuvalo/presentation/modal_input_handler.h"
#include "zuvalo/presentation/room_input_handler.h"
#include "zuvalo/presentation/skip_overlay.h"

void zuRegisterHandlerClasses(pf::ClassRegistry& registry) {
    // An initializer list cannot hold references, so the classes are listed by address and
    // dereferenced for the call.
    for (pf::Class* c : {&ZuBaseInputHandler::staticClass(), &ZuRoomInputHandler::staticClass(),
                         &ZuInventoryInputHandler::staticClass(), &ZuModalInputHandler::staticClass(),
                         &ZuDialogController::staticClass(), &ZuDefaultDialogInputHandlerDelegate::staticClass(),
                         &ZuSkippableHandler::staticClass()})
        registry.add(*c);
}

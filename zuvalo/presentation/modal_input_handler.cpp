/*
 * Answers every click and drag with one flag, so setIsBlocking alone decides whether an event
 * stops here or is offered to the next handler.
 */
#include "zuvalo/presentation/modal_input_handler.h"

#include "platform/runtime/builder.h"

PF_DEFINE_CLASS(ZuModalInputHandler)

void ZuModalInputHandler::initWithContext(pf::Object* context) {
    context_ = context;
    // Initialising again also lifts a block, so events pass until setIsBlocking is called with
    // true.
    isBlocking_ = false;
}

void ZuModalInputHandler::describe(pf::ClassBuilder<ZuModalInputHandler>& c) {
    c.field("context", &ZuModalInputHandler::context_)
        .field("isBlocking", &ZuModalInputHandler::isBlocking_)
        .op("initWithContext:", &ZuModalInputHandler::initWithContext)
        .op("clickEvent:", &ZuModalInputHandler::clickEvent)
        .op("dragEvent:", &ZuModalInputHandler::dragEvent)
        .op("isBlocking", &ZuModalInputHandler::isBlocking)
        .op("setIsBlocking:", &ZuModalInputHandler::setIsBlocking)
        .op("context", &ZuModalInputHandler::context)
        .op("setContext:", &ZuModalInputHandler::setContext);
}

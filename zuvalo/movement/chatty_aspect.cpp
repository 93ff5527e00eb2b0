/*
 * Keeps an item's speech colour and finds the aspect that holds it on a given item.
 */
#include "zuvalo/movement/chatty_aspect.h"

#include "platform/runtime/builder.h"
#include "zuvalo/world/item.h"

PF_DEFINE_CLASS(ZuChattyAspect)

void ZuChattyAspect::setParserArgument(pf::Object* argument) {
    auto* color = pf::as<pf::Color>(argument);
    ZU_ASSERT(color, "A chatty aspect takes a colour, not %@", argument);
    // Uses the setter, so the colour from a description file and one set later land in the same
    // field.
    setTextColor(color);
}

void ZuChattyAspect::describe(pf::ClassBuilder<ZuChattyAspect>& c) {
    c.field("textColor", &ZuChattyAspect::textColor_)
        .op("setParserArgument:", &ZuChattyAspect::setParserArgument)
        .op("textColor", &ZuChattyAspect::textColor)
        .op("setTextColor:", &ZuChattyAspect::setTextColor);
}

ZuChattyAspect* zuChatty(const ZuItem& item) { return item.aspect<ZuChattyAspect>(); }

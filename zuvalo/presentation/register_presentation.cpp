/*
 * Makes the event and layer classes known to the registry and gives strings a text-measuring
 * method backed by zuSizeWithFontNamed.
 */
#include "zuvalo/presentation/register_presentation.h"

#include "platform/runtime/builder.h"
#include "zuvalo/presentation/input_event.h"
#include "zuvalo/presentation/text_layer.h"
#include "zuvalo/presentation/wrap_layer.h"

void zuRegisterPresentationClasses(pf::ClassRegistry& registry) {
    for (pf::Class* c : {&ZuInputEvent::staticClass(), &ZuDragEvent::staticClass(), &ZuClickEvent::staticClass(),
                         &ZuTextLayer::staticClass()})
        registry.add(*c);
    registry.add(ZuWrapLayer::staticClass(), false);
    // The string itself arrives as the lambda's first argument; the selector's two colons stand
    // for font and size.
    pf::extend<pf::String>().fn("sizeWithFontNamed:size:", [](const pf::String& text, std::string font, float size) {
        return zuSizeWithFontNamed(text.str(), font, size);
    });
}

/*
 * Registers the game's fixed colours by name, so that later lookups such as the menu's darkGreen
 * find them.
 */
#include "apps/corvenna01/named_colors.h"

#include "platform/runtime/color.h"

void defineCorvennaColors() {
    struct Named {
        const char* name;
        float r, g, b;
    };
    static const Named colors[] = {{"darkGreen", 0.05f, 0.25f, 0.33f},
                                   {"darkYellow", 0.39f, 0.39f, 0.02f},
                                   {"darkPurple", 0.29f, 0.0f, 0.27f},
                                   {"darkRed", 0.29f, 0.0f, 0.02f},
                                   {"narrator", 0.2f, 0.2f, 0.2f}};
    // Alpha is 1 for every entry, so the table holds just red, green and blue.
    for (const Named& c : colors) pf::Color::defineNamed(c.name, c.r, c.g, c.b, 1.0f);
}

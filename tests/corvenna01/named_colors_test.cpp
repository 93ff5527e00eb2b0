/*
 * Checks that each of the game's own colours can be looked up by name and has the expected
 * components, fully opaque.
 */
#include <gtest/gtest.h>

#include "apps/corvenna01/named_colors.h"
#include "apps/corvenna01/program.h"
#include "platform/runtime/color.h"

namespace {

TEST(NamedColors, TheGamesColoursAreFoundByName) {
    // Comes before the first lookup by name.
    installCorvennaClasses();
    struct Case {
        const char* name;
        float r, g, b;
    };
    const Case cases[] = {{"darkGreen", 0.05f, 0.25f, 0.33f},
                          {"darkYellow", 0.39f, 0.39f, 0.02f},
                          {"darkPurple", 0.29f, 0.0f, 0.27f},
                          {"darkRed", 0.29f, 0.0f, 0.02f},
                          {"narrator", 0.2f, 0.2f, 0.2f}};
    for (const Case& c : cases) {
        pf::Ref<pf::Color> color = pf::Color::named(c.name);
        // Stops here on a missing colour, which the lines below would dereference.
        ASSERT_NE(color, nullptr) << c.name;
        // The comparison is exact, with no tolerance for rounding.
        EXPECT_EQ(color->red(), c.r) << c.name;
        EXPECT_EQ(color->green(), c.g) << c.name;
        EXPECT_EQ(color->blue(), c.b) << c.name;
        EXPECT_EQ(color->alpha(), 1.0f) << c.name;
    }
}

}  // namespace

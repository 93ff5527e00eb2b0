#include "platform/graphics/font.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>

namespace pf {
namespace {

PangoContext* measuring = nullptr;

// Hands the fonts back at exit, so that leak checks see only the program's own leaks.
void releaseFonts() {
    if (measuring) g_object_unref(measuring);
    pango_cairo_font_map_set_default(nullptr);
}

// The context that measures text; it lives as long as the program.
PangoContext* measuringContext() {
    if (!measuring) {
        measuring = pango_font_map_create_context(pango_cairo_font_map_get_default());
        prepareTextContext(measuring);
    }
    return measuring;
}

}  // namespace

void prepareTextContext(PangoContext* context) {
    static bool releasing = std::atexit(releaseFonts) == 0;
    (void)releasing;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

Font::Font(std::string family, float size) : family_(std::move(family)), size_(size) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, family_.c_str());
    pango_font_description_set_absolute_size(d, size_ * PANGO_SCALE);
    description_.reset(d, pango_font_description_free);
}

std::string Font::resolvedFamily() const {
    PangoFont* font = pango_font_map_load_font(pango_cairo_font_map_get_default(), measuringContext(),
                                               description_.get());
    if (!font) return {};
    PangoFontDescription* d = pango_font_describe(font);
    std::string family = pango_font_description_get_family(d) ? pango_font_description_get_family(d) : "";
    pango_font_description_free(d);
    g_object_unref(font);
    return family;
}

Size Font::measure(std::string_view text) const {
    PangoLayout* layout = layOut(measuringContext(), text);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    g_object_unref(layout);
    return {std::ceil(static_cast<float>(logical.width) / PANGO_SCALE),
            std::ceil(static_cast<float>(logical.height) / PANGO_SCALE)};
}

PangoLayout* Font::layOut(PangoContext* context, std::string_view text) const {
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description_.get());
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
    return layout;
}

}  // namespace pf

// fontconfig keeps its configuration until the program ends and can only drop it while no other
// thread uses it; leak checks under AddressSanitizer are told not to count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

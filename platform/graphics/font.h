#pragma once
// Fonts by family name, resolved through fontconfig ("Helvetica" picks an installed face of the
// same metrics), and the size of text set on one line.

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/geometry.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;

namespace pf {

class Font {
public:
    // `size` is the em size in layer units (points).
    Font(std::string family, float size);

    const std::string& family() const { return family_; }
    float size() const { return size_; }
    // The family of the installed face that this name resolves to.
    std::string resolvedFamily() const;
    // The width and height of the text set on a single line, rounded up to whole units.
    Size measure(std::string_view text) const;

    // One line of the text set in this font in a pango context; the caller unrefs it. Text that is
    // not valid UTF-8 has its broken bytes replaced.
    PangoLayout* layOut(PangoContext* context, std::string_view text) const;

private:
    std::string family_;
    float size_;
    std::shared_ptr<PangoFontDescription> description_;
};

// Font options shared by measuring and drawing, so that both agree on every width.
void prepareTextContext(PangoContext* context);

}  // namespace pf

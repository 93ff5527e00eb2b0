/*
 * Prepares the class registry and colours, and finds the content folder by looking for the first
 * room's file.
 */
#include "apps/corvenna01/program.h"

#include "apps/corvenna01/if_in_area_rule.h"
#include "apps/corvenna01/named_colors.h"
#include "apps/corvenna01/app_delegate.h"
#include "apps/corvenna01/view_controller.h"
#include "platform/foundation/content_folder.h"
#include "zuvalo/engine/engine.h"

void installCorvennaClasses() {
    // The initialiser runs on the first call alone; the registry is not deleted, so it stays
    // usable until the program ends.
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        pf::ClassRegistry::install(r);
        zuRegisterEngine(*r);
        r->add(IfInAreaRule::staticClass(), true);
        r->add(Corvenna01ViewController::staticClass());
        r->add(Corvenna01AppDelegate::staticClass());
        return r;
    }();
    // Later calls make this same registry the installed one again.
    pf::ClassRegistry::install(registry);
    defineCorvennaColors();
}

std::string corvennaGameFolder(const std::string& executablePath) {
    return pf::contentFolder(executablePath, "corvenna01", "Corvenna01", "generalAssemblyHall.zu");
}

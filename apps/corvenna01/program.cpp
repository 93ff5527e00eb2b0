#include "apps/corvenna01/program.h"

#include <filesystem>

#include "apps/corvenna01/if_in_area_rule.h"
#include "apps/corvenna01/named_colors.h"
#include "apps/corvenna01/app_delegate.h"
#include "apps/corvenna01/view_controller.h"
#include "zuvalo/engine/engine.h"

void installCorvennaClasses() {
    static pf::ClassRegistry* registry = [] {
        auto* r = new pf::ClassRegistry;
        pf::ClassRegistry::install(r);
        zuRegisterEngine(*r);
        r->add(IfInAreaRule::staticClass(), true);
        r->add(Corvenna01ViewController::staticClass());
        r->add(Corvenna01AppDelegate::staticClass());
        return r;
    }();
    pf::ClassRegistry::install(registry);
    defineCorvennaColors();
}

std::string corvennaGameFolder(const std::string& executablePath) {
    std::filesystem::path beside = std::filesystem::path(executablePath).parent_path() / "game";
    if (std::filesystem::exists(beside / "generalAssemblyHall.zu")) return beside.string();
    return ZU_CORVENNA_GAME_DIR;
}

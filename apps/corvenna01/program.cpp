#include "apps/corvenna01/program.h"

#include <filesystem>
#include <system_error>

#include "apps/corvenna01/if_in_area_rule.h"
#include "apps/corvenna01/named_colors.h"
#include "apps/corvenna01/app_delegate.h"
#include "apps/corvenna01/view_controller.h"
#include "platform/runtime/failure.h"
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
    const std::filesystem::path bin = std::filesystem::path(executablePath).parent_path();
    const std::string candidates[] = {(bin / "game").lexically_normal().string(),
                                      (bin / ".." / "share" / "corvenna01" / "game").lexically_normal().string()};
    for (const std::string& folder : candidates)
        if (std::filesystem::is_regular_file(std::filesystem::path(folder) / "generalAssemblyHall.zu")) return folder;
    pf::fail(pf::format("Corvenna01 finds no generalAssemblyHall.zu in %s nor in %s", candidates[0], candidates[1]));
}

std::string runningExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(argv0 ? argv0 : "") : self.string();
}

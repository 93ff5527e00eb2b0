/*
 * Takes an extra reference on each named library that is loaded, so closing it elsewhere does not
 * unload it.
 */
#include "tests/sdl/leak_check.h"

#include <dlfcn.h>
#include <link.h>

namespace pf::test {

void keepLoadedLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // RTLD_NOLOAD loads nothing new. The main program is listed with an empty name and is
            // passed over.
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
}

}  // namespace pf::test


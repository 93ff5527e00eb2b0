#pragma once
// LeakSanitizer runs at exit, after SDL has unloaded the libraries a real video driver brought in
// (the GL driver among them); what those keep in their static data would then read as leaked.
// Keeping every loaded library loaded keeps it reachable.

namespace pf::test {

void keepLoadedLibrariesLoaded();

}  // namespace pf::test

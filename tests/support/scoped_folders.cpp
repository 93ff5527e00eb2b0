/*
 * Points program-wide paths at test folders in the constructors and resets them in the
 * destructors.
 */
#include "tests/support/scoped_folders.h"

#include "platform/foundation/bundle.h"
#include "platform/foundation/files.h"

TempDocuments::TempDocuments(const std::string& prefix) : folder_(prefix) {
    pf::files::setDocumentsPathForTesting(folder_.root());
}

// Replaces the path before folder_ is destroyed and its folder deleted with it.
TempDocuments::~TempDocuments() { pf::files::setDocumentsPathForTesting(""); }

BundleResourcesAt::BundleResourcesAt(const std::string& folder) : previous_(pf::Bundle::main().resourcePath()) {
    pf::Bundle::main().setResourcePath(folder);
}

BundleResourcesAt::~BundleResourcesAt() { pf::Bundle::main().setResourcePath(previous_); }

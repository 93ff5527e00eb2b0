#pragma once
// Folders a program reads while a test runs: a fresh documents folder, and the main bundle's resources.

#include <string>

#include "tests/support/temp_folder.h"

// A fresh temporary folder, the program's documents folder while it lives.
class TempDocuments {
public:
    explicit TempDocuments(const std::string& prefix);
    ~TempDocuments();
    TempDocuments(const TempDocuments&) = delete;
    TempDocuments& operator=(const TempDocuments&) = delete;
    const std::string& path() const { return folder_.root(); }

private:
    TempFolder folder_;
};

// The main bundle's resources at the folder while it lives; the folder before is back afterwards.
class BundleResourcesAt {
public:
    explicit BundleResourcesAt(const std::string& folder);
    ~BundleResourcesAt();
    BundleResourcesAt(const BundleResourcesAt&) = delete;
    BundleResourcesAt& operator=(const BundleResourcesAt&) = delete;

private:
    std::string previous_;
};

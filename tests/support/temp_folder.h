#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.

#include <string>

class TempFolder {
public:
    // The folder's name starts with the prefix.
    explicit TempFolder(const std::string& prefix = "zu_test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes the file (creating sub-folders) and answers its full path.
    std::string write(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
};

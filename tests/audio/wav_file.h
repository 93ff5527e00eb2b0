#pragma once
// Tiny sound files made by the tests themselves.

#include <filesystem>

namespace pf::test {

// Writes a 16-bit mono PCM WAV file of a square wave lasting the given seconds.
void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050);

// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path operator/(const char* name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace pf::test

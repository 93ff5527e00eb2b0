#pragma once
// Tiny sound files made by the tests themselves.

#include <filesystem>

namespace pf::test {

// Writes a 16-bit mono PCM WAV file of a square wave lasting the given seconds.
void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050);

}  // namespace pf::test

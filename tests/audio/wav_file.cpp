/*
 * Writes small RIFF/WAVE files, sending each number out low byte first so that the host's byte
 * order does not matter.
 */
#include "tests/audio/wav_file.h"

#include <cstdint>
#include <fstream>

namespace pf::test {
namespace {
void put16(std::ofstream& out, uint16_t v) {
    const char b[] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}
}  // namespace

void writeWav(const std::filesystem::path& file, double seconds, int rate) {
    const uint32_t samples = uint32_t(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // Counts what follows this field: 36 header bytes plus two per sample.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(rate));
    put32(out, uint32_t(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    // The sign flips after 50 samples, so 22050 a second give 220.5 waves.
    for (uint32_t i = 0; i < samples; ++i) put16(out, uint16_t((i / 50) % 2 ? 8000 : -8000));
}

}  // namespace pf::test

// The game's sounds, synthesised: footsteps on wood, stone and grass, the effects of its objects, and
// a looping tune for the hall and one for the cloister. 16-bit mono WAV at 22050 Hz.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/corvenna01_assets.h"

namespace corvenna01_assets {
namespace {

constexpr int kRate = 22050;
const double kTau = 6.283185307179586;

using Samples = std::vector<double>;

// Deterministic white noise in -1..1, so every build writes the same files.
class Noise {
public:
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 23) - 1.0;
    }

private:
    std::uint32_t state_ = 12345;
};

Samples synth(double seconds, const std::function<double(double t)>& wave) {
    Samples s(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = wave(static_cast<double>(i) / kRate);
    return s;
}

void writeWav(const std::string& path, const Samples& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (double v : samples) {
        const auto sample = static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 32000);
        out.write(reinterpret_cast<const char*>(&sample), 2);
    }
    if (!out) throw std::runtime_error("cannot write the sound " + path);
}

// A short step: a filtered noise burst over a low thump; `brightness` 0..1 from soft to hard.
Samples footstep(double thump, double brightness, double seconds) {
    Noise noise;
    double low = 0;
    return synth(seconds, [&](double t) {
        const double envelope = std::exp(-t * 60);
        low += (noise.next() - low) * (0.05 + 0.5 * brightness);
        return 0.5 * envelope * low + 0.45 * std::exp(-t * 35) * std::sin(kTau * thump * t);
    });
}

Samples bell() {
    const double partials[][2] = {{523, 0.5}, {1046, 0.25}, {1247, 0.18}, {1570, 0.12}, {2093, 0.08}};
    return synth(1.6, [&](double t) {
        double v = 0;
        for (const auto& p : partials) v += p[1] * std::sin(kTau * p[0] * t) * std::exp(-t * (1.5 + p[0] / 900));
        return v * std::min(1.0, t * 400);
    });
}

Samples scrape(double seconds, double wobble) {
    Noise noise;
    double band = 0;
    return synth(seconds, [&](double t) {
        band += (noise.next() - band) * 0.2;
        const double amplitude = 0.5 + 0.5 * std::sin(kTau * wobble * t);
        return 0.6 * band * amplitude * std::min(1.0, t * 30) * std::min(1.0, (seconds - t) * 20);
    });
}

Samples creak() {
    return synth(0.7, [](double t) {
        const double f = 180 + 120 * t + 10 * std::sin(kTau * 7 * t);
        const double saw = std::fmod(f * t, 1.0) * 2 - 1;
        return 0.3 * saw * std::sin(3.14159 * t / 0.7);
    });
}

Samples chirp() {
    return synth(0.14, [](double t) { return 0.4 * std::sin(kTau * (600 + 2400 * t) * t) * std::exp(-t * 12); });
}

double noteFrequency(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A tune from (start beat, length in beats, semitone from A4, loudness) notes over a drone, with a soft
// attack and release on each note; the last note ends before the loop point so the loop is clean.
Samples tune(double beatsPerMinute, double beats, const std::vector<std::array<double, 4>>& notes, int drone,
             double brightness) {
    const double beat = 60.0 / beatsPerMinute;
    Samples s(static_cast<std::size_t>(beats * beat * kRate), 0.0);
    auto add = [&](double start, double length, double frequency, double loudness) {
        const std::size_t from = static_cast<std::size_t>(start * kRate);
        const std::size_t count = static_cast<std::size_t>(length * kRate);
        for (std::size_t i = 0; i < count && from + i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double envelope = std::min(1.0, t * 30) * std::min(1.0, (length - t) * 8);
            const double phase = kTau * frequency * t;
            s[from + i] += loudness * envelope *
                           (std::sin(phase) + brightness * 0.3 * std::sin(2 * phase) + brightness * 0.1 * std::sin(3 * phase));
        }
    };
    add(0, beats * beat, noteFrequency(drone), 0.08);
    add(0, beats * beat, noteFrequency(drone + 7), 0.05);
    for (const auto& n : notes) add(n[0] * beat, n[1] * beat, noteFrequency(static_cast<int>(n[2])), n[3]);
    return s;
}

Samples hallTheme() {
    // A stately march in D: melody over chord tones, sixteen beats.
    std::vector<std::array<double, 4>> notes;
    const int melody[] = {5, 9, 12, 9, 7, 5, 4, 5, 9, 12, 14, 12, 9, 7, 5, 5};
    const int bass[] = {-19, -19, -22, -22, -26, -26, -24, -24};
    for (int i = 0; i < 16; ++i) notes.push_back({double(i), 0.9, double(melody[i]), 0.22});
    for (int i = 0; i < 8; ++i) notes.push_back({double(i * 2), 1.9, double(bass[i]), 0.18});
    return tune(84, 16, notes, -31, 0.8);
}

Samples cloisterTheme() {
    // A light pentatonic air over a drone, like a flute in a garden.
    std::vector<std::array<double, 4>> notes;
    const int air[] = {10, 12, 15, 17, 15, 12, 10, 7, 10, 12, 17, 19, 17, 15, 12, 10};
    for (int i = 0; i < 16; ++i) notes.push_back({i * 0.75, 0.7, double(air[i]), 0.2});
    return tune(100, 12, notes, -26, 0.2);
}

}  // namespace

void writeSounds(const std::string& folder) {
    const std::string f = folder + "/";
    writeWav(f + "step_wood.wav", footstep(110, 0.3, 0.09));
    writeWav(f + "step_stone.wav", footstep(180, 0.9, 0.07));
    writeWav(f + "step_grass.wav", footstep(80, 0.05, 0.1));
    writeWav(f + "click.wav", synth(0.04, [](double t) { return 0.5 * std::sin(kTau * 2000 * t) * std::exp(-t * 120); }));
    writeWav(f + "bell.wav", bell());
    writeWav(f + "drawer.wav", scrape(0.45, 9));
    writeWav(f + "scratch.wav", scrape(0.5, 23));
    writeWav(f + "stamp.wav", footstep(70, 0.6, 0.2));
    writeWav(f + "door.wav", creak());
    writeWav(f + "pickup.wav", chirp());
    writeWav(f + "hall_theme.wav", hallTheme());
    writeWav(f + "cloister_theme.wav", cloisterTheme());
}

}  // namespace corvenna01_assets

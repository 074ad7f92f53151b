#include "content/audio/EngineSounds.h"

#include <array>
#include <cmath>

#include "content/audio/Synth.h"

namespace content {

using namespace synth;

namespace {

constexpr int kHarmonics = 12;
constexpr int kCylinders = 8;

struct EngineVoice {
    int firingHz;
    std::array<float, kHarmonics> harmonics;  // levels of the 1st..12th harmonic of the firing frequency
    // A cross-plane V8 fires its two banks unevenly (left, right, left, left, right, left, right,
    // right): the banks' exhausts beat against each other once per engine cycle, the burble.
    float bankBeat;
    float thump;  // each firing's exhaust pulse: a short ring at `thumpHz`
    float thumpHz;
    float thumpDecay;  // seconds
    float noiseLevel;  // intake and exhaust hiss
    float noiseCutoff;
    float peak;
    unsigned seed;
};

// Left bank = +1, right bank = -1, in firing order.
constexpr std::array<float, kCylinders> kBankOrder = {1, -1, 1, 1, -1, 1, -1, -1};

EngineVoice VoiceFor(EngineLoop which) {
    switch (which) {
        case EngineLoop::LowAccel:  // a big V8 on the gas: deep, lumpy, a hard exhaust bark
            return {kLowFiringHz,
                    {1.0f, 0.62f, 0.5f, 0.42f, 0.3f, 0.24f, 0.18f, 0.14f, 0.1f, 0.07f, 0.05f, 0.04f},
                    0.32f,
                    0.55f,
                    150.0f,
                    0.006f,
                    0.12f,
                    1400.0f,
                    0.8f,
                    11u};
        case EngineLoop::LowDecel:  // off the gas: the burble with a soft, dull exhaust
            return {
                kLowFiringHz, {1.0f, 0.45f, 0.22f, 0.12f, 0.06f, 0.03f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                0.42f,        0.35f,
                110.0f,       0.008f,
                0.05f,        600.0f,
                0.55f,        23u};
        case EngineLoop::HighAccel:  // high revs on the gas: a smooth howl with a bright edge
            return {kHighFiringHz,
                    {1.0f, 0.55f, 0.42f, 0.36f, 0.4f, 0.55f, 0.62f, 0.5f, 0.34f, 0.2f, 0.12f, 0.07f},
                    0.06f,
                    0.12f,
                    900.0f,
                    0.002f,
                    0.16f,
                    3500.0f,
                    0.8f,
                    37u};
        case EngineLoop::HighDecel:  // high revs off the gas: a thinner whine
            return {
                kHighFiringHz, {1.0f, 0.4f, 0.2f, 0.12f, 0.12f, 0.16f, 0.14f, 0.08f, 0.04f, 0.0f, 0.0f, 0.0f},
                0.05f,         0.06f,
                700.0f,        0.002f,
                0.07f,         1500.0f,
                0.55f,         41u};
    }
    return VoiceFor(EngineLoop::LowAccel);
}

}  // namespace

std::vector<float> MakeEngineLoop(EngineLoop which) {
    const EngineVoice v = VoiceFor(which);
    const std::size_t length = kRate;  // one second: a whole number of engine cycles
    // Each firing's level: its bank's share, and a little unevenness that repeats every engine
    // cycle (eight firings), so the loop joins seamlessly.
    Noise random(v.seed);
    std::array<float, kCylinders> level{};
    for (int k = 0; k < kCylinders; ++k) level[k] = 1.0f + v.bankBeat * kBankOrder[k] + 0.04f * random.Next();

    std::vector<float> hiss = LoopedNoise(length, v.noiseCutoff, v.seed * 7u + 1u);
    std::vector<float> out(length);
    const double period = 1.0 / v.firingHz;
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cycle = t * v.firingHz;
        const long long k = static_cast<long long>(cycle);
        const float f = static_cast<float>(cycle - static_cast<double>(k));
        float tone = 0.0f;
        for (int h = 0; h < kHarmonics; ++h)
            if (v.harmonics[h] > 0.0f) tone += v.harmonics[h] * Sine(cycle * (h + 1) + 0.13 * h * h);
        // The level glides from this firing's to the next one's, so the bank beat has no edges.
        const float a = level[k % kCylinders], b = level[(k + 1) % kCylinders];
        const float swell = a + (b - a) * (0.5f - 0.5f * std::cos(3.14159265f * f));
        // The exhaust pulse rings after each firing and has died away before the next.
        const double since = f * period;
        const float ring =
            FastExp(static_cast<float>(-since / v.thumpDecay)) * Sine(since * v.thumpHz) * (1.0f - f);
        const float stroke = 0.75f + 0.25f * Sine(cycle + 0.25);
        out[i] = swell * (tone * stroke + v.thump * 4.0f * ring) + v.noiseLevel * 8.0f * hiss[i] * stroke;
    }
    Normalize(out, v.peak);
    return out;
}

}  // namespace content

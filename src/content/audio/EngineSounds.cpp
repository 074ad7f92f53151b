#include "content/audio/EngineSounds.h"

#include <cmath>

#include "content/audio/Synth.h"

namespace content {

using namespace synth;

namespace {

struct EngineVoice {
    int firingHz;
    float harmonics[8];  // levels of the 1st..8th harmonic of the firing frequency
    float subLevel;      // half-order rumble of an uneven firing order
    float jitter;        // cycle-to-cycle unevenness of the firing pulses
    float noiseLevel;    // intake and exhaust hiss
    float noiseCutoff;
    float peak;
    unsigned seed;
};

EngineVoice VoiceFor(EngineLoop which) {
    switch (which) {
        case EngineLoop::LowAccel:
            return {kLowFiringHz, {1.0f, 0.7f, 0.55f, 0.4f, 0.3f, 0.22f, 0.15f, 0.1f},
                    0.45f,        0.12f,
                    0.18f,        1500.0f,
                    0.8f,         11u};
        case EngineLoop::LowDecel:
            return {kLowFiringHz, {1.0f, 0.45f, 0.2f, 0.1f, 0.05f, 0.02f, 0.0f, 0.0f},
                    0.35f,        0.3f,
                    0.06f,        700.0f,
                    0.55f,        23u};
        case EngineLoop::HighAccel:
            return {kHighFiringHz, {1.0f, 0.6f, 0.45f, 0.35f, 0.25f, 0.18f, 0.12f, 0.08f},
                    0.2f,          0.06f,
                    0.22f,         3000.0f,
                    0.8f,          37u};
        case EngineLoop::HighDecel:
            return {kHighFiringHz, {1.0f, 0.35f, 0.15f, 0.06f, 0.03f, 0.0f, 0.0f, 0.0f},
                    0.15f,         0.2f,
                    0.08f,         1200.0f,
                    0.55f,         41u};
    }
    return VoiceFor(EngineLoop::LowAccel);
}

}  // namespace

std::vector<float> MakeEngineLoop(EngineLoop which) {
    const EngineVoice v = VoiceFor(which);
    const std::size_t length = kRate;  // one second: a whole number of cycles of every partial
    const int cycles = v.firingHz;

    // One level per firing pulse, joined smoothly; the list wraps, so the loop does too.
    Noise random(v.seed);
    std::vector<float> pulse(cycles);
    for (float& p : pulse) p = 1.0f + v.jitter * random.Next();

    std::vector<float> hiss = LoopedNoise(length, v.noiseCutoff, v.seed * 7u + 1u);
    std::vector<float> out(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cycle = t * v.firingHz;
        float s = 0.0f;
        for (int h = 0; h < 8; ++h)
            if (v.harmonics[h] > 0.0f) s += v.harmonics[h] * Sine(cycle * (h + 1) + 0.13 * h * h);
        s += v.subLevel * Sine(cycle * 0.5);
        // Each firing stroke swells and fades: a pulse per cycle, uneven from cycle to cycle.
        const int k = static_cast<int>(cycle);
        const float f = static_cast<float>(cycle - k);
        const float level = pulse[k % cycles] + (pulse[(k + 1) % cycles] - pulse[k % cycles]) *
                                                    (0.5f - 0.5f * std::cos(3.14159265f * f));
        const float stroke = 0.75f + 0.25f * Sine(cycle + 0.25);
        out[i] = s * level * stroke + v.noiseLevel * 8.0f * hiss[i] * stroke;
    }
    Normalize(out, v.peak);
    return out;
}

}  // namespace content

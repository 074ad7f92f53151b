/*
 * Makes and shapes raw sound samples at kRate per second. A sine table and a seeded generator
 * supply values, the two filters take one sample per Step and carry their state to the next call,
 * and Normalize and FadeEnds rework a finished buffer in place. One filter object therefore serves
 * one signal, fed in time order.
 */
#include "content/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

const float* SineTable() {
    static const auto table = [] {
        // The extra entry closes the turn, so Sine can read table[i + 1] at i = 4095 without
        // wrapping.
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineTableSize));
        return t;
    }();
    return table.data();
}

float NoteHz(int midi) {
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

// These shifts turn only 0 into 0, and the constructor replaces a zero seed, so the state can't
// get stuck there.
float Noise::Next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

float Noise::Uniform(float lo, float hi) {
    return lo + (hi - lo) * 0.5f * (Next() + 1.0f);
}

float LowPass::Step(float x, float cutoffHz) {
    const float a = 1.0f - std::exp(-static_cast<float>(kTwoPi) * cutoffHz / kRate);
    value += a * (x - value);
    return value;
}

float BandPass::Step(float x, float centreHz, float q) {
    const float f =
        2.0f * std::sin(static_cast<float>(kTwoPi) * 0.5f * std::min(centreHz, kRate / 6.0f) / kRate);
    // With the centre capped at 44100 / 6 = 7350 Hz, f is at most 2 sin(30 degrees) = 1, which
    // keeps the feedback below from running away.
    const float damp = 1.0f / std::max(q, 0.5f);
    const float high = x - low_ - damp * band_;
    band_ += f * high;
    low_ += f * band_;
    return band_;
}

std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Dividing by a zero peak would turn silence into NaN.
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& s : samples) s *= k;
}

void FadeEnds(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, Samples(fadeInSeconds));
    const std::size_t out = std::min(n, Samples(fadeOutSeconds));
    // If a short buffer makes the ramps overlap, their gains multiply.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

std::vector<float> LoopedNoise(std::size_t length, float cutoffHz, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> white(length);
    for (float& w : white) w = noise.Next();
    // Two poles in a row for a softer hiss; the first lap only settles the filters.
    LowPass a, b;
    std::vector<float> out(length);
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < length; ++i) out[i] = b.Step(a.Step(white[i], cutoffHz), cutoffHz);
    return out;
}

}  // namespace content::synth

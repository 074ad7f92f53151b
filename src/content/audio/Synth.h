#pragma once
// Small building blocks for the sounds made in code: a seeded noise source, a table sine,
// filters and envelopes, and a buffer that wraps round so loops join without a seam.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content::synth {

inline constexpr int kRate = 44100;

inline constexpr int kSineTableSize = 4096;
const float* SineTable();  // kSineTableSize + 1 entries, one full turn

// Sine of a phase given in cycles (1.0 = one full turn), from a table: fast and smooth enough.
inline float Sine(double cycles) {
    static const float* table = SineTable();
    const double pos = cycles * kSineTableSize;
    long long whole = static_cast<long long>(pos);
    if (pos < static_cast<double>(whole)) --whole;
    const float frac = static_cast<float>(pos - static_cast<double>(whole));
    const int i = static_cast<int>(whole & (kSineTableSize - 1));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Frequency of a MIDI note number (69 = A 440 Hz).
float NoteHz(int midi);

// Seeded white noise in -1..1 (the same seed gives the same sound on every machine).
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next();
    float Uniform(float lo, float hi);  // a random value in lo..hi

  private:
    std::uint32_t state_;
};

// One-pole low pass; `cutoffHz` may change from sample to sample.
class LowPass {
  public:
    float Step(float x, float cutoffHz);
    float value = 0.0f;
};

// State-variable band pass with a resonance (q > 0.5).
class BandPass {
  public:
    float Step(float x, float centreHz, float q);

  private:
    float low_ = 0.0f, band_ = 0.0f;
};

// Seconds to a whole number of samples.
std::size_t Samples(double seconds);

// e^x, fast and a little rough (about 1e-4 relative error): for envelopes. The whole part of
// x log2 e goes straight into the float's exponent, the rest through a short polynomial.
inline float FastExp(float x) {
    if (x < -80.0f) return 0.0f;
    if (x > 80.0f) x = 80.0f;
    const float y = x * 1.44269504f;
    int whole = static_cast<int>(y);
    if (y < static_cast<float>(whole)) --whole;
    const float f = y - static_cast<float>(whole);
    const float p = 1.0f + f * (0.69314718f +
                                f * (0.24022651f + f * (0.05550411f + f * (0.00961813f + f * 0.00133336f))));
    return p * std::bit_cast<float>(static_cast<std::uint32_t>(whole + 127) << 23);
}
// Exponential decay to about -60 dB after `seconds`.
inline float Decay(double t, double seconds) {
    return FastExp(static_cast<float>(-6.9 * t / seconds));
}
// Linear rise over `attack` seconds, then exponential decay over `release` seconds.
inline float Pluck(double t, double attack, double release) {
    if (t < attack) return static_cast<float>(t / attack);
    return Decay(t - attack, release);
}

// fn(t) for t = 0 .. seconds, with the last few milliseconds faded out (a note cut short does
// not click).
template <class F>
std::vector<float> Render(double seconds, F&& fn) {
    const std::size_t n = Samples(seconds);
    const std::size_t fade = std::min(n, Samples(0.003));
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = fn(static_cast<double>(i) / kRate);
        if (i + fade >= n) out[i] *= static_cast<float>(n - i) / static_cast<float>(fade + 1);
    }
    return out;
}

// A buffer that wraps round: what is written past the end lands at the start, so a loop made
// in it joins without a seam.
class LoopBuffer {
  public:
    explicit LoopBuffer(std::size_t length) : data_(length, 0.0f) {}
    std::size_t size() const { return data_.size(); }
    float& operator[](std::size_t i) { return data_[i % data_.size()]; }
    // Adds fn(t) for t = 0 .. seconds (t in seconds since `start`), from sample `start` on. The
    // last few milliseconds fade out, so a note cut short does not click.
    template <class F>
    void Add(std::size_t start, double seconds, F&& fn) {
        const std::size_t n = Samples(seconds);
        const std::size_t fade = std::min(n, Samples(0.003));
        for (std::size_t i = 0; i < n; ++i) {
            float s = fn(i / double(kRate));
            if (i + fade >= n) s *= static_cast<float>(n - i) / static_cast<float>(fade + 1);
            data_[(start + i) % data_.size()] += s;
        }
    }
    // Adds a sound made beforehand (see Render), scaled by `gain`, from sample `start` on.
    void Mix(std::size_t start, const std::vector<float>& sound, float gain) {
        const std::size_t size = data_.size();
        std::size_t at = start % size;
        for (float s : sound) {
            data_[at] += gain * s;
            if (++at == size) at = 0;
        }
    }
    std::vector<float> Take() { return std::move(data_); }

  private:
    std::vector<float> data_;
};

// Scales so the loudest sample reaches `peak`.
void Normalize(std::vector<float>& samples, float peak);
// Short fades at both ends so a one-shot starts and ends at rest (no click).
void FadeEnds(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds);
// Periodic noise for a loop: white noise low-passed round the loop twice, so the filter's state
// at the end matches the start.
std::vector<float> LoopedNoise(std::size_t length, float cutoffHz, std::uint32_t seed);

}  // namespace content::synth

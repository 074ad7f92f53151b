/*
 * Creates immutable mono clips from floats, 16-bit integers or a function run on first read, and
 * converts them back to 16-bit for the device. Every route passes the same rate check and sample
 * repair, so readers can count on finite values in -1..1. A deferred clip knows its length from
 * the start and fills in its samples once, under a once-flag.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/log/Log.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextClipId{1};
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr int kFallbackRate = 44100;
}  // namespace

// The size is read before the vector is moved from. This relies on sampleCount_ being declared
// ahead of samples_ in the class, since members are initialised in declaration order.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      sampleCount_(samples.size()),
      sampleRate_(sampleRate),
      id_(g_nextClipId++),
      samples_(std::move(samples)) {}

int AudioClip::CheckedRate(const std::string& name, int sampleRate) {
    if (sampleRate >= kMinRate && sampleRate <= kMaxRate) return sampleRate;
    Log::Warning("Audio clip \"" + name + "\": sample rate " + std::to_string(sampleRate) +
                 " Hz is out of range, using 44100 Hz");
    return kFallbackRate;
}

void AudioClip::Repair(const std::string& name, std::vector<float>& samples) {
    std::size_t repaired = 0;
    for (float& s : samples) {
        // This test comes first because clamp would let NaN through. Infinity also becomes 0, not
        // 1, while 1.5 becomes 1.
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++repaired;
        } else if (s > 1.0f || s < -1.0f) {
            s = std::clamp(s, -1.0f, 1.0f);
            ++repaired;
        }
    }
    if (repaired > 0)
        Log::Warning("Audio clip \"" + name + "\": " + std::to_string(repaired) +
                     " samples were not finite or outside -1..1 and were repaired");
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                int sampleRate) {
    sampleRate = CheckedRate(name, sampleRate);
    Repair(name, samples);
    // The constructor is private, so make_shared cannot be used here.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), sampleRate));
}

std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                                               std::function<std::vector<float>()> make) {
    sampleRate = CheckedRate(name, sampleRate);
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, sampleRate));
    // The constructor counted an empty vector, so the promised length is put in afterwards.
    // length() then works without making any samples.
    clip->sampleCount_ = sampleCount;
    clip->make_ = std::move(make);
    return clip;
}

std::span<const float> AudioClip::samples() const {
    // Concurrent first readers wait until one of them has made the samples. The make function must
    // not read this same clip's samples, or it would wait on itself. If it throws, the flag stays
    // unset and the next read tries again.
    std::call_once(made_, [this] {
        if (!make_) return;
        std::vector<float> made = make_();
        // Frees whatever the function captured, as it is not needed again.
        make_ = nullptr;
        Repair(name_, made);
        if (made.size() != sampleCount_) {
            Log::Warning("Audio clip \"" + name_ + "\": made " + std::to_string(made.size()) +
                         " samples instead of " + std::to_string(sampleCount_) + ", fitted to the length");
            made.resize(sampleCount_, 0.0f);
        }
        samples_ = std::move(made);
    });
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                int sampleRate) {
    std::vector<float> floats(samples.size());
    // The same scale as ToInt16, so a clip survives the round trip; -32768 is held at -1.
    for (std::size_t i = 0; i < samples.size(); ++i)
        floats[i] = std::max(-1.0f, static_cast<float>(samples[i]) / 32767.0f);
    return FromFloat(std::move(name), std::move(floats), sampleRate);
}

double AudioClip::length() const {
    return static_cast<double>(sampleCount_) / static_cast<double>(sampleRate_);
}

// Scaling by 32767 keeps both ends in range: 1 gives 32767, -1 gives -32767, and 0.5 gives
// 16383.5, which rounds to 16384.
std::vector<std::int16_t> AudioClip::ToInt16() const {
    const std::span<const float> in = samples();
    std::vector<std::int16_t> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace engine

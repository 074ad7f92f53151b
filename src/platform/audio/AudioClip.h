#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mono sound held in memory as float samples in -1..1 at a fixed sample rate. Clips are shared
// (sources and one-shots keep the clip alive while they play) and never change once made.
class AudioClip {
  public:
    // Out-of-range input is repaired with a log line: NaN/inf samples become 0, samples beyond
    // -1..1 are clamped, a sample rate outside 8000..192000 Hz falls back to 44100.
    static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> samples, int sampleRate);
    static std::shared_ptr<AudioClip> FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                int sampleRate);
    // A clip of known length whose samples are made by `make` the first time anything reads
    // them (a run without a sound device never does). Made samples are repaired as FromFloat
    // does, and cut or padded with silence to `sampleCount` with a log line.
    static std::shared_ptr<AudioClip> Deferred(std::string name, std::size_t sampleCount, int sampleRate,
                                               std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    int frequency() const { return sampleRate_; }  // samples per second
    int channels() const { return 1; }
    std::size_t sampleCount() const { return sampleCount_; }
    double length() const;  // seconds
    std::span<const float> samples() const;
    // The samples as signed 16-bit integers (what the sound device is given).
    std::vector<std::int16_t> ToInt16() const;

    // A unique id for the life of the process (the device keys its buffers by it).
    std::uint64_t id() const { return id_; }

  private:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    static int CheckedRate(const std::string& name, int sampleRate);
    static void Repair(const std::string& name, std::vector<float>& samples);

    std::string name_;
    std::size_t sampleCount_;
    int sampleRate_;
    std::uint64_t id_;
    // Made once, on first read, for a deferred clip.
    mutable std::once_flag made_;
    mutable std::function<std::vector<float>()> make_;
    mutable std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

// Mono 16-bit PCM WAV files: for listening to clips made in code and checking them with tools.
class WavFile {
  public:
    // Returns false (with a log line) when the file cannot be written.
    static bool Save(const AudioClip& clip, const std::string& path);
    // Reads a mono or stereo (mixed down) 16-bit PCM file; null with a log line on failure.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};

}  // namespace engine

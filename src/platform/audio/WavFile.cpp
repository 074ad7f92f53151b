/*
 * Saves a clip as a 44-byte header followed by mono samples, and loads a file by walking its
 * chunks until it meets sound data. Numbers are built byte by byte, which keeps the file
 * little-endian on any machine. Load holds the whole file in memory and checks a chunk's stated
 * size against it before reading the body.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

namespace {
void Put32(std::ofstream& f, std::uint32_t v) {
    // Lowest byte first: 0x01020304 is written as 04 03 02 01.
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    f.write(reinterpret_cast<const char*>(b), 4);
}
void Put16(std::ofstream& f, std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    f.write(reinterpret_cast<const char*>(b), 2);
}
std::uint32_t Get32(const unsigned char* p) {
    // The top byte is widened to unsigned before the shift, since a value of 128 or more would
    // overflow a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
}  // namespace

bool WavFile::Save(const AudioClip& clip, const std::string& path) {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        Log::Warning("WAV file \"" + path + "\" could not be written");
        return false;
    }
    const std::vector<std::int16_t> pcm = clip.ToInt16();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.frequency());
    f.write("RIFF", 4);
    // Counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header, then the samples. 100 samples give 36 + 200 = 236.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, rate);
    // Bytes per second at 2 bytes per frame, so 44100 Hz gives 88200; the next two fields are the
    // bytes per frame and bits per sample.
    Put32(f, rate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (std::int16_t s : pcm) Put16(f, static_cast<std::uint16_t>(s));
    // A failed stream stays failed, so one test stands in for a check after each write.
    if (!f) {
        Log::Warning("WAV file \"" + path + "\" could not be written");
        return false;
    }
    return true;
}

std::shared_ptr<AudioClip> WavFile::Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto fail = [&path](const char* why) {
        Log::Warning("WAV file \"" + path + "\" " + why);
        return std::shared_ptr<AudioClip>();
    };
    // A file that can't be opened leaves no bytes and fails the size test, which also keeps both
    // comparisons within the data.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("is missing or not a WAV file");
    int channels = 0, rate = 0, bits = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t size = Get32(&bytes[pos + 4]);
        const unsigned char* body = &bytes[pos + 8];
        if (pos + 8 + size > bytes.size()) return fail("is cut short");
        if (std::memcmp(&bytes[pos], "fmt ", 4) == 0 && size >= 16) {
            if (Get16(body) != 1) return fail("is not plain PCM");
            channels = Get16(body + 2);
            rate = static_cast<int>(Get32(body + 4));
            bits = Get16(body + 14);
        } else if (std::memcmp(&bytes[pos], "data", 4) == 0) {
            // bits is still 0 if no format chunk came first, so data ahead of its format is
            // rejected here too.
            if (bits != 16 || (channels != 1 && channels != 2)) return fail("is not 16-bit mono or stereo");
            // Division drops an incomplete last frame: 10 bytes of stereo make 2 frames.
            const std::size_t frames = size / (2u * channels);
            std::vector<std::int16_t> pcm(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(Get16(body + (i * channels + c) * 2));
                // Stereo is averaged, with the sum held in an int: 30000 + 30000 doesn't fit 16
                // bits, but its half does.
                pcm[i] = static_cast<std::int16_t>(sum / channels);
            }
            return AudioClip::FromInt16(path, pcm, rate);
        }
        // Chunks are padded to an even length that their size leaves out: a 5-byte body moves pos
        // on by 14.
        pos += 8 + size + (size & 1u);
    }
    return fail("has no sound data");
}

}  // namespace engine

/*
 * Converts a recorded run to a compact byte string and back, and moves it to and from disk. The
 * layout is the magic text, then seed, result bits and pose count as 32-bit values, then seven
 * deltas per pose, then a checksum over everything before it. Encode and Decode must keep the same
 * field order and the same starting values, since each delta has meaning only relative to the sum
 * of those before it. Load and Save wrap the two with file access and turn failures into log
 * lines.
 */
#include "data/GhostTrack.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files/SafeWrite.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace game {

namespace {

constexpr std::string_view kMagic = "MLGHOST1";
constexpr float kQuatScale = 32767.0f;
constexpr std::size_t kMaxPoses = 60 * 60 * 50;  // an hour of physics steps

// The 32-bit FNV-1a hash: XOR first, then multiply, wrapping in unsigned arithmetic. Reading the
// bytes as unsigned char keeps values from 0x80 up from being sign-extended.
std::uint32_t Fnv1a(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

void PutU32(std::string& out, std::uint32_t v) {
    // Lowest byte first whatever the machine's own byte order, matching Reader::U32.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutVarint(std::string& out, std::int64_t value) {
    // Zigzag folds the sign into the lowest bit so small negative deltas stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. A delta of 100 becomes 200, written as the two bytes C8 01, the high bit
    // marking that more follows.
    auto zig = static_cast<std::uint64_t>((value << 1) ^ (value >> 63));
    while (zig >= 0x80) {
        out.push_back(static_cast<char>((zig & 0x7f) | 0x80));
        zig >>= 7;
    }
    out.push_back(static_cast<char>(zig));
}

struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    bool U32(std::uint32_t& v) {
        // Relies on at never passing the end; otherwise the unsigned subtraction would wrap.
        if (bytes.size() - at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at++])) << (8 * i);
        return true;
    }
    bool Varint(std::int64_t& value) {
        std::uint64_t zig = 0;
        // Ten bytes are enough for 64 bits. A tenth byte that still asks for another ends the loop
        // and fails the read.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= bytes.size()) return false;
            const auto c = static_cast<unsigned char>(bytes[at++]);
            zig |= static_cast<std::uint64_t>(c & 0x7f) << shift;
            if (!(c & 0x80)) {
                // Undoes the zigzag: 3 gives 1 ^ -1 = -2.
                value = static_cast<std::int64_t>(zig >> 1) ^ -static_cast<std::int64_t>(zig & 1);
                return true;
            }
        }
        return false;
    }
};

std::int16_t QuatStep(float v) {
    // Rounding in the normalisation can leave a component just above 1, which would no longer fit
    // in 16 bits after scaling, hence the clamp.
    return static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * kQuatScale));
}

}  // namespace

GhostPose GhostPose::From(const engine::Vec3& position, const engine::Quat& rotation) {
    GhostPose p;
    p.x = static_cast<std::int32_t>(std::lround(position.x * 1000.0f));
    p.y = static_cast<std::int32_t>(std::lround(position.y * 1000.0f));
    p.z = static_cast<std::int32_t>(std::lround(position.z * 1000.0f));
    const engine::Quat q = glm::normalize(rotation);
    p.qx = QuatStep(q.x);
    p.qy = QuatStep(q.y);
    p.qz = QuatStep(q.z);
    p.qw = QuatStep(q.w);
    return p;
}

engine::Vec3 GhostPose::position() const {
    return engine::Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) / 1000.0f;
}

engine::Quat GhostPose::rotation() const {
    // The constructor takes w first, unlike the field order. Rounding leaves the length slightly
    // off 1, so the result is normalised again; four zeros have no direction and become the
    // identity.
    const engine::Quat q(qw / kQuatScale, qx / kQuatScale, qy / kQuatScale, qz / kQuatScale);
    return glm::length(q) > 0 ? glm::normalize(q) : engine::Quat(1, 0, 0, 0);
}

std::string GhostTrack::Encode() const {
    std::string out(kMagic);
    PutU32(out, seed);
    std::uint32_t resultBits = 0;
    std::memcpy(&resultBits, &result, sizeof resultBits);
    PutU32(out, resultBits);
    PutU32(out, static_cast<std::uint32_t>(poses.size()));
    // All zeros, not the default pose whose qw is 32767, because Decode also sums from zero. The
    // first pose is thus written as its absolute values.
    GhostPose last{0, 0, 0, 0, 0, 0, 0};
    for (const GhostPose& p : poses) {
        // Widened before subtracting, as the difference of two 32-bit positions may not fit in 32
        // bits.
        PutVarint(out, std::int64_t{p.x} - last.x);
        PutVarint(out, std::int64_t{p.y} - last.y);
        PutVarint(out, std::int64_t{p.z} - last.z);
        PutVarint(out, std::int64_t{p.qx} - last.qx);
        PutVarint(out, std::int64_t{p.qy} - last.qy);
        PutVarint(out, std::int64_t{p.qz} - last.qz);
        PutVarint(out, std::int64_t{p.qw} - last.qw);
        last = p;
    }
    // The hash is computed before PutU32 appends anything, so it does not cover itself.
    PutU32(out, Fnv1a(out));
    return out;
}

std::optional<GhostTrack> GhostTrack::Decode(std::string_view bytes, std::string& error) {
    // The 16 bytes are seed, result, count and checksum, so a track with no poses still passes.
    // This check is also why the U32 results below can go untested.
    if (bytes.size() < kMagic.size() + 16 || bytes.substr(0, kMagic.size()) != kMagic) {
        error = "not a ghost file";
        return std::nullopt;
    }
    Reader tail{bytes, bytes.size() - 4};
    std::uint32_t sum = 0;
    tail.U32(sum);
    if (sum != Fnv1a(bytes.substr(0, bytes.size() - 4))) {
        error = "checksum does not match";
        return std::nullopt;
    }
    // The checksum is cut off here, so a pose cannot read into it.
    Reader r{bytes.substr(0, bytes.size() - 4), kMagic.size()};
    GhostTrack track;
    std::uint32_t resultBits = 0, count = 0;
    r.U32(track.seed);
    r.U32(resultBits);
    r.U32(count);
    std::memcpy(&track.result, &resultBits, sizeof resultBits);
    // Tested before reserve, so a wrong count cannot request a huge block of memory. The limit is
    // 180000 poses.
    if (count > kMaxPoses) {
        error = "too many poses";
        return std::nullopt;
    }
    // Running totals per component: x deltas of 1500, 20 and -5 give 1500, 1520 and 1515.
    std::int64_t v[7] = {0, 0, 0, 0, 0, 0, 0};
    track.poses.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::int64_t& value : v) {
            std::int64_t delta = 0;
            if (!r.Varint(delta)) {
                error = "cut short";
                return std::nullopt;
            }
            value += delta;
        }
        GhostPose p;
        p.x = static_cast<std::int32_t>(v[0]);
        p.y = static_cast<std::int32_t>(v[1]);
        p.z = static_cast<std::int32_t>(v[2]);
        p.qx = static_cast<std::int16_t>(v[3]);
        p.qy = static_cast<std::int16_t>(v[4]);
        p.qz = static_cast<std::int16_t>(v[5]);
        p.qw = static_cast<std::int16_t>(v[6]);
        track.poses.push_back(p);
    }
    // Leftover bytes mean that the count and the pose data disagree, so the whole track is
    // refused.
    if (r.at != r.bytes.size()) {
        error = "bytes after the last pose";
        return std::nullopt;
    }
    return track;
}

std::string GhostTrack::PathFor(const std::string& level) {
    const std::string database = engine::Prefs::DatabasePath();
    if (database.empty()) return "";
    return (std::filesystem::path(database).parent_path() / ("ghost-" + level + ".bin")).string();
}

std::optional<GhostTrack> GhostTrack::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    // The view given to Decode points into a temporary string that lives only for this statement;
    // the track holds its own copies of the values. An empty file ends up here as well and is
    // refused as too short.
    std::optional<GhostTrack> track = Decode(bytes.str(), error);
    if (!track) engine::Log::Warning("Ghost file " + path + " ignored: " + error);
    return track;
}

bool GhostTrack::Save(const std::string& path) const {
    std::string error;
    if (engine::WriteFileSafely(path, Encode(), error)) return true;
    engine::Log::Warning("Ghost file " + path + " not written: " + error);
    return false;
}

}  // namespace game

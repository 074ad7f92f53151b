#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace game {

// A truck's pose, quantised: position in millimetres, rotation as a unit quaternion in steps of
// 1/32767. What is recorded is already quantised, so a replay shows exactly the recorded poses.
struct GhostPose {
    std::int32_t x = 0, y = 0, z = 0;
    std::int16_t qx = 0, qy = 0, qz = 0, qw = 32767;

    static GhostPose From(const engine::Vec3& position, const engine::Quat& rotation);
    engine::Vec3 position() const;
    engine::Quat rotation() const;
    bool operator==(const GhostPose&) const = default;
};

// The best run of a level: one pose every physics step, the road's seed it was driven on and its
// result (a race time, or an endless score). Stored compactly: each pose as zigzag varint deltas
// from the one before (a few bytes a step), closed by a checksum so a damaged file is told apart.
struct GhostTrack {
    std::uint32_t seed = 0;
    float result = 0;
    std::vector<GhostPose> poses;

    std::string Encode() const;
    // Nothing, with `error` saying why, for a file that is not a whole ghost.
    static std::optional<GhostTrack> Decode(std::string_view bytes, std::string& error);

    // The file of a level ("ghost-career-5.bin") in the data folder of the open preferences; ""
    // while they live only in memory.
    static std::string PathFor(const std::string& level);
    // A missing file is nothing; a damaged one is ignored with a log line.
    static std::optional<GhostTrack> Load(const std::string& path);
    // Written whole or not at all; false with a log line on failure.
    bool Save(const std::string& path) const;
};

}  // namespace game

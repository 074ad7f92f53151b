/*
 * Implements scalar, angle, vector and quaternion helpers that depend on their arguments alone.
 * SmoothDamp also writes to its velocity reference, which the caller has to keep from one step to
 * the next. The angle functions rest on DeltaAngle and Repeat, so they take the short way round,
 * and degrees become radians only around the trigonometric calls.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine::math {

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float Repeat(float t, float length) {
    // Floor rounds down, so negative input wraps upward: Repeat(-30, 360) is -30 + 360 = 330.
    // Rounding can still land on length itself, which the clamp lets through.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 350 toward 10 by at most 15, delta is 20 and the answer is
    // 365. The next call copes, as DeltaAngle(365, 10) is 5.
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Critically damped spring, as game designers expect of a follow value.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // The polynomial approximates e to the power x, so this is the spring's decay over dt without
    // a call to std::exp.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees is what limits its speed; adjustedTarget is then the
    // nearer point it heads for.
    change = Clamp(change, -maxChange, maxChange);
    float adjustedTarget = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = adjustedTarget + (change + temp) * exp;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    float dot = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * kRad2Deg;
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length: v (1, 2, 3) with normal (0,
    // 2, 0) loses (0, 2, 0) * 4 / 4 and gives (1, 0, 3).
    return v - normal * glm::dot(v, normal) / sq;
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    if (len > maxLength && len > 0.0f) return v / len * maxLength;
    return v;
}

Vec3 SafeNormalize(const Vec3& v) {
    float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3(0.0f);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, SafeNormalize(axis));
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
    Vec3 forward = SafeNormalize(forwardIn);
    if (forward == Vec3(0.0f)) return Quat(1, 0, 0, 0);
    Vec3 up = SafeNormalize(upIn);
    Vec3 right = glm::cross(up, forward);
    // A zero up vector also ends here, since its cross product is zero.
    if (glm::length(right) < 1e-5f) {
        // forward parallel to up: pick any perpendicular up.
        Vec3 alt = std::fabs(forward.y) < 0.99f ? kUp : kForward;
        right = glm::cross(alt, forward);
    }
    right = glm::normalize(right);
    // The given up need not be perpendicular to forward, so it is rebuilt here; quat_cast needs
    // three perpendicular unit axes.
    up = glm::cross(forward, right);
    glm::mat3 m(right, up, forward);  // columns: x, y, z axes
    return glm::normalize(glm::quat_cast(m));
}

namespace {

// AngleAxis about one of the unit axes, to the bit: the axis is unit already, and a turn by
// (positive) zero is the identity with (positive) zero parts, as the sine and cosine give it.
// Most Euler turns are about one axis only.
Quat AxisTurn(float degrees, const Vec3& unitAxis) {
    const float radians = degrees * kDeg2Rad;
    // Negative zero compares equal to zero, but its sine keeps the minus sign, so it takes the
    // full path.
    if (radians == 0.0f && !std::signbit(radians)) return Quat(1.0f, unitAxis * 0.0f);
    return glm::angleAxis(radians, unitAxis);
}

}  // namespace

Quat Euler(float x, float y, float z) {
    return AxisTurn(y, kUp) * AxisTurn(x, kRight) * AxisTurn(z, kForward);
}
Quat Euler(const Vec3& d) {
    return Euler(d.x, d.y, d.z);
}

Vec3 EulerAngles(const Quat& qIn) {
    // Inverse of Euler(): R = Ry * Rx * Rz. With the matrix columns, m[2][1] = -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    float sx = -m[2][1];
    sx = Clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Both atan2 pairs below carry the factor cos(x), which fades to zero at 90 degrees. Past
    // about 89.2 degrees, where the sine reaches 0.9999, they would be mostly rounding noise.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float rad) {
        float deg = rad * kRad2Deg;
        deg = Repeat(deg, 360.0f);
        // A tiny negative angle plus 360 rounds to 360 in a float, so it is folded to 0.
        return deg >= 360.0f ? 0.0f : deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value.
    float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle gives 0 for rotations closer than about 0.16 degrees, so this both lands exactly on
    // the target and avoids dividing by zero.
    if (angle == 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    return glm::rotation(SafeNormalize(from), SafeNormalize(to));
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
    Vec3 na = a / la, nb = b / lb;
    float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // What remains of nb without its part along na is perpendicular to na, so na and rel span the
    // plane of the turn.
    Vec3 rel = nb - na * dot;
    if (glm::length(rel) < 1e-6f) {
        // Opposite or equal directions: rotate about any perpendicular.
        rel = glm::cross(na, std::fabs(na.y) < 0.99f ? kUp : kRight);
    }
    rel = glm::normalize(rel);
    // Length is blended apart from direction: halfway from (2, 0, 0) to (0, 0, 4) the turn is 45
    // degrees and the length 3.
    float len = la + (lb - la) * t;
    return (na * std::cos(theta) + rel * std::sin(theta)) * len;
}

}  // namespace engine::math

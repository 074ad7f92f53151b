#pragma once
// glm types and the helpers the game needs. Axes: x right, y up, z forward. A positive
// rotation about y turns forward (+z) toward right (+x). Angles in these helpers are degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped to 0..1
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);  // clamped to 0..1; 0 when a == b
// Changes `current` toward `target` by at most `maxDelta`, landing exactly on it within reach.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Moves an angle toward a target angle the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest difference between two angles, in -180..180.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// Wraps t into 0..length.
float Repeat(float t, float length);
// Hermite smooth step between from and to, t clamped.
float SmoothStep(float from, float to, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);

// Unsigned angle between two vectors, 0..180.
float Angle(const Vec3& from, const Vec3& to);
// Angle from `from` to `to` seen around `axis`: positive when turning clockwise looking
// along the axis (so forward → a point ahead-right is positive around up).
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec3 SafeNormalize(const Vec3& v);  // zero stays zero

// Rotation whose forward (+z) points along `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat AngleAxis(float degrees, const Vec3& axis);
// Euler angles in degrees, applied z first, then x, then y.
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
// Reads a rotation back as Euler angles in 0..360 degrees (z, then x, then y order).
Vec3 EulerAngles(const Quat& q);
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);  // degrees, 0..180
Quat FromToRotation(const Vec3& from, const Vec3& to);
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);  // spherical blend of directions

}  // namespace math
}  // namespace engine

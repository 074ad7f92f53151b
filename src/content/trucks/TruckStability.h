#pragma once
#include <array>

namespace engine {
class GameObject;
class WheelCollider;
}  // namespace engine

namespace content {

// The anti-roll bar over both axles (wheels in the order front left, front right, rear left,
// rear right) with the centre of mass it keeps.
void AddAntiRollBar(engine::GameObject& truck, const std::array<engine::WheelCollider*, 4>& wheels);

}  // namespace content

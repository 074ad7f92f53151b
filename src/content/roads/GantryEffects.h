#pragma once
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// A burst of coloured sparks under `parent` that fires while its object is shown (hidden at first).
engine::GameObject* MakeFirework(engine::Transform& parent, int index, const engine::Vec3& at);

// A column of fire that rises while its object is shown (hidden at first).
engine::GameObject* MakeFlame(engine::Transform& parent, int index, const engine::Vec3& at);

// Capital block letters made of cubes, centred on the origin in the x-y plane, read from -z (by
// a truck driving along +z, its right along +x). Letters the font lacks are left as gaps.
engine::MeshPtr BlockLetters(const std::string& text, float cell, const engine::Vec4& colour);

}  // namespace content

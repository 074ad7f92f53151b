#include "vehicle/Ghost.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace game {

using engine::Material;
using engine::Vec4;

float Ghost::PulseAlpha(double time, float flashSpeed) {
    // Back and forth between 0 and 0.7 over 1.4 units of time × speed.
    const double t = std::fmod(time * flashSpeed, 1.4);
    const double p = 0.7 - std::fabs((t < 0 ? t + 1.4 : t) - 0.7);
    return 0.3f + static_cast<float>(p);
}

void Ghost::Update() {
    alpha = PulseAlpha(engine::Time::time(), flashSpeed);
    // An opaque body shows no opacity; its paint is left alone (and unshared) until it is a ghost.
    if (bodyRenderer && ghosted_) bodyRenderer->material().color = Vec4(1, 1, 1, alpha);
}

void Ghost::GhostRun() {
    if (!bodyRenderer) return;
    Material& m = bodyRenderer->material();
    // Blends by alpha and writes no depth, drawn with the transparent things.
    m.SetMode(Material::Mode::Transparent);
    m.renderQueue = Material::kTransparentQueue;
    m.color = Vec4(1, 1, 1, alpha);
    ghosted_ = true;
}

void Ghost::GhostStop() {
    if (!bodyRenderer) return;
    Material& m = bodyRenderer->material();
    m.SetMode(Material::Mode::Opaque);
    m.renderQueue = Material::kOpaqueQueue;  // the opaque default
    m.color = Vec4(1, 1, 1, 1);
    ghosted_ = false;
}

}  // namespace game

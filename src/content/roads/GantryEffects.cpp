/*
 * Makes the showpieces of a gantry: coloured bursts, flames and lettering built of cubes. Both
 * emitters are configured completely and then switched off, so showing the object is what starts
 * them. The lettering is worked out from a small table of five-row patterns and merged into a
 * single mesh.
 */
#include "content/roads/GantryEffects.h"

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <vector>

#include "content/roads/RoadStyle.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ProceduralMesh.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

GameObject* MakeFirework(engine::Transform& parent, int index, const Vec3& at) {
    static const unsigned kColours[] = {0xFF8A1F, 0x2F80ED, 0x2ECC71, 0xFFC83D, 0xE74C3C};
    GameObject* go = GameObject::Create("Firework" + std::to_string(index), &parent);
    go->transform().SetLocalPosition(at);
    auto* burst = go->AddComponent<engine::ParticleEmitter>();
    // The colours repeat after five, so index 7 takes the third one. The index must not be
    // negative, as the remainder would then fall outside the array.
    burst->startColor = palette::Hex(kColours[index % 5]);
    // 180 degrees either side of the axis covers the full sphere, so the emitter needs no
    // rotation.
    burst->spreadAngle = 180;
    burst->speedMin = 4;
    burst->speedMax = 9;
    burst->lifetimeMin = 0.4f;
    burst->lifetimeMax = 0.9f;
    burst->startSizeMin = 0.25f;
    burst->startSizeMax = 0.45f;
    burst->gravity = Vec3(0, -6, 0);
    burst->drag = 0.8f;
    burst->emissionRate = 160;
    burst->additive = true;
    // Differs by index so that neighbouring bursts don't play the same pattern; flames count from
    // 201 for the same reason.
    burst->seed = 101u + static_cast<unsigned>(index);
    go->SetActive(false);
    return go;
}

GameObject* MakeFlame(engine::Transform& parent, int index, const Vec3& at) {
    GameObject* go = GameObject::Create("Flame" + std::to_string(index), &parent);
    go->transform().SetLocalPosition(at);
    auto* fire = go->AddComponent<engine::ParticleEmitter>();
    fire->startColor = palette::Hex(0xFF8A1F);
    fire->spreadAngle = 12;
    fire->speedMin = 5;
    fire->speedMax = 8;
    fire->lifetimeMin = 0.3f;
    fire->lifetimeMax = 0.6f;
    fire->startSizeMin = 0.6f;
    fire->startSizeMax = 1.0f;
    fire->emissionRate = 90;
    fire->additive = true;
    fire->seed = 201u + static_cast<unsigned>(index);
    go->transform().SetLocalRotation(engine::math::Euler(-90, 0, 0));  // flames rise
    go->SetActive(false);
    return go;
}

namespace {

// Five rows, top first; '#' is a block.
const std::map<char, std::vector<const char*>>& Font() {
    // A letter's width is read from its first row, so its five rows must be equally long. Letters
    // may differ in width: 'I' has three cells, the others four.
    static const std::map<char, std::vector<const char*>> font = {
        {'F', {"####", "#...", "###.", "#...", "#..."}}, {'I', {"###", ".#.", ".#.", ".#.", "###"}},
        {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}}, {'S', {".###", "#...", ".##.", "...#", "###."}},
        {'H', {"#..#", "#..#", "####", "#..#", "#..#"}},
    };
    return font;
}

}  // namespace

// Runs over the text twice: once to add up the width for centring, once to place the cubes. "FIN"
// is 4 + 1 + 3 + 1 + 4 = 13 cells wide, so it starts 6.5 cells left of the origin. Empty text
// gives an empty mesh.
engine::MeshPtr BlockLetters(const std::string& text, float cell, const Vec4& colour) {
    auto mesh = std::make_shared<engine::Mesh>();
    const auto& font = Font();
    float width = 0;
    for (char c : text) {
        auto it = font.find(c);
        // A character the font lacks counts as 3 cells plus the 1-cell gap. This must equal the 4
        // cells skipped in the second pass, or the text moves off centre.
        width += (it == font.end() ? 3.0f : static_cast<float>(std::string(it->second[0]).size())) + 1.0f;
    }
    width -= 1.0f;
    const auto block = engine::ProceduralMesh::Box(Vec3(cell, cell, cell * 0.6f), colour);
    float x = -0.5f * width * cell;
    for (char c : text) {
        auto it = font.find(c);
        if (it == font.end()) {
            x += 4.0f * cell;
            continue;
        }
        const std::vector<const char*>& rows = it->second;
        const std::string first = rows[0];
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string row = rows[r];
            for (std::size_t k = 0; k < row.size(); ++k) {
                if (row[k] != '#') continue;
                // The half cell turns a column's left edge into a cube centre. Row 2 of 0 to 4
                // lands at y 0, which centres the letters vertically.
                const Vec3 at(x + (static_cast<float>(k) + 0.5f) * cell,
                              (2.0f - static_cast<float>(r)) * cell, 0);
                mesh->Append(*block, glm::translate(engine::Mat4(1.0f), at));
            }
        }
        x += (static_cast<float>(first.size()) + 1.0f) * cell;
    }
    // Called once, after the last cube has been appended.
    mesh->MarkChanged();
    return mesh;
}

}  // namespace content

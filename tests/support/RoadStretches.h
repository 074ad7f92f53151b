#pragma once
// Road stretches in a row along +z whose ends overlap: each bends out to x = 8 and climbs `rise`
// over 120 m, the next starting 110 m after the last. Real road meshes, as the level builds them.
#include "content/roads/RoadBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/roads/SplinePath.h"

namespace testing_support {

inline void BuildRoadStretches(int count, float rise) {
    content::RoadStyle style;
    for (int i = 0; i < count; ++i) {
        auto* go = engine::GameObject::Create("Stretch");
        go->transform().SetPosition({0, 0, 110.0f * static_cast<float>(i)});
        auto* path = go->AddComponent<engine::SplinePath>();
        path->SetPoints(
            {{engine::Vec3(0, 0, 0)}, {engine::Vec3(8, 0.5f * rise, 60)}, {engine::Vec3(0, rise, 120)}},
            false);
        content::BuildRoadStretch(go->transform(), *path, 0.0f, path->length(), style);
    }
}

}  // namespace testing_support

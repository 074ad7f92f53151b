#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace engine {

Material& MeshRenderer::material() {
    if (!sharedMaterial) sharedMaterial = Material::Create(Vec4(1.0f));
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial->Clone();
        ownsMaterial_ = true;
    }
    return *sharedMaterial;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return {};
    return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Collect(std::vector<DrawItem>& out, const ViewInfo&) {
    if (!mesh || mesh->indices.empty()) return;
    if (!sharedMaterial) sharedMaterial = Material::Create(Vec4(1.0f));
    DrawItem item;
    item.mesh = mesh.get();
    item.material = sharedMaterial.get();
    item.model = transform().localToWorldMatrix();
    item.worldBounds = mesh->bounds().Transformed(item.model);
    item.castShadows = castShadows;
    out.push_back(item);
}

}  // namespace engine

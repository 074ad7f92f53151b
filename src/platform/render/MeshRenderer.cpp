#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/ProceduralMesh.h"

namespace engine {

Material& MeshRenderer::material() {
    if (!sharedMaterial) sharedMaterial = Material::Create(Vec4(1.0f));
    // Cloned once; later calls return the same copy, so changes made through it add up.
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

void MeshRenderer::Collect(std::vector<DrawItem>& out, const ViewInfo& view) {
    if (!mesh || mesh->Built().indices.empty()) return;
    if (!sharedMaterial) sharedMaterial = Material::Create(Vec4(1.0f));
    DrawItem item;
    item.mesh = mesh.get();
    item.material = sharedMaterial.get();
    item.model = transform().localToWorldMatrix();
    if (lowDetailMesh || lowDetailCell > 0.0f) {
        // Measured on the sphere around the mesh, so a turning wheel does not flicker between the two.
        const Bounds& local = mesh->bounds();
        const float scale = std::max({glm::length(Vec3(item.model[0])), glm::length(Vec3(item.model[1])),
                                      glm::length(Vec3(item.model[2]))});
        const Vec3 centre = Vec3(item.model * Vec4(local.center(), 1.0f));
        // The radius is half the box diagonal times the largest axis scale: a 2 by 2 by 1 box at
        // scale 2 has diagonal 3 and so radius 3.
        if (view.PixelsPerMetre(centre, 0.5f * glm::length(local.size()) * scale) <
            lowDetailBelowPixelsPerMetre) {
            if (!lowDetailMesh) {
                lowDetailMesh = ProceduralMesh::Simplified(*mesh, lowDetailCell);
                lowDetailMesh->CullInPieces(mesh->trianglesPerPiece());
            }
            // Simplifying may leave no triangles; the full mesh is then drawn, so the object does
            // not vanish.
            if (!lowDetailMesh->Built().indices.empty()) item.mesh = lowDetailMesh.get();
        }
    }
    item.worldBounds = item.mesh->bounds().Transformed(item.model);
    item.castShadows = castShadows;
    out.push_back(item);
}

}  // namespace engine

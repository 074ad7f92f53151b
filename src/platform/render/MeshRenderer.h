#pragma once
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderable.h"

namespace engine {

// Draws a shared mesh with a shared material at its object's transform.
class MeshRenderer : public Renderable {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}

    MeshPtr mesh;
    MaterialPtr sharedMaterial;
    bool castShadows = true;
    // A cheaper stand-in drawn instead while a metre of the mesh shows fewer than
    // `lowDetailBelowPixelsPerMetre` pixels (far away, or in a small map view): set it so that
    // what the stand-in leaves out is then a pixel or less. Its bounds should match the mesh's.
    MeshPtr lowDetailMesh;
    float lowDetailBelowPixelsPerMetre = 0.0f;
    // Without a stand-in, one is made from the mesh the first time it is wanted (so never in a run
    // that draws nothing): ProceduralMesh::Simplified with cubes of this size, 0 for none.
    float lowDetailCell = 0.0f;

    // This renderer's own material: the shared one is copied on first use, so changes stay here.
    Material& material();
    // World-space bounds of the mesh.
    Bounds worldBounds() const;

    void Collect(std::vector<DrawItem>& out, const ViewInfo& view) override;

  private:
    bool ownsMaterial_ = false;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

namespace engine {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0, 1, 0};
    Vec4 color{1.0f};
    Vec2 uv{0.0f};
};

// Triangles with per-vertex colours, normals and texture coordinates, shared between renderers
// (std::shared_ptr). Front faces satisfy cross(b - a, c - a) pointing out of the surface, which
// reads clockwise from the front in this game's left-handed view. Uploaded to the GPU on first draw
// and again after MarkChanged.
class Mesh {
  public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    // Content made on first need: `build` fills this (empty) mesh when it is first drawn, measured,
    // appended elsewhere or asked for through Built(), so a mesh nobody draws (every road and tree
    // of a headless run) is never made. Replaces content still waiting.
    void BuildLater(std::function<void(Mesh&)> build);
    // The mesh with its content made: read `vertices` and `indices` through this where the mesh
    // may have been built later.
    Mesh& Built() {
        Realize();
        return *this;
    }
    const Mesh& Built() const {
        Realize();
        return *this;
    }
    bool waitsToBeBuilt() const { return static_cast<bool>(pending_); }
    // A mesh that takes the triangles of `make()` on first need.
    static std::shared_ptr<Mesh> MadeLater(std::function<std::shared_ptr<Mesh>()> make);

    // Call after editing vertices or indices: recomputes the bounds and re-uploads on next draw.
    void MarkChanged();
    const Bounds& bounds() const { return Built().bounds_; }
    std::size_t triangleCount() const { return Built().indices.size() / 3; }

    // Moves another mesh's triangles here in place of this one's (the other is left empty).
    void Take(Mesh& other);
    // Adds another mesh's triangles, transformed by `m` (normals by its rotation part).
    void Append(const Mesh& other, const Mat4& m = Mat4(1.0f));
    // Gives every vertex one colour.
    void SetColor(const Vec4& c);

    // A large mesh whose parts lie far apart (a road stretch, its scenery) can be culled piece by
    // piece: when first drawn, its triangles are put in order along its longest side and cut into
    // runs of about `trianglesPerPiece`, each with its own bounds (again after an edit). Also
    // marks the mesh changed.
    void CullInPieces(std::size_t trianglesPerPiece);
    std::size_t trianglesPerPiece() const { return trianglesPerPiece_; }
    struct Piece {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        Bounds bounds;
    };
    // Empty: drawn as one piece. Cuts the mesh first if it is due.
    const std::vector<Piece>& pieces();

    // GPU side (renderer only): binds the vertex array, uploading first when needed.
    bool BindForDraw();
    // Keeps the GPU buffers' size and updates their contents (particles, trails).
    void SetDynamic(bool dynamic) { dynamic_ = dynamic; }

  private:
    // Mutable so that reading a mesh built later (its bounds, say) can make it first.
    mutable std::function<void(Mesh&)> pending_;
    void Realize() const;
    Bounds bounds_;
    std::vector<Piece> pieces_;
    std::size_t trianglesPerPiece_ = 0;
    bool piecesCut_ = false;
    void CutPieces();
    std::size_t boundedVertices_ = 0;  // how many leading vertices bounds_ covers
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    unsigned generation_ = 0;
    bool uploaded_ = false;
    bool valid_ = true;  // indices all within the vertices
    bool dynamic_ = false;
    std::size_t vboCapacity_ = 0, iboCapacity_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine

#pragma once
#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "platform/math/Math.h"

namespace engine {
class Texture;
}

namespace engine::ui {

struct UIVertex {
    Vec2 position;  // screen pixels, y up from the bottom of the drawing area
    Vec2 uv;
    Vec4 color;
};

// Triangles of every graphic of a frame, in drawing order, cut into runs of one texture each.
class UIMesh {
  public:
    struct Batch {
        Texture* texture = nullptr;  // null: the plain white texture
        int firstIndex = 0;
        int indexCount = 0;
    };

    void Clear();
    // Later vertices go through this transform (graphic space → screen pixels) and tint.
    void SetTransform(const glm::mat3& toScreen) { toScreen_ = toScreen; }
    void SetTint(const Vec4& tint) { tint_ = tint; }
    void SetTexture(Texture* texture);

    // Adds a vertex (in graphic space) and returns its index.
    std::uint32_t Vertex(Vec2 position, Vec2 uv, const Vec4& color);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Axis-aligned quad in graphic space.
    void Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color);

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Batch>& batches() const { return batches_; }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    Texture* texture_ = nullptr;
    glm::mat3 toScreen_{1.0f};
    Vec4 tint_{1.0f};
};

}  // namespace engine::ui

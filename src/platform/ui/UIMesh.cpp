/*
 * Collects transformed, tinted vertices and the triangles that index them, grouped into batches by
 * texture. The transform, tint and texture are running state: they apply to what is added next,
 * until they are changed or cleared.
 */
#include "platform/ui/UIMesh.h"

namespace engine::ui {

void UIMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_ = nullptr;
    toScreen_ = glm::mat3(1.0f);
    tint_ = Vec4(1.0f);
}

void UIMesh::SetTexture(Texture* texture) {
    texture_ = texture;
}

std::uint32_t UIMesh::Vertex(Vec2 position, Vec2 uv, const Vec4& color) {
    Vec3 p = toScreen_ * Vec3(position, 1.0f);
    vertices_.push_back({{p.x, p.y}, uv, color * tint_});
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void UIMesh::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Only the last batch is compared, since joining an earlier one would change the drawing
    // order: textures A, B, A make three batches.
    if (batches_.empty() || batches_.back().texture != texture_)
        batches_.push_back({texture_, static_cast<int>(indices_.size()), 0});
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    batches_.back().indexCount += 3;
}

void UIMesh::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Vec4& color) {
    std::uint32_t a = Vertex(min, uvMin, color);
    std::uint32_t b = Vertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
    std::uint32_t c = Vertex(max, uvMax, color);
    std::uint32_t d = Vertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

}  // namespace engine::ui

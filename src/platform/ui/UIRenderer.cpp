/*
 * Uploads a mesh into one vertex and one index buffer and issues a draw call per batch. Draw goes
 * through Ensure, which makes the program and buffers on first use and again when the GL context
 * generation changes, after Release has dropped the old ones. Drawing therefore needs a live
 * context, and without one Draw does nothing.
 */
#include "platform/ui/UIRenderer.h"

#include <cstddef>
#include <cstdint>

#include "platform/render/GL.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/ui/UIMesh.h"

namespace engine::ui {
namespace {
// Pixels are mapped to clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives
// 1.
constexpr const char* kUIShader = R"(
#ifdef VERTEX
in vec3 aPosition;
in vec4 aColor;
in vec2 aUV;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUV;
void main() {
    vColor = aColor;
    vUV = aUV;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUV) * vColor;
}
#endif
)";
}  // namespace

UIRenderer::UIRenderer() = default;

UIRenderer::~UIRenderer() {
    Release();
}

void UIRenderer::Release() {
    // GL names of a context that is gone are not ours to delete.
    if (generation_ && Window::ContextAlive(generation_)) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ebo_) glDeleteBuffers(1, &ebo_);
    }
    shader_.reset();
    // The names are forgotten even when they were not deleted, so a repeated call does nothing.
    vao_ = vbo_ = ebo_ = 0;
    generation_ = 0;
}

bool UIRenderer::Ensure(bool gles) {
    unsigned current = Window::contextGeneration();
    if (!current) return false;
    // A shader that failed to build is kept for the same context, so it is not built again on
    // every frame.
    if (generation_ == current && shader_) return shader_->valid();
    Release();
    generation_ = current;
    shader_ = std::make_unique<Shader>("ui", kUIShader, gles);
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = Texture::Create(1, 1, px);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array remembers this binding and the attribute pointers below, so all of them are
    // set while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    // The shader's position is a vec3 fed with two floats; GL fills z with 0.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glBindVertexArray(0);
    return shader_->valid();
}

void UIRenderer::Draw(const UIMesh& mesh, int width, int height, bool gles) {
    // Reset before the early returns, so a skipped drawing counts as zero calls.
    drawCalls_ = 0;
    if (mesh.indices().empty() || width <= 0 || height <= 0) return;
    if (!Ensure(gles)) return;
    shader_->Use();
    shader_->Set("uScreen", Vec2(static_cast<float>(width), static_cast<float>(height)));
    shader_->Set("uTexture", 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The storage is specified anew at each drawing, so the mesh may grow or shrink between
    // frames.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(UIVertex)),
                 mesh.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STREAM_DRAW);
    for (const UIMesh::Batch& b : mesh.batches()) {
        (b.texture ? b.texture : white_.get())->Bind(0);
        // The last argument is a byte offset into the index buffer: firstIndex 6 starts at byte
        // 24.
        glDrawElements(
            GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

}  // namespace engine::ui

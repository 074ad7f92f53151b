#pragma once
// Draws a UIMesh with one GL program: textured, vertex-coloured triangles in screen pixels,
// one draw call per texture run. Lives inside the renderer's overlay pass.
#include <memory>

namespace engine {
class Shader;
class Texture;
}  // namespace engine

namespace engine::ui {

class UIMesh;

class UIRenderer {
  public:
    UIRenderer();
    ~UIRenderer();
    // Draws into the bound framebuffer; `width`, `height` are the pixel size the mesh was built for.
    void Draw(const UIMesh& mesh, int width, int height, bool gles);
    int drawCalls() const { return drawCalls_; }

  private:
    void Release();
    bool Ensure(bool gles);

    std::unique_ptr<Shader> shader_;
    std::shared_ptr<Texture> white_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    unsigned generation_ = 0;
    int drawCalls_ = 0;
};

}  // namespace engine::ui

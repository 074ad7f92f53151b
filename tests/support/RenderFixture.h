/*
 * Gives each test a small off-screen renderer, a scene of flat-coloured shapes, and the finished
 * picture to check pixel by pixel. SetUp fixes the picture size and quality before a test adds a
 * camera and boxes. Shot then reads the pixels back and can also save them as a PNG. It steps no
 * frame itself.
 */
#pragma once
// A headless engine with an off-screen renderer of a small size, and helpers to build scenes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

namespace testing_support {

class RenderTest : public EngineTest {
  protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;

    void SetUp() override {
        EngineTest::SetUp();
        renderer().SetOffscreenSize(kWidth, kHeight);
        renderer().SetQualityLevel(0);  // no MSAA: edges stay crisp for pixel checks
        // Fog could blend its own colour into distant boxes and upset exact colour checks.
        renderer().settings.fog = false;
    }

    engine::Renderer& renderer() { return engine().System<engine::Renderer>(); }

    // A camera at `position` looking along +z with a plain background.
    engine::Camera* AddCamera(const engine::Vec3& position = {0, 0, 0},
                              const engine::Vec4& background = {0, 0, 0, 1}) {
        auto* go = engine::GameObject::Create("Camera");
        go->transform().SetPosition(position);
        auto* cam = go->AddComponent<engine::Camera>();
        // With a solid clear, pixels that no box covers can be compared with `background`.
        cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    // An unlit box (its colour reads back exactly).
    engine::GameObject* AddBox(const engine::Vec3& position, const engine::Vec4& color,
                               engine::Material::Mode mode = engine::Material::Mode::Opaque,
                               const engine::Vec3& size = {1, 1, 1}) {
        auto* go = engine::GameObject::Create("Box");
        go->transform().SetPosition(position);
        auto mat = engine::Material::Create(color, mode);
        mat->EnableKeyword("UNLIT");
        go->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box(size), mat);
        return go;
    }

    engine::Image Shot() {
        engine::Image img = renderer().ReadPixels();
        // Pictures are saved only when MUDLINE_TEST_SHOTS names a folder. The name comes from the
        // test alone, so a second shot in one test goes to the same file.
        if (const char* dir = std::getenv("MUDLINE_TEST_SHOTS")) {
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "_" + info->name();
            // Parameterised tests have slashes in their names, which would read as folders:
            // "Sizes/BoxTest" and "Draws/0" become "Sizes_BoxTest_Draws_0.png".
            for (char& c : name)
                if (c == '/') c = '_';
            engine::Renderer::WritePng(img, std::string(dir) + "/" + name + ".png");
        }
        return img;
    }
};

}  // namespace testing_support

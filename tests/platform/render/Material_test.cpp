/*
 * Checks what a material stores and how it and its textures reach the GPU. The plain tests change
 * a Material alone: its mode, queue, named properties and keywords. The fixture tests put
 * materials on renderers in a scene, where a renderer starts on a shared material and moves to its
 * own copy when asked for one. The texture tests write pixels in memory first and then look at a
 * rendered frame or read the texels back.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "support/RenderFixture.h"

namespace {

using engine::Material;
using engine::Vec4;
using testing_support::RenderTest;

TEST(Material, ModeSwitchMovesOnlyADefaultQueue) {
    Material m({1, 1, 1, 1});
    EXPECT_EQ(m.renderQueue, Material::kOpaqueQueue);
    m.SetMode(Material::Mode::Transparent);
    EXPECT_TRUE(m.transparent());
    EXPECT_EQ(m.renderQueue, Material::kTransparentQueue);
    m.SetMode(Material::Mode::Opaque);
    EXPECT_EQ(m.renderQueue, Material::kOpaqueQueue);
    m.renderQueue = 3050;  // set by hand: kept through mode changes
    m.SetMode(Material::Mode::Transparent);
    EXPECT_EQ(m.renderQueue, 3050);
}

TEST(Material, NamedPropertiesAndKeywords) {
    Material m;
    // "_Color" is another way to the color field, so a value set by name has to show there too.
    m.SetColor("_Color", {1, 0, 0, 0.5f});
    EXPECT_EQ(m.color, Vec4(1, 0, 0, 0.5f));
    EXPECT_TRUE(m.HasColor("_Color"));
    EXPECT_FALSE(m.HasColor("_EmissionColor"));
    // An unset property gives back the caller's fallback; once set, the stored value wins.
    EXPECT_EQ(m.GetColor("_EmissionColor", {9, 9, 9, 9}), Vec4(9));
    m.SetColor("_EmissionColor", {0, 1, 0, 1});
    EXPECT_EQ(m.GetColor("_EmissionColor"), Vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness", 0.25f), 0.25f);
    m.SetFloat("_Glossiness", 0.8f);
    EXPECT_TRUE(m.HasFloat("_Glossiness"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.8f);
    m.EnableKeyword("UNLIT");
    EXPECT_TRUE(m.IsKeywordEnabled("UNLIT"));
    m.DisableKeyword("UNLIT");
    EXPECT_FALSE(m.IsKeywordEnabled("UNLIT"));
}

class Materials : public RenderTest {};

TEST_F(Materials, RendererOwnMaterialLeavesTheSharedOneAlone) {
    auto shared = Material::Create({1, 0, 0, 1});
    auto mesh = engine::ProceduralMesh::Box({1, 1, 1});
    auto* a = engine::GameObject::Create("A")->AddComponent<engine::MeshRenderer>(mesh, shared);
    auto* b = engine::GameObject::Create("B")->AddComponent<engine::MeshRenderer>(mesh, shared);
    // The first call to material() swaps in a copy for this renderer, so these edits must not show
    // on b, which still holds the shared one.
    a->material().SetMode(Material::Mode::Transparent);  // a ghost truck
    a->material().color.w = 0.4f;
    EXPECT_EQ(b->sharedMaterial, shared);
    EXPECT_FALSE(shared->transparent());
    EXPECT_EQ(shared->color.w, 1.0f);
    EXPECT_NE(a->sharedMaterial, shared);
    Material* own = &a->material();
    EXPECT_EQ(&a->material(), own);  // copied once
}

TEST_F(Materials, TexturesMadeBeforeTheContextShowOnceDrawn) {
    // A 2x1 texture, left half red and right half blue, made before any GL context exists.
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};
    auto tex = engine::Texture::Create(2, 1, px, {false, false, false});
    AddCamera();
    auto* go = AddBox({0, 0, 3}, {1, 1, 1, 1}, Material::Mode::Opaque, {4, 4, 0.1f});
    go->GetComponent<engine::MeshRenderer>()->material().texture = tex;
    engine::Image img = Shot();
    // The box's near face runs u from -x to +x in the view.
    engine::Vec4 left = img.At(kWidth / 2 - 20, kHeight / 2), right = img.At(kWidth / 2 + 20, kHeight / 2);
    EXPECT_NE(left, right);
    // Either order passes: the test is about both texels arriving with exact colours, not about
    // which way u runs on the face.
    EXPECT_TRUE((left == Vec4(1, 0, 0, 1) && right == Vec4(0, 0, 1, 1)) ||
                (left == Vec4(0, 0, 1, 1) && right == Vec4(1, 0, 0, 1)));
}

TEST_F(Materials, TextureUpdatesAreClippedAndReachTheGpu) {
    auto tex = engine::Texture::Create(4, 4);
    std::vector<std::uint8_t> white(3 * 3 * 4, 255);
    // The 3x3 block would reach column and row 4 of a 4x4 texture, so only its 2x2 part from (2,
    // 2) to (3, 3) may land.
    tex->Update(2, 2, 3, 3, white.data());  // hangs over the corner
    ASSERT_TRUE(renderer().EnsureContext());
    std::vector<std::uint8_t> gpu = tex->ReadPixels();
    ASSERT_EQ(gpu.size(), 64u);
    // Only the red byte of each texel is compared; texels outside the block must still be 0, as
    // the texture was created without pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(gpu[(y * 4 + x) * 4], (x >= 2 && y >= 2) ? 255 : 0) << x << "," << y;
    // A later change uploads again on the next bind.
    std::uint8_t red[] = {255, 0, 0, 255};
    tex->Update(0, 0, 1, 1, red);
    EXPECT_EQ(tex->ReadPixels()[0], 255);
    EXPECT_EQ(tex->ReadPixels()[1], 0);
    // A zero width is raised to 1 and logged, so the caller still gets a usable texture instead of
    // null.
    auto bad = engine::Texture::Create(0, 5);
    EXPECT_EQ(bad->width(), 1);
    EXPECT_TRUE(engine::Log::Contains("Texture of size 0x5"));
}

}  // namespace

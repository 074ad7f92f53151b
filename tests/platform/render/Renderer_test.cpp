#include "platform/render/Renderer.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "support/RenderFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Image;
using engine::Material;
using engine::MeshRenderer;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using testing_support::RenderTest;

bool IsRed(const Vec4& c) {
    return c.x > 0.8f && c.y < 0.2f && c.z < 0.2f;
}

// Where pixels matching `pred` sit: their count and centre (x right, y down, in pixels).
struct Blob {
    int count = 0;
    Vec2 centre{0.0f};
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};
Blob Find(const Image& img, const std::function<bool(const Vec4&)>& pred) {
    Blob b;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (pred(img.At(x, y))) {
                ++b.count;
                b.centre += Vec2(x, y);
                b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
                b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
            }
    if (b.count) b.centre /= static_cast<float>(b.count);
    return b;
}

class RendererPixels : public RenderTest {};

// Both GL flavours run the same shaders.
class RendererFlavours : public RenderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RendererFlavours, RedBoxInFrontOfTheCameraFillsTheCentre) {
    renderer().windowOptions.gles = GetParam();
    AddCamera();
    AddBox({0, 0, 5}, {1, 0, 0, 1});
    Image img = Shot();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    EXPECT_TRUE(IsRed(img.At(kWidth / 2, kHeight / 2)));
    EXPECT_EQ(img.At(2, 2), Vec4(0, 0, 0, 1));
    EXPECT_FALSE(engine::Log::Contains("failed to compile"));
}
// Every feature in one frame, with the GL error flag checked afterwards: a wrong uniform type or
// an incomplete target shows up here even when the picture looks plausible.
TEST_P(RendererFlavours, AFrameWithEveryFeatureRaisesNoGlError) {
    renderer().windowOptions.gles = GetParam();
    renderer().SetQualityLevel(2);
    renderer().settings.fog = true;
    Camera* cam = AddCamera({0, 3, -6});
    cam->clearFlags = Camera::ClearFlags::Skybox;
    cam->transform().LookAt({0, 0, 4});
    Camera* mini = AddCamera({0, 40, 0});
    mini->orthographic = true;
    mini->rect = {0.7f, 0.6f, 0.3f, 0.4f};
    mini->depth = 1;
    mini->transform().SetRotation(engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    GameObject::Create("Sun")->AddComponent<engine::Light>()->transform().SetRotation(
        engine::math::LookRotation({-0.3f, -1, 0.4f}));
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(engine::ProceduralMesh::Plane({60, 60}),
                                       Material::Create({0.4f, 0.7f, 0.3f, 1}));
    auto lit = Material::Create({1, 1, 1, 1});
    lit->SetFloat("_Glossiness", 0.5f);
    lit->SetColor("_EmissionColor", {0.1f, 0, 0, 1});
    const std::uint8_t px[] = {255, 255, 255, 255, 128, 128, 128, 255,
                               128, 128, 128, 255, 255, 255, 255, 255};
    lit->texture = engine::Texture::Create(2, 2, px);
    auto* truck = GameObject::Create("Truck");
    truck->transform().SetPosition({0, 1, 4});
    truck->AddComponent<MeshRenderer>(engine::ProceduralMesh::RoundedBox({2, 1, 3}, 0.3f, 2), lit);
    AddBox({1, 1, 2}, {1, 1, 1, 0.4f}, Material::Mode::Transparent);
    auto* fx = GameObject::Create("Fx");
    auto* smoke = fx->AddComponent<engine::ParticleEmitter>();
    smoke->Emit(50);
    auto* sparks = fx->AddComponent<engine::ParticleEmitter>();
    sparks->additive = true;
    sparks->Emit(50);
    fx->AddComponent<engine::TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        fx->transform().SetPosition({i * 0.3f, 0, 2});
        Frames(1);
    }
    renderer().AddOverlayPass(0, [](int, int) {});
    while (glGetError() != GL_NO_ERROR) {
    }
    Image img = Shot();
    EXPECT_FALSE(img.empty());
    auto tex = renderer().RenderToTexture(*cam, 64, 64, true);
    ASSERT_TRUE(tex);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(engine::Log::Contains("failed to"));
    EXPECT_FALSE(engine::Log::Contains("incomplete"));
}

INSTANTIATE_TEST_SUITE_P(GL, RendererFlavours, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

struct Placement {
    const char* name;
    Vec3 position;
    bool right, up;  // expected half of the image; each checked only when the axis is off centre
};

TEST_F(RendererPixels, LeftHandedViewPutsPlusXRightAndPlusYUp) {
    const Placement cases[] = {{"+x", {2, 0, 8}, true, false},
                               {"-x", {-2, 0, 8}, false, false},
                               {"+y", {0, 1.5f, 8}, false, true},
                               {"-y", {0, -1.5f, 8}, false, false},
                               {"+x+y", {2, 1.5f, 8}, true, true}};
    AddCamera();
    GameObject* box = AddBox({0, 0, 0}, {1, 0, 0, 1}, Material::Mode::Opaque, {0.6f, 0.6f, 0.6f});
    for (const Placement& p : cases) {
        SCOPED_TRACE(p.name);
        box->transform().SetPosition(p.position);
        Blob b = Find(Shot(), IsRed);
        ASSERT_GT(b.count, 0);
        if (p.position.x != 0) {
            EXPECT_EQ(b.centre.x > kWidth / 2.0f, p.right);
        }
        if (p.position.y != 0) {
            EXPECT_EQ(b.centre.y < kHeight / 2.0f, p.up);  // image rows run down
        }
    }
}

TEST_F(RendererPixels, HiddenObjectsAreNotDrawnAndReturnWhenShown) {
    struct Hide {
        const char* name;
        std::function<void(GameObject*, bool)> set;  // false hides
    };
    const Hide ways[] = {
        {"object", [](GameObject* go, bool on) { go->SetActive(on); }},
        {"renderer", [](GameObject* go, bool on) { go->GetComponent<MeshRenderer>()->SetEnabled(on); }},
        {"parent", [](GameObject* go, bool on) { go->transform().parent()->gameObject().SetActive(on); }},
    };
    AddCamera();
    GameObject* parent = GameObject::Create("Parent");
    GameObject* box = AddBox({0, 0, 5}, {1, 0, 0, 1});
    box->transform().SetParent(&parent->transform());
    for (const Hide& h : ways) {
        SCOPED_TRACE(h.name);
        h.set(box, false);
        EXPECT_EQ(Find(Shot(), IsRed).count, 0);
        h.set(box, true);
        EXPECT_GT(Find(Shot(), IsRed).count, 100);
    }
}

TEST_F(RendererPixels, TransparentWhiteAtThirtyPercentOverBlackReadsThirtyPercentGrey) {
    AddCamera();
    AddBox({0, 0, 5}, {1, 1, 1, 0.3f}, Material::Mode::Transparent);
    Vec4 c = Shot().At(kWidth / 2, kHeight / 2);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(c[k], 0.3f, 0.02f);
}

TEST_F(RendererPixels, TransparentSurfacesBlendBackToFrontAndDoNotHideWhatIsBehind) {
    AddCamera();
    // Added near first, so only sorting gets the order right.
    AddBox({0, 0, 4}, {1, 0, 0, 0.5f}, Material::Mode::Transparent, {2, 2, 0.1f});
    AddBox({0, 0, 6}, {0, 0, 1, 0.5f}, Material::Mode::Transparent, {2, 2, 0.1f});
    // Opaque green further back still shows through (transparent surfaces write no depth).
    AddBox({0, 0, 8}, {0, 1, 0, 1}, Material::Mode::Opaque, {4, 4, 0.1f});
    Vec4 c = Shot().At(kWidth / 2, kHeight / 2);
    // green, then blue over it, then red over that.
    EXPECT_NEAR(c.x, 0.5f, 0.02f);
    EXPECT_NEAR(c.y, 0.25f, 0.02f);
    EXPECT_NEAR(c.z, 0.25f, 0.02f);
}

TEST_F(RendererPixels, DrawingOrderWinsOverDistanceForTransparentMaterials) {
    AddCamera();
    GameObject* nearRed = AddBox({0, 0, 4}, {1, 0, 0, 0.5f}, Material::Mode::Transparent, {2, 2, 0.1f});
    GameObject* farBlue = AddBox({0, 0, 6}, {0, 0, 1, 0.5f}, Material::Mode::Transparent, {2, 2, 0.1f});
    nearRed->GetComponent<MeshRenderer>()->material().renderQueue = 3000;
    farBlue->GetComponent<MeshRenderer>()->material().renderQueue = 3100;  // drawn last though further
    Vec4 c = Shot().At(kWidth / 2, kHeight / 2);
    EXPECT_NEAR(c.z, 0.5f, 0.02f);
    EXPECT_NEAR(c.x, 0.25f, 0.02f);
}

TEST_F(RendererPixels, FogFadesFarObjectsTowardTheFogColour) {
    renderer().settings.fog = true;
    renderer().settings.fogColor = Vec3(0.0f);
    renderer().settings.fogStart = 10.0f;
    renderer().settings.fogEnd = 110.0f;
    AddCamera({0, 0, 0}, {0, 0, 0, 1});
    GameObject* box = AddBox({0, 0, 0}, {1, 1, 1, 1});
    float previous = 2.0f;
    // Box faces at these distances: before the fog, a quarter, halfway, three quarters in.
    for (float distance : {5.0f, 35.0f, 60.0f, 85.0f}) {
        SCOPED_TRACE(distance);
        box->transform().SetLocalScale(Vec3(distance * 0.3f));              // keep it covering the centre
        box->transform().SetPosition({0, 0, distance + distance * 0.15f});  // near face at `distance`
        float v = Shot().At(kWidth / 2, kHeight / 2).x;
        float expected = 1.0f - std::clamp((distance - 10.0f) / 100.0f, 0.0f, 1.0f);
        EXPECT_NEAR(v, expected, 0.03f);
        EXPECT_LT(v, previous + 1e-3f);
        previous = v;
    }
}

// One long surface from inside the fog's start to far past its end (the road ahead): its near end
// stays clear, its far end takes the fog, though the surface as a whole starts before the fog.
TEST_F(RendererPixels, FogReachesTheFarEndOfASurfaceThatStartsBeforeIt) {
    renderer().settings.fog = true;
    renderer().settings.fogColor = Vec3(0.0f);
    renderer().settings.fogStart = 10.0f;
    renderer().settings.fogEnd = 60.0f;
    Camera* cam = AddCamera({0, 2, 0}, {0, 0, 1, 1});
    AddBox({0, 0, 51}, {1, 1, 1, 1}, Material::Mode::Opaque, {6, 0.1f, 98});  // z from 2 to 100
    Image img = Shot();
    auto at = [&](float z) {
        Vec3 v = cam->WorldToViewportPoint({0, 0.05f, z}, static_cast<float>(kWidth) / kHeight);
        return img.At(kWidth / 2, static_cast<int>((1.0f - v.y) * kHeight)).x;
    };
    EXPECT_GT(at(5), 0.97f);
    EXPECT_NEAR(at(35), 0.5f, 0.08f);
    EXPECT_LT(at(80), 0.03f);
}

TEST_F(RendererPixels, MinimapViewportDrawsOnlyInItsRectangle) {
    AddCamera({0, 0, 0}, {0, 0, 0, 1});
    Camera* mini = AddCamera({0, 50, 0}, {0, 1, 0, 1});
    mini->transform().SetRotation(engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    mini->rect = {0.75f, 0.5f, 0.25f, 0.5f};  // the top right quarter column
    mini->depth = 1;
    Image img = Shot();
    Blob green = Find(img, [](const Vec4& c) { return c.y > 0.9f && c.x < 0.1f; });
    EXPECT_EQ(green.count, (kWidth / 4) * (kHeight / 2));
    EXPECT_EQ(green.minX, kWidth * 3 / 4);
    EXPECT_EQ(green.maxX, kWidth - 1);
    EXPECT_EQ(green.minY, 0);
    EXPECT_EQ(green.maxY, kHeight / 2 - 1);
}

TEST_F(RendererPixels, MarkersOnTheirOwnLayerShowOnlyInTheCameraThatIncludesIt) {
    constexpr int kMarkerLayer = 9;
    Camera* main = AddCamera({0, 0, 0}, {0, 0, 0, 1});
    main->cullingMask &= ~(1u << kMarkerLayer);
    Camera* mini = AddCamera({0, 0, 0}, {0, 0, 0, 1});
    mini->rect = {0.5f, 0, 0.5f, 1};
    mini->depth = 1;
    // One marker dead ahead: each camera would show it in its own centre.
    AddBox({0, 0, 5}, {1, 0, 0, 1})->layer = kMarkerLayer;
    Blob red = Find(Shot(), IsRed);
    ASSERT_GT(red.count, 0);
    EXPECT_GE(red.minX, kWidth / 2);  // only in the right-hand camera
}

TEST_F(RendererPixels, SkyRunsFromHorizonToZenith) {
    Camera* cam = AddCamera();
    cam->clearFlags = Camera::ClearFlags::Skybox;
    cam->transform().SetRotation(engine::math::Euler(-30, 0, 0));  // looking up a little
    auto& s = renderer().settings;
    Image img = Shot();
    Vec4 top = img.At(kWidth / 2, 0), bottom = img.At(kWidth / 2, kHeight - 1);
    EXPECT_LT(glm::distance(Vec3(top), s.skyZenith), glm::distance(Vec3(bottom), s.skyZenith));
    EXPECT_LT(glm::distance(Vec3(bottom), s.skyHorizon), glm::distance(Vec3(top), s.skyHorizon));
}

// A plane seen from above with a floating box; the sun slants so the shadow falls beside it.
TEST_F(RendererPixels, SunLightsFacingSurfacesAndCastsShadowsByQuality) {
    Camera* cam = AddCamera({0, 12, 0});
    cam->transform().SetRotation(engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    auto* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(engine::math::LookRotation(glm::normalize(Vec3(1, -1, 0))));
    sun->AddComponent<engine::Light>();
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshRenderer>(engine::ProceduralMesh::Plane({40, 40}),
                                       Material::Create({1, 1, 1, 1}));
    auto* caster = GameObject::Create("Caster");
    caster->transform().SetPosition({0, 3, 0});
    caster->AddComponent<MeshRenderer>(engine::ProceduralMesh::Box({1.5f, 0.5f, 1.5f}),
                                       Material::Create({1, 0, 0, 1}));
    auto pixel = [&](const Vec3& world) {
        Vec3 v = cam->WorldToViewportPoint(world, static_cast<float>(kWidth) / kHeight);
        return Vec2(v.x * kWidth, (1.0f - v.y) * kHeight);
    };
    Vec2 shade = pixel({3, 0, 0}), lit = pixel({-3, 0, 0});
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        renderer().SetQualityLevel(level);
        Image img = Shot();
        float inShade = img.At(int(shade.x), int(shade.y)).x, inSun = img.At(int(lit.x), int(lit.y)).x;
        EXPECT_GT(inSun, 0.6f);
        if (level == 0)
            EXPECT_NEAR(inShade, inSun, 0.01f);
        else
            EXPECT_LT(inShade, inSun * 0.8f);
    }
    // Turning the sun below the plane leaves only ambient light on it.
    renderer().SetQualityLevel(0);
    float before = Shot().At(int(lit.x), int(lit.y)).x;
    sun->transform().SetRotation(engine::math::LookRotation({0, 1, 0}));
    EXPECT_LT(Shot().At(int(lit.x), int(lit.y)).x, before * 0.7f);
}

// Without shadows the light is worked out per vertex, with them per pixel; both must give the
// same colour as the lighting formula, from either side of a face drawn from both sides, with
// the material's and the mesh's colours multiplied in.
TEST_F(RendererPixels, SunAndAmbientGiveTheSameColourPerVertexAndPerPixel) {
    struct Case {
        const char* name;
        float eyeY;     // above (+) or below (-) the upward-facing plane
        float sunY;     // the sun shines downward (-1) or upward (+1)
        bool twoSided;  // drawn from both sides
        bool shadowed;  // quality with shadows: the per-pixel path
    };
    const Case cases[] = {
        {"front, sun on it", 12, -1, false, false},     {"front, sun behind it", 12, 1, false, false},
        {"back, sun on the back", -12, 1, true, false}, {"back, sun on the front", -12, -1, true, false},
        {"front, shadow path", 12, -1, false, true},    {"back, shadow path", -12, 1, true, true},
    };
    const Vec4 vertexColour{0.9f, 0.7f, 0.5f, 1.0f}, materialColour{0.8f, 1.0f, 0.6f, 1.0f};
    const engine::RenderSettings& s = renderer().settings;
    Camera* cam = AddCamera();
    auto* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<engine::Light>();
    auto material = Material::Create(materialColour);
    GameObject::Create("Ground")->AddComponent<MeshRenderer>(
        engine::ProceduralMesh::Plane({40, 40}, vertexColour), material);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->transform().SetPosition({0, c.eyeY, 0});
        cam->transform().SetRotation(
            engine::math::LookRotation({0, c.eyeY > 0 ? -1.0f : 1.0f, 0}, {0, 0, 1}));
        const Vec3 toward = glm::normalize(Vec3(0.6f, c.sunY, 0.3f));
        sunObject->transform().SetRotation(engine::math::LookRotation(toward));
        sun->shadows = c.shadowed;
        material->cullBackFaces = !c.twoSided;
        renderer().SetQualityLevel(c.shadowed ? 1 : 0);

        const Vec3 normal = c.eyeY > 0 ? Vec3(0, 1, 0) : Vec3(0, -1, 0);
        const float lit = std::max(glm::dot(normal, -toward), 0.0f);
        const Vec3 light = s.ambientColor * s.ambientIntensity + sun->color * sun->intensity * lit;
        const Vec3 expected = glm::min(Vec3(vertexColour) * Vec3(materialColour) * light, Vec3(1.0f));
        const Vec4 got = Shot().At(kWidth / 2, kHeight / 2);
        EXPECT_NEAR(got.x, expected.x, 2.0f / 255) << got.x;
        EXPECT_NEAR(got.y, expected.y, 2.0f / 255) << got.y;
        EXPECT_NEAR(got.z, expected.z, 2.0f / 255) << got.z;
    }
}

TEST_F(RendererPixels, AspectStaysTrueWhateverTheTargetShape) {
    AddCamera();
    AddBox({0, 0, 6}, {1, 0, 0, 1});
    for (auto [w, h] : {std::pair{160, 90}, std::pair{90, 160}, std::pair{120, 120}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        renderer().SetOffscreenSize(w, h);
        Image img = Shot();
        ASSERT_EQ(img.width, w);
        ASSERT_EQ(img.height, h);
        Blob b = Find(img, IsRed);
        float bw = float(b.maxX - b.minX + 1), bh = float(b.maxY - b.minY + 1);
        EXPECT_NEAR(bw / bh, 1.0f, 0.08f);
    }
}

// Multisampling follows the level at once on a GPU; a software rasteriser (llvmpipe here) draws
// crisp edges at every level, since samples multiply its per-pixel work.
TEST_F(RendererPixels, AntiAliasingFollowsTheQualityLevelAtOnceOnAGpu) {
    AddCamera();
    GameObject* box = AddBox({0, 0, 5}, {1, 1, 1, 1});
    box->transform().SetRotation(engine::math::Euler(0, 0, 20));  // slanted edges
    auto partial = [](const Image& img) {
        return Find(img, [](const Vec4& c) { return c.x > 0.1f && c.x < 0.9f; }).count;
    };
    // Through the device services, as the settings screen does.
    engine::Device::SetQualityLevel(0);
    EXPECT_EQ(renderer().qualityLevel(), 0);
    EXPECT_EQ(partial(Shot()), 0);
    engine::Device::SetQualityLevel(2);
    EXPECT_EQ(renderer().qualityLevel(), 2);
    EXPECT_EQ(renderer().softwareRasteriser(), engine::IsSoftwareRasteriser(renderer().rendererName()));
    if (renderer().softwareRasteriser()) {
        EXPECT_EQ(renderer().msaaSamples(), 0);
        EXPECT_EQ(partial(Shot()), 0);
    } else {
        EXPECT_EQ(renderer().msaaSamples(), renderer().quality().msaaSamples);
        EXPECT_GT(partial(Shot()), 20);
    }
}

// The sun's shadows follow the level on a GPU; a software rasteriser keeps level 1's single
// filtered tap over the smaller map at the top level (the shadow itself stays, see above).
TEST_F(RendererPixels, ShadowsFollowTheLevelOnAGpuAndStopAtLevelOneOnASoftwareRasteriser) {
    AddCamera();
    AddBox({0, 0, 5}, {1, 1, 1, 1});
    Shot();  // makes the context, so the renderer knows what rasterises
    EXPECT_EQ(engine::Device::SoftwareRendering(),
              renderer().softwareRasteriser());  // the menu's rule reads it
    for (int level : {0, 1, 2}) {
        SCOPED_TRACE(level);
        renderer().SetQualityLevel(level);
        const engine::QualitySettings& shadows = renderer().shadowQuality();
        const engine::QualitySettings expected =
            engine::QualitySettings::ForLevel(renderer().softwareRasteriser() ? std::min(level, 1) : level);
        EXPECT_EQ(shadows.shadowMapSize, expected.shadowMapSize);
        EXPECT_EQ(shadows.shadowSoftness, expected.shadowSoftness);
        EXPECT_EQ(renderer().quality().level, level);  // the rest of the level is kept
    }
}

TEST_F(RendererPixels, OverlayPassesDrawOverTheSceneInOrder) {
    AddCamera();
    AddBox({0, 0, 5}, {1, 0, 0, 1});
    std::vector<int> calls;
    auto fill = [&](int id, Vec4 c, int x0) {
        return [&calls, id, c, x0](int w, int h) {
            calls.push_back(id);
            EXPECT_EQ(w, kWidth);
            EXPECT_EQ(h, kHeight);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, 0, w / 2, h);
            glClearColor(c.x, c.y, c.z, c.w);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        };
    };
    // Added out of order: blue (order 10) covers the middle, green (order 5) the left half.
    int blue = renderer().AddOverlayPass(10, fill(2, {0, 0, 1, 1}, kWidth / 4));
    renderer().AddOverlayPass(5, fill(1, {0, 1, 0, 1}, 0));
    Image img = Shot();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(img.At(kWidth / 8, kHeight / 2), Vec4(0, 1, 0, 1));
    EXPECT_EQ(img.At(kWidth * 3 / 8, kHeight / 2), Vec4(0, 0, 1, 1));  // later pass on top
    EXPECT_EQ(img.At(kWidth * 7 / 8, kHeight / 2), Vec4(0, 0, 0, 1));  // the scene outside the overlays
    renderer().RemoveOverlayPass(blue);
    calls.clear();
    img = Shot();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_TRUE(IsRed(img.At(kWidth / 2 + 2, kHeight / 2)));
}

TEST_F(RendererPixels, RenderToTextureKeepsTheBackgroundClearWhenAsked) {
    Camera* cam = AddCamera({0, 0, 0}, {0, 0, 1, 1});
    AddBox({0, 0, 5}, {1, 0, 0, 1});
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear);
        auto tex = renderer().RenderToTexture(*cam, 64, 32, clear);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->width(), 64);
        EXPECT_EQ(tex->height(), 32);
        auto px = tex->ReadPixels();
        auto at = [&](int x, int y) {
            return Vec4(px[(y * 64 + x) * 4], px[(y * 64 + x) * 4 + 1], px[(y * 64 + x) * 4 + 2],
                        px[(y * 64 + x) * 4 + 3]) /
                   255.0f;
        };
        EXPECT_TRUE(IsRed(at(32, 16)));
        EXPECT_EQ(at(32, 16).w, 1.0f);
        EXPECT_EQ(at(1, 1).w, clear ? 0.0f : 1.0f);
    }
    // The screen view is untouched by the picture's camera settings.
    EXPECT_EQ(cam->rect, Vec4(0, 0, 1, 1));
}

TEST_F(RendererPixels, ScreenshotWritesThePngReadPixelsSees) {
    AddCamera();
    AddBox({1, 0, 5}, {1, 0, 0, 1});
    auto dir = std::filesystem::temp_directory_path() / ("render_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(renderer().Screenshot(path));
    Image expected = renderer().ReadPixels();
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_TRUE(std::equal(expected.rgba.begin(), expected.rgba.end(), data));  // top row first in both
    stbi_image_free(data);
    EXPECT_FALSE(renderer().Screenshot((dir / "missing" / "x.png").string()));
    EXPECT_TRUE(engine::Log::Contains("could not be written"));
    std::filesystem::remove_all(dir);
}

TEST_F(RendererPixels, ChangedMeshesUploadAgain) {
    AddCamera();
    GameObject* box = AddBox({0, 0, 5}, {1, 1, 1, 1});
    auto mesh = engine::ProceduralMesh::Box({1, 1, 1}, {1, 0, 0, 1});
    box->GetComponent<MeshRenderer>()->mesh = mesh;
    EXPECT_TRUE(IsRed(Shot().At(kWidth / 2, kHeight / 2)));
    mesh->SetColor({0, 0, 1, 1});
    EXPECT_EQ(Shot().At(kWidth / 2, kHeight / 2), Vec4(0, 0, 1, 1));
    // Grown to three times the width: the new bounds keep it from being culled at its edges.
    for (auto& v : mesh->vertices) v.position.x *= 3;
    mesh->MarkChanged();
    Blob b = Find(Shot(), [](const Vec4& c) { return c.z > 0.9f; });
    EXPECT_NEAR(float(b.maxX - b.minX + 1) / float(b.maxY - b.minY + 1), 3.0f, 0.3f);
}

TEST_F(RendererPixels, MeshesWithBadIndicesAreSkippedWithALogLine) {
    AddCamera();
    GameObject* box = AddBox({0, 0, 5}, {1, 0, 0, 1});
    auto broken = engine::ProceduralMesh::Box({1, 1, 1});
    broken->indices.back() = 9999;
    broken->MarkChanged();
    box->GetComponent<MeshRenderer>()->mesh = broken;
    EXPECT_EQ(Find(Shot(), IsRed).count, 0);
    EXPECT_TRUE(engine::Log::Contains("has index 9999"));
    broken->indices.back() = 0;  // mended: drawn again
    broken->MarkChanged();
    EXPECT_GT(Find(Shot(), IsRed).count, 0);
}

TEST_F(RendererPixels, DrawDistanceAndFrustumLeaveUnseenObjectsUndrawn) {
    AddCamera();
    renderer().SetQualityLevel(0);
    float far = renderer().quality().drawDistance;
    AddBox({0, 0, 5}, {1, 0, 0, 1});                                           // seen
    AddBox({0, 0, -5}, {1, 0, 0, 1});                                          // behind
    AddBox({0, 0, far + 20}, {1, 0, 0, 1}, Material::Mode::Opaque, Vec3(30));  // past the draw distance
    Shot();
    EXPECT_EQ(renderer().drawCalls(), 1);
}

}  // namespace

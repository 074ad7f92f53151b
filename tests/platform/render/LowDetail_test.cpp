// The cheaper stand-in a MeshRenderer draws while its mesh shows only a few pixels across.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/render/Renderable.h"
#include "support/RenderFixture.h"

namespace {

using engine::DrawItem;
using engine::MeshPtr;
using engine::MeshRenderer;
using engine::ProceduralMesh;
using engine::Vec3;
using engine::Vec4;
using engine::ViewInfo;
using testing_support::RenderTest;

class LowDetail : public RenderTest {
  protected:
    // A 2 m wheel standing `distance` metres ahead of the origin, with a plain stand-in below 40 px.
    MeshRenderer* Wheel(float distance) {
        auto* go = engine::GameObject::Create("Wheel");
        go->transform().SetPosition({0, 0, distance});
        auto* r = go->AddComponent<MeshRenderer>(full, engine::Material::Create(Vec4(1)));
        r->lowDetailMesh = plain;
        r->lowDetailBelowPixelsPerMetre = 40.0f / 2.94f;  // the wheel's sphere about 40 px across
        return r;
    }
    engine::Mesh* Drawn(MeshRenderer& r, const ViewInfo& view) {
        std::vector<DrawItem> items;
        r.Collect(items, view);
        return items.size() == 1 ? items[0].mesh : nullptr;
    }

    MeshPtr full = ProceduralMesh::Tyre(1.0f, 0.8f, 14, 0.1f, Vec4(1), Vec4(0.5f));
    MeshPtr plain = ProceduralMesh::PlainTyre(1.0f, 0.8f, 14, Vec4(1), Vec4(0.5f));
};

// The wheel's sphere is about 2.9 m across. With 600 px per metre at 1 m, it shows 40 px about
// 46 m away (centre to eye); in a map view of 3 px per metre it is always small.
TEST_F(LowDetail, ChoosesByTheSizeTheMeshShows) {
    struct Case {
        const char* what;
        float distance;
        float pixelsPerMetre;
        bool orthographic;
        bool plainExpected;
    };
    const Case cases[] = {
        {"near in a perspective view", 20, 600, false, false},
        {"far in a perspective view", 80, 600, false, true},
        {"the same distance with a narrow lens", 80, 3000, false, false},
        {"the eye inside the sphere", 1, 600, false, false},
        {"a small map view", 5, 3, true, true},
        {"a close-up map view", 5, 30, true, false},
        {"no picture (shadows)", 500, 0, false, false},
    };
    for (const Case& c : cases) {
        MeshRenderer* r = Wheel(c.distance);
        ViewInfo view;
        view.pixelsPerMetre = c.pixelsPerMetre;
        view.orthographic = c.orthographic;
        EXPECT_EQ(Drawn(*r, view), c.plainExpected ? plain.get() : full.get()) << c.what;
    }
}

// Near the threshold a turning wheel keeps one mesh: its axis-aligned box grows and shrinks as
// it turns, its sphere does not.
TEST_F(LowDetail, ATurningWheelDoesNotSwitchMeshes) {
    ViewInfo view;
    view.pixelsPerMetre = 600;
    for (float distance : {44.0f, 50.0f, 60.0f}) {
        MeshRenderer* r = Wheel(distance);
        engine::Mesh* first = Drawn(*r, view);
        for (int step = 1; step < 24; ++step) {
            r->transform().SetLocalRotation(engine::Quat(Vec3(step * 0.13f, 0, 0)));
            ASSERT_EQ(Drawn(*r, view), first) << "at " << distance << " m, step " << step;
        }
    }
}

// The renderer tells each view its own scale: the same wheel is drawn in full by a close camera
// and plain by a small top-down one. The full wheel is red and the stand-in green here.
TEST_F(LowDetail, EachViewDrawsTheDetailItsScaleCalls) {
    full->SetColor({1, 0, 0, 1});
    plain->SetColor({0, 1, 0, 1});
    auto unlit = engine::Material::Create(Vec4(1));
    unlit->EnableKeyword("UNLIT");
    MeshRenderer* r = Wheel(6);
    r->sharedMaterial = unlit;
    engine::Camera* cam = AddCamera();
    engine::Image close = Shot();
    EXPECT_GT(close.At(kWidth / 2, kHeight / 2).x, 0.8f);

    cam->orthographic = true;
    cam->orthographicSize = 20;  // 90 px for 40 m: the wheel shows about 5 px tall
    engine::Image map = Shot();
    bool green = false;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Vec4 c = map.At(x, y);
            ASSERT_LT(c.x, 0.5f) << "the full wheel drawn in the map view at " << x << "," << y;
            green = green || c.y > 0.8f;
        }
    EXPECT_TRUE(green);
}

}  // namespace

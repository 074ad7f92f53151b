/*
 * Checks projection, the choice of main camera, box bounds and frustum culling against values
 * worked out by hand. The camera tests build their cameras on game objects through a fixture
 * helper, while bounds and frustum need no scene. Space is left-handed throughout: +z lies ahead,
 * +x right and +y up.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Bounds.h"
#include "support/RenderFixture.h"

namespace {

using engine::Bounds;
using engine::Camera;
using engine::Frustum;
using engine::Vec3;
using testing_support::EngineTest;

class Cameras : public EngineTest {
  protected:
    // With the default tag a camera can become main only through its depth.
    Camera* Add(const char* name, float depth, const char* tag = "Untagged") {
        auto* go = engine::GameObject::Create(name);
        go->tag = tag;
        auto* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(Cameras, ProjectPointsTheLeftHandedWay) {
    Camera* cam = Add("Cam", 0);
    struct Case {
        const char* name;
        Vec3 world;
        float x, y, z;  // expected viewport x, y (0..1, origin bottom left) and distance
    };
    // Facing +z from the origin: x right, y up, in front positive.
    const Case ahead[] = {{"centre", {0, 0, 10}, 0.5f, 0.5f, 10},
                          {"right", {5, 0, 10}, 0.5f + 0.5f * 5 / (10 * 0.57735f * 2), 0.5f, 10},
                          {"up", {0, 5, 10}, 0.5f, 0.5f + 0.5f * 5 / (10 * 0.57735f), 10},
                          {"behind", {0, 0, -4}, 0.5f, 0.5f, -4}};
    // The second argument is width over height. 0.57735 is tan 30°, half of a 60° vertical view,
    // so at distance 10 the view reaches 5.77 up and 11.55 sideways: "right" lands at x = 0.717
    // and "up" at y = 0.933.
    for (const Case& c : ahead) {
        SCOPED_TRACE(c.name);
        Vec3 v = cam->WorldToViewportPoint(c.world, 2.0f);
        EXPECT_NEAR(v.x, c.x, 1e-3f);
        EXPECT_NEAR(v.y, c.y, 1e-3f);
        EXPECT_NEAR(v.z, c.z, 1e-3f);
    }
    // Turned a quarter right (positive yaw), what was to the right is now ahead.
    cam->transform().SetRotation(engine::math::Euler(0, 90, 0));
    Vec3 v = cam->WorldToViewportPoint({10, 0, 0}, 2.0f);
    EXPECT_NEAR(v.x, 0.5f, 1e-3f);
    EXPECT_NEAR(v.z, 10.0f, 1e-3f);
    EXPECT_LT(cam->WorldToViewportPoint({10, 0, 5}, 2.0f).x, 0.5f);  // +z is now on the left
}

TEST_F(Cameras, OrthographicMinimapCoversItsSize) {
    Camera* cam = Add("Minimap", 1);
    cam->orthographic = true;
    cam->orthographicSize = 50;
    cam->transform().SetPosition({0, 100, 0});
    cam->transform().SetRotation(engine::math::LookRotation({0, -1, 0}, {0, 0, 1}));
    // Looking down with north (+z) up the map and east (+x) to the right.
    Vec3 ne = cam->WorldToViewportPoint({50, 0, 50}, 1.0f);
    EXPECT_NEAR(ne.x, 1.0f, 1e-4f);
    EXPECT_NEAR(ne.y, 1.0f, 1e-4f);
    EXPECT_NEAR(ne.z, 100.0f, 1e-3f);
    // The size is half the height, so the map spans 100 units and -25 falls at 0.5 - 25/100 =
    // 0.25.
    Vec3 mid = cam->WorldToViewportPoint({-25, 0, 0}, 1.0f);
    EXPECT_NEAR(mid.x, 0.25f, 1e-4f);
    EXPECT_NEAR(mid.y, 0.5f, 1e-4f);
}

TEST_F(Cameras, MainIsTheTaggedOneElseTheLowestDepthThatIsEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = Add("A", 5);
    Camera* b = Add("B", -1);
    EXPECT_EQ(Camera::main(), b);
    Camera* tagged = Add("Tagged", 10, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // A camera drops out either through its inactive object or, as with `b` below, by being
    // disabled itself.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
}

TEST(Bounds, RotatedBoxesGrowToHoldTheirCorners) {
    Bounds unit{Vec3(-1), Vec3(1)};
    engine::Mat4 m =
        glm::translate(engine::Mat4(1.0f), Vec3(10, 0, 0)) * glm::mat4_cast(engine::math::Euler(0, 45, 0));
    // Turned 45° about y, the corners reach √2 along x, while the height stays 1.
    Bounds b = unit.Transformed(m);
    EXPECT_NEAR(b.center().x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.extents().x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(b.extents().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(unit.Distance(Vec3(0.5f)), 0.0f);
    EXPECT_FLOAT_EQ(unit.Distance(Vec3(4, 0, 0)), 3.0f);
}

TEST(Frustum, KeepsWhatTheCameraCanSee) {
    engine::Mat4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.5f, 100.0f) *
                      glm::lookAtLH(Vec3(0), Vec3(0, 0, 1), Vec3(0, 1, 0));
    Frustum f = Frustum::FromMatrix(vp);
    struct Case {
        const char* name;
        Vec3 centre;
        bool seen;
    };
    // Boxes reach 1 each way from their centre. The view is 5.77 wide to each side at distance 10,
    // so "edge right", spanning 5.2 to 7.2, is partly inside and must be kept.
    const Case cases[] = {{"ahead", {0, 0, 10}, true},         {"behind", {0, 0, -10}, false},
                          {"past far", {0, 0, 120}, false},    {"wide right", {30, 0, 10}, false},
                          {"edge right", {6.2f, 0, 10}, true}, {"above", {0, 30, 10}, false},
                          {"straddles near", {0, 0, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.Intersects({c.centre - Vec3(1), c.centre + Vec3(1)}), c.seen);
    }
}

}  // namespace

/*
 * Checks the chase camera: how it turns, trails and widens its view behind a truck, and how it
 * glides onto a mount on the truck and back. Most chase tests call Follow by hand with 0.02 s
 * steps, so the expected numbers do not depend on the frame rate. The switch tests start ChangeCam
 * as a coroutine and let whole frames carry the glide. Both depend on the race flag in the game
 * manager, which the fixture turns on and some tests turn off to hold the chase still.
 */
#include "drivers/CameraFollow.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/GameManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

// Starts the camera switch from inside a frame, as the in-race menu's camera button does.
class CamButton : public engine::Component {
  public:
    game::CameraFollow* follow = nullptr;
    engine::Ref<engine::GameObject> mount, road;
    bool pressed = false;

  protected:
    void Update() override {
        if (!pressed) return;
        // Cleared before the coroutine starts, so one press gives one switch.
        pressed = false;
        follow->StartCoroutine(follow->ChangeCam(mount, road));
    }
};
namespace math = engine::math;
using game::CameraFollow;

class CameraFollowTest : public testing_support::EngineTest {
  protected:
    // The base set-up comes first because objects are created right after it. Gravity is off so
    // that the truck stays where a test puts it. The closing frame already runs with the race on,
    // so the camera may have moved by the time a test begins; tests that need a starting pose set
    // it themselves.
    void SetUp() override {
        EngineTest::SetUp();
        gm = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        gm->isRace = true;
        truck = engine::GameObject::Create("YOU");
        truck->AddComponent<engine::BoxCollider>();
        body = truck->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        engine::GameObject* camObject = engine::GameObject::Create("RaceCamera");
        camera = camObject->AddComponent<engine::Camera>();
        follow = camObject->AddComponent<CameraFollow>();
        follow->car = truck;
        follow->rbCar = body;
        Frames(1);
    }

    float CameraHeading() const { return follow->transform().eulerAngles().y; }

    game::GameManager* gm = nullptr;
    engine::GameObject* truck = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, TurnsTheShortWayRound) {
    struct Case {
        float cameraHeading;
        float wanted;
        float afterOneStep;  // 16 % of the short difference per 0.02 s step
    };
    // The rate fits 8 per second: 8 * 0.02 = 0.16. From 350 to 10 the short way is +20 degrees, so
    // one step adds 3.2 and gives 353.2. From 10 to 350 it is -20, which gives 6.8.
    const std::vector<Case> cases{{350, 10, 353.2f}, {10, 350, 6.8f}, {90, 100, 91.6f}, {180, 170, 178.4f}};
    for (const auto& c : cases) {
        follow->transform().SetRotation(math::Euler(0, c.cameraHeading, 0));
        // The wanted heading is set by hand, and the step must blend toward it although the truck
        // itself faces 0.
        follow->rotationVector.y = c.wanted;
        follow->Follow(0.02f);
        // The camera looks at the truck from where the blended heading put it.
        const Vec3 toTruck = truck->transform().position() - follow->transform().position();
        // Height is dropped so that only the turn about the vertical axis is measured. DeltaAngle
        // then compares across the 0/360 seam.
        const float heading = math::EulerAngles(math::LookRotation(Vec3{toTruck.x, 0, toTruck.z})).y;
        EXPECT_NEAR(math::DeltaAngle(heading, c.afterOneStep), 0, 0.01f)
            << c.cameraHeading << " -> " << c.wanted;
    }
}

TEST_F(CameraFollowTest, TrailsBehindAtDistanceAndHeight) {
    truck->transform().SetPosition(Vec3{10, 0, 50});
    // The camera starts on its resting place, 4 m behind and 1.6 m up. Four seconds of steps must
    // leave it there, so a slow drift would show.
    follow->transform().SetPosition(Vec3{10, 1.6f, 46});
    for (int i = 0; i < 200; ++i) follow->Follow(0.02f);
    const Vec3 p = follow->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-3f);
    EXPECT_NEAR(p.z, 46, 1e-3f);
    EXPECT_NEAR(p.y, 1.6f, 1e-3f);
    EXPECT_NEAR(CameraHeading(), 0, 0.1f);
}

TEST_F(CameraFollowTest, SwingsRoundWhenTheTruckReverses) {
    follow->transform().SetPosition(Vec3{0, 1.6f, -4});
    // The truck still faces +z and only its velocity points back, so the new heading has to come
    // from the direction of travel.
    body->SetVelocity(Vec3{0, 0, -5});
    follow->Follow(0.02f);
    EXPECT_FLOAT_EQ(follow->rotationVector.y, 180);
    // Six seconds of steps: each leaves 84 % of the remaining turn, so practically nothing is left
    // of the 180 degrees.
    for (int i = 0; i < 300; ++i) follow->Follow(0.02f);
    // Now ahead of the truck's nose, looking back along the travel direction.
    EXPECT_NEAR(follow->transform().position().z, 4, 0.05f);
    EXPECT_NEAR(math::DeltaAngle(CameraHeading(), 180), 0, 0.5f);
    // A slow creep backwards does not turn it.
    body->SetVelocity(Vec3{0, 0, -0.1f});
    follow->Follow(0.02f);
    EXPECT_FLOAT_EQ(follow->rotationVector.y, 0);
}

TEST_F(CameraFollowTest, ViewWidensWithSpeed) {
    struct Case {
        float metresPerSecond;
        float fov;
    };
    // The view is 60 degrees at rest plus 0.2 for each m/s: 60 m/s gives 60 + 12 = 72, and 200
    // km/h is 55.56 m/s, which gives 71.11. One step must reach the value, so the widening is not
    // smoothed over time.
    for (const Case& c : std::vector<Case>{{0, 60}, {60, 72}, {200 / 3.6f, 71.111f}, {100, 80}}) {
        body->SetVelocity(Vec3{0, 0, c.metresPerSecond});
        follow->Follow(0.02f);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-2f) << c.metresPerSecond;
    }
}

TEST_F(CameraFollowTest, StandsStillOutsideTheRaceAndInTheMountedView) {
    follow->transform().SetPosition(Vec3{3, 3, 3});
    gm->isRace = false;
    Frames(5);
    EXPECT_EQ(follow->transform().position(), (Vec3{3, 3, 3}));
    gm->isRace = true;
    Frames(2);
    EXPECT_NE(follow->transform().position(), (Vec3{3, 3, 3}));
}

TEST_F(CameraFollowTest, ChangeCamGlidesOntoTheMountAndBack) {
    engine::GameObject* mount = engine::GameObject::Create("camPos", &truck->transform());
    mount->transform().SetLocalPosition(Vec3{0, 2, 0.5f});
    engine::GameObject* road = engine::GameObject::Create("Road");
    follow->transform().SetPosition(Vec3{0, 1.6f, -4});
    follow->StartCoroutine(follow->ChangeCam(mount, road));
    // No frame has run since the start, so the flag and the new parent must be set before the
    // coroutine first waits.
    EXPECT_TRUE(follow->isZoomCam);
    EXPECT_EQ(follow->transform().parent(), &mount->transform());
    Frames(10);  // part way
    const float partWay = glm::length(follow->transform().localPosition());
    EXPECT_GT(partWay, 0.1f);
    Frames(30);
    // Compared exactly: the glide must end by landing on zero, not merely close to it. Forty
    // frames have run, ten more than it needs.
    EXPECT_EQ(follow->transform().localPosition(), Vec3{0.0f});
    EXPECT_NEAR(glm::length(follow->transform().position() - mount->transform().position()), 0, 1e-4f);
    // The chase stops while mounted.
    Frames(5);
    EXPECT_EQ(follow->transform().localPosition(), Vec3{0.0f});
    // The same call switches back when the camera is already mounted, and hands it to the road
    // node at once.
    follow->StartCoroutine(follow->ChangeCam(mount, road));
    EXPECT_FALSE(follow->isZoomCam);
    EXPECT_EQ(follow->transform().parent(), &road->transform());
}

TEST_F(CameraFollowTest, ASecondPressWithinTheGlideLeavesTheCameraWhereItWas) {
    engine::GameObject* mount = engine::GameObject::Create("camPos", &truck->transform());
    mount->transform().SetLocalPosition(Vec3{0, 2, 0.5f});
    engine::GameObject* road = engine::GameObject::Create("Road");
    road->transform().SetPosition(Vec3{0, 0, 200});  // the road node sits far from the truck
    follow->transform().SetPosition(Vec3{0, 1.6f, -4});
    follow->StartCoroutine(follow->ChangeCam(mount, road));
    // Ten of the glide's thirty frames, so it is still under way at the second press.
    Frames(10);
    follow->StartCoroutine(follow->ChangeCam(mount, road));
    EXPECT_FALSE(follow->isZoomCam);
    // Taken after the camera has moved to the road node. A first glide that kept shrinking the
    // local position would now drag it toward z = 200.
    const Vec3 back = follow->transform().position();
    gm->isRace = false;  // hold the chase, so only a stray glide could move the camera
    Frames(30);          // the first glide's time runs out; it must not pull toward the road node
    EXPECT_NEAR(glm::length(follow->transform().position() - back), 0, 1e-4f);
}

TEST_F(CameraFollowTest, ChangeCamGlideStartsOnThePressFrameAndTakesHalfASecond) {
    engine::GameObject* mount = engine::GameObject::Create("camPos", &truck->transform());
    mount->transform().SetLocalPosition(Vec3{0, 2, 0.5f});
    auto* button = engine::GameObject::Create("CamButton")->AddComponent<CamButton>();
    button->follow = follow;
    button->mount = mount;
    button->road = engine::GameObject::Create("Road");
    follow->transform().SetPosition(Vec3{0, 1.6f, -4});
    // The truck is not turned, so this world offset has the same length as the local one measured
    // below: about 4.52 m, of which 2.26 m is left after 15 frames.
    const Vec3 p0 = follow->transform().position() - mount->transform().position();
    button->pressed = true;
    // Frames of 1/60 s: the glide covers 1/30 of the way per frame, the first on the press frame,
    // and sits exactly on the mount after 30 frames.
    struct Case {
        int framesRun;  // counting the press frame
        float left;     // share of the starting offset still to go
    };
    int run = 0;
    for (const Case& c :
         std::vector<Case>{{1, 29 / 30.0f}, {2, 28 / 30.0f}, {15, 0.5f}, {29, 1 / 30.0f}, {30, 0}}) {
        // The table counts frames from the press, so only the difference is run: 1, 1, 13, 14 and
        // 1.
        Frames(c.framesRun - run);
        run = c.framesRun;
        EXPECT_NEAR(glm::length(follow->transform().localPosition()), glm::length(p0) * c.left, 1e-3f)
            << "after " << c.framesRun << " frames";
    }
}

}  // namespace

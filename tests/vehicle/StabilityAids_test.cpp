// The small truck parts beside the drive model: the anti-roll bar, the custom gravity, the righting
// of a tipped body, the wheel-visual follower, the breakable block and the ghost look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "support/EngineFixture.h"
#include "vehicle/AntiRollBar.h"
#include "vehicle/Block.h"
#include "vehicle/FlipCar.h"
#include "vehicle/Ghost.h"
#include "vehicle/GravityCustom.h"
#include "vehicle/Suspension.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

constexpr float kRadius = 0.5f, kTravel = 0.4f;

class StabilityAidsTest : public testing_support::EngineTest {
  protected:
    // A 1000 kg box without gravity; its wheels (if any) carry no spring, so only the part under
    // test pushes it.
    engine::Rigidbody* MakeBody(const Vec3& at, bool withWheels) {
        engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("Body");
        go->transform().SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetMass(1000);
        body->SetUseGravity(false);
        body->SetDrag(0);
        body->SetAngularDrag(0);
        GameObject* shell = GameObject::Create("Shell", &go->transform());
        shell->transform().SetLocalPosition(Vec3(0, 1, 0));
        shell->AddComponent<engine::BoxCollider>()->size = Vec3(2, 0.5f, 4);
        if (withWheels) {
            const char* names[] = {"FL", "FR", "RL", "RR"};
            const Vec3 at4[] = {{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}};
            for (int i = 0; i < 4; ++i) {
                GameObject* w = GameObject::Create(names[i], &go->transform());
                w->transform().SetLocalPosition(at4[i]);
                auto* wheel = w->AddComponent<engine::WheelCollider>();
                wheel->radius = kRadius;
                wheel->suspensionDistance = kTravel;
                wheel->suspensionSpring = {0, 0, 0.5f};
                wheel->sidewaysStiffness = 0;
                wheel->forwardStiffness = 0;
                wheel->rollingResistance = 0;
                wheels[i] = wheel;
            }
        }
        return body;
    }
    void Step() { engine().Frame(0.02); }

    engine::WheelCollider* wheels[4] = {};
};

// Left wheels fully compressed on a ledge, right wheels hanging in the air: each axle pushes its
// left side with (travel - 1) x 5000 = -5000, i.e. 5000 N up, and the right side not at all.
TEST_F(StabilityAidsTest, AntiRollPushesOnlyTheGroundedSideByTheTravelDifference) {
    GameObject* ledge = GameObject::Create("Ledge");
    // Its top is one wheel radius below the left wheels: fully compressed.
    ledge->transform().SetPosition(Vec3(-1, 2 - kRadius - 0.5f, 0));
    ledge->AddComponent<engine::BoxCollider>()->size = Vec3(1, 1, 10);
    engine::Rigidbody* body = MakeBody(Vec3(0, 2, 0), true);
    AntiRollBar* bar = nullptr;
    {
        engine::ConstructionScope scope;
        bar = body->gameObject().AddComponent<AntiRollBar>();
        bar->wheelLFront = wheels[0];
        bar->wheelRFront = wheels[1];
        bar->wheelLBack = wheels[2];
        bar->wheelRBack = wheels[3];
        bar->SetEnabled(false);  // first let the wheels find the ground
    }
    Step();
    ASSERT_TRUE(wheels[0]->isGrounded());
    ASSERT_FALSE(wheels[1]->isGrounded());
    EXPECT_NEAR(AntiRollBar::Travel(*wheels[0]), 0.0f, 1e-3f);
    EXPECT_EQ(AntiRollBar::Travel(*wheels[1]), 1.0f);
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
    bar->SetEnabled(true);
    Step();
    // Two axles x 5000 N up on the left for one 0.02 s step on 1000 kg.
    EXPECT_NEAR(body->velocity().y, 2 * 5000 * 0.02f / 1000, 2e-3f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    // Pushed up on the left only: the body rolls to the right (about +z in a left-handed frame).
    EXPECT_LT(body->angularVelocity().z, -0.01f);
}

TEST_F(StabilityAidsTest, CustomGravityReplacesTheWorldsPull) {
    engine::Rigidbody* body = MakeBody(Vec3(0, 100, 0), false);
    body->SetUseGravity(true);
    body->gameObject().AddComponent<GravityCustom>();
    EXPECT_FALSE(body->useGravity());
    for (int i = 0; i < 50; ++i) Step();
    EXPECT_NEAR(body->velocity().y, -30.0f, 0.05f);  // one second at 30 m/s²
}

struct RightingCase {
    std::string name;
    Vec3 start;
    Quat rotation;
    bool rightsItself;  // put back upright on the lane by the test within the wait
    Vec3 expectPosition;
};

TEST_F(StabilityAidsTest, TippedOrStrayingBodyIsRightedOnTheLane) {
    const Quat onItsSide = math::Euler(0, 0, 90);
    const std::vector<RightingCase> cases = {
        {"tipped over and stuck", Vec3(1, 0.5f, 40), onItsSide, false, Vec3(0, 2, 40)},
        {"off the lane to the right", Vec3(4, 0.5f, 10), Quat(1, 0, 0, 0), false, Vec3(0, 2, 10)},
        {"comes right by itself", Vec3(1, 0.5f, 25), onItsSide, true, Vec3(1, 0.5f, 25)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Rigidbody* body = MakeBody(c.start, false);
        body->transform().SetRotation(c.rotation);
        auto* flip = body->gameObject().AddComponent<FlipCar>();
        Step();
        EXPECT_TRUE(flip->isRighting);
        EXPECT_EQ(body->gameObject().layer, FlipCar::kRightingLayer);
        EXPECT_TRUE(engine::Log::Contains("Düzeltme"));
        if (c.rightsItself) body->transform().SetRotation(Quat(1, 0, 0, 0));
        Seconds(1.5);
        EXPECT_FALSE(flip->isRighting);
        const Vec3 p = body->transform().position();
        EXPECT_NEAR(p.x, c.expectPosition.x, 0.05f);
        EXPECT_NEAR(p.y, c.expectPosition.y, 0.15f);
        EXPECT_NEAR(p.z, c.expectPosition.z, 0.15f);
        EXPECT_GT(body->transform().up().y, 0.999f);
        if (c.rightsItself) {
            EXPECT_EQ(body->gameObject().layer, 0);
        } else {
            EXPECT_NEAR(body->velocity().z, 5.0f, 1e-3f);
            EXPECT_EQ(body->gameObject().layer, FlipCar::kRightingLayer);  // kept apart a while longer
            Seconds(1.55);
            EXPECT_EQ(body->gameObject().layer, 0);
        }
        engine::Destroy(&body->gameObject());
        Frames(1);
    }
}

// A kinematic truck with one steered wheel whose visual a Suspension moves.
struct WheelRig {
    GameObject* truck = GameObject::Create("Truck");
    engine::WheelCollider* wheel = nullptr;
    GameObject* visual = nullptr;
    Suspension* follower = nullptr;

    WheelRig() {
        truck->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        GameObject* mount = GameObject::Create("Mount", &truck->transform());
        wheel = mount->AddComponent<engine::WheelCollider>();
        wheel->steerAngle = 20;
        visual = GameObject::Create("Visual", &mount->transform());
        follower = mount->AddComponent<Suspension>();
        follower->wheelModel = visual;
    }
};

// The visual follows the collider's pose at most 60 times a second of real time, however often
// the physics steps; without the steer it keeps its parent's heading plus the offset.
TEST(SuspensionFollower, UpdatesAtMostSixtyTimesASecond) {
    struct Rate {
        double fixedStep, frame;
        int lo, hi;
    };
    for (const Rate& r : {Rate{0.005, 1.0 / 240, 55, 60}, Rate{0.02, 1.0 / 60, 50, 50}}) {
        SCOPED_TRACE(r.fixedStep);
        engine::EngineConfig config;
        config.headless = true;
        config.fixedDeltaTime = r.fixedStep;
        engine::Engine engine(config);
        WheelRig rig;
        GameObject* truck = rig.truck;
        engine::WheelCollider* wheel = rig.wheel;
        GameObject* visual = rig.visual;
        Suspension* follower = rig.follower;
        follower->cancelSteerAngle = true;
        follower->localRotOffset = Vec3(0, 0, 90);
        int updates = 0;
        float last = follower->lastUpdate;
        const int frames = static_cast<int>(std::lround(1.0 / r.frame));
        for (int i = 0; i < frames; ++i) {
            engine.Frame(r.frame);
            if (follower->lastUpdate != last) ++updates;
            last = follower->lastUpdate;
        }
        EXPECT_GE(updates, r.lo);
        EXPECT_LE(updates, r.hi);
        Vec3 pose;
        Quat rotation;
        wheel->GetWorldPose(pose, rotation);
        EXPECT_NEAR(glm::length(visual->transform().position() - pose), 0.0f, 1e-4f);
        const Quat expect = truck->transform().rotation() * math::Euler(0, 0, 90);
        EXPECT_GT(std::fabs(glm::dot(visual->transform().rotation(), expect)), 0.9999f);
    }
}

// The pose takes the collider's steer unless told to cancel it, and an offset changed during the
// race shows from the next update on.
TEST(SuspensionFollower, TakesTheSteerUnlessCancelledAndFollowsAChangedOffset) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        engine::EngineConfig config;
        config.headless = true;
        engine::Engine engine(config);
        WheelRig rig;
        rig.truck->transform().SetRotation(math::Euler(0, 30, 0));
        rig.follower->cancelSteerAngle = cancel;
        for (const Vec3 offset : {Vec3(0, 0, 90), Vec3(0, 0, -90), Vec3(45, 0, 0)}) {
            SCOPED_TRACE(offset.x + offset.z);
            rig.follower->localRotOffset = offset;
            for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
            Vec3 pose;
            Quat rotation;
            rig.wheel->GetWorldPose(pose, rotation);
            const Quat base = cancel ? rig.truck->transform().rotation() : rotation;
            const Quat expect = base * math::Euler(offset.x, offset.y, offset.z);
            EXPECT_GT(std::fabs(glm::dot(rig.visual->transform().rotation(), expect)), 0.9999f);
        }
    }
}

TEST_F(StabilityAidsTest, OnlyTrucksBreakABlock) {
    for (const char* tag : {"Player", "NPC", "TrafficCar", "StreetLamb", "Untagged"}) {
        SCOPED_TRACE(tag);
        GameObject* go = GameObject::Create("Block");
        auto* block = go->AddComponent<Block>();
        block->bc = go->AddComponent<engine::BoxCollider>();
        block->blockFull = GameObject::Create("blockFull", &go->transform());
        block->blockExploded = GameObject::Create("blockExploded", &go->transform());
        block->blockExploded->SetActive(false);
        GameObject* hitter = GameObject::Create("Hitter");
        hitter->tag = tag;
        engine::Collision hit;
        hit.gameObject = hitter;
        block->OnCollisionEnter(hit);
        const bool truck = std::string(tag) == "Player" || std::string(tag) == "NPC";
        EXPECT_EQ(block->blockFull->activeSelf(), !truck);
        EXPECT_EQ(block->blockExploded->activeSelf(), truck);
        EXPECT_EQ(block->bc->enabled(), !truck);
    }
}

TEST_F(StabilityAidsTest, GhostPulsesSeeThroughAndTurnsSolidAgain) {
    struct Pulse {
        double time;
        float alpha;
    };
    for (const Pulse& p :
         {Pulse{0, 0.3f}, Pulse{0.175, 0.65f}, Pulse{0.35, 1.0f}, Pulse{0.7, 0.3f}, Pulse{1.05, 1.0f}})
        EXPECT_NEAR(Ghost::PulseAlpha(p.time, 2), p.alpha, 1e-4f) << p.time;

    const auto shared = engine::Material::Create(engine::Vec4(1.0f));
    GameObject* body = GameObject::Create("Body");
    auto* renderer =
        body->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box(Vec3(1.0f)), shared);
    auto* ghost = body->AddComponent<Ghost>();
    ghost->bodyRenderer = renderer;
    ghost->GhostRun();
    EXPECT_TRUE(renderer->material().transparent());
    EXPECT_EQ(renderer->material().renderQueue, engine::Material::kTransparentQueue);
    Seconds(0.5);
    EXPECT_NEAR(renderer->material().color.w, Ghost::PulseAlpha(engine::Time::time(), 2), 0.02f);
    EXPECT_LT(renderer->material().color.w, 1.0f);
    EXPECT_FALSE(shared->transparent());  // the shared paint of the other trucks stays as it was
    ghost->GhostStop();
    EXPECT_FALSE(renderer->material().transparent());
    EXPECT_EQ(renderer->material().renderQueue, engine::Material::kOpaqueQueue);
    EXPECT_EQ(renderer->material().color, engine::Vec4(1.0f));
}

}  // namespace
}  // namespace game

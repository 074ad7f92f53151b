/*
 * Builds four-wheeled cars on flat, stepped and sloping ground, lets the simulation run, and
 * checks how the wheels carry, drive, brake and steer them. MakeCar supplies the same body and
 * wheel layout to each test, which then changes springs, grip, torques or steering through the
 * wheel components. Results are read from the body's motion and from the wheels' own contact,
 * travel, speed and pose. Most tests first run some steps so that the suspension settles, since
 * contact readings taken during the drop would differ. The expected speeds and times assume steps
 * of 0.02 s.
 */
#include "platform/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "support/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;
using engine::WheelCollider;
using engine::WheelHit;
using testing_support::PhysicsTest;

constexpr float kRadius = 0.4f;
constexpr float kTravel = 0.3f;
// Matches the underside of the 0.5 high body box, so the attachment points lie on the car's own
// collider.
constexpr float kAttachY = -0.25f;  // wheel attachment below the body's origin
// Body height over flat ground with every wheel at half travel.
constexpr float kRestHeight = kRadius + 0.5f * kTravel - kAttachY;

class WheelColliderTest : public PhysicsTest {
  protected:
    // Holds plain pointers, so copying a Car into a vector gives a second handle to the same body
    // and wheels, not a second car.
    struct Car {
        Rigidbody* body;
        std::array<WheelCollider*, 4> wheels;  // front left, front right, rear left, rear right
    };

    Car MakeCar(const Vec3& position, float tiltDegrees = 0.0f) {
        auto* go = GameObject::Create("Car");
        go->transform().SetPosition(position);
        go->transform().SetRotation(engine::math::Euler(tiltDegrees, 0, 0));
        go->AddComponent<engine::BoxCollider>()->size = {2, 0.5f, 4};
        Car car{go->AddComponent<Rigidbody>(), {}};
        car.body->SetMass(1000);
        car.body->SetCenterOfMass({0, -0.2f, 0});
        // Same order as Car::wheels, which tests index directly: 2 and 3 are the rear pair. The
        // spots are symmetric about the body's origin, so on flat ground each wheel bears a
        // quarter of the weight.
        const Vec3 spots[] = {{-0.9f, kAttachY, 1.5f},
                              {0.9f, kAttachY, 1.5f},
                              {-0.9f, kAttachY, -1.5f},
                              {0.9f, kAttachY, -1.5f}};
        for (int i = 0; i < 4; ++i) {
            auto* w = GameObject::Create("Wheel" + std::to_string(i), &go->transform());
            w->transform().SetLocalPosition(spots[i]);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = kRadius;
            wheel->suspensionDistance = kTravel;
            car.wheels[i] = wheel;
        }
        return car;
    }

    // The anti-roll reading: contact height in the wheel's own frame.
    static float TravelFromHit(const WheelCollider& w) {
        WheelHit hit;
        if (!w.GetGroundHit(hit)) return 1.0f;
        float y = w.transform().InverseTransformPoint(hit.point).y;
        // At full extension the contact is 0.7 below the attachment, giving (0.7 - 0.4) / 0.3 = 1;
        // at 0.55 it gives 0.5, and at 0.4, fully compressed, 0. A wheel without contact returns 1
        // above to fit the same scale.
        return (-y - w.radius) / w.suspensionDistance;
    }
};

TEST_F(WheelColliderTest, SettlesAtHalfTravelForSpringsOfAnyStiffness) {
    struct Case {
        float spring, damper;
    };
    const Case cases[] = {{35000, 4500}, {80000, 8000}, {15000, 2500}};
    auto* ground = Ground();
    float x = -20;
    std::vector<Car> cars;
    for (const Case& c : cases) {
        Car car = MakeCar({x, 1.5f, 0});
        for (WheelCollider* w : car.wheels) {
            w->suspensionSpring.spring = c.spring;
            w->suspensionSpring.damper = c.damper;
        }
        cars.push_back(car);
        x += 10;
    }
    // Five seconds for the cars to drop from 1.5 and stop bouncing, whatever their damper.
    Steps(250);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(cases[i].spring);
        // The rest height is 0.4 + 0.15 + 0.25 = 0.8 for all three springs, so a stiffer spring
        // must not make the car ride higher.
        EXPECT_NEAR(cars[i].body->position().y, kRestHeight, 0.02f);
        EXPECT_LT(glm::length(cars[i].body->velocity()), 0.02f);
        for (WheelCollider* w : cars[i].wheels) {
            EXPECT_TRUE(w->isGrounded());
            EXPECT_NEAR(w->travel(), 0.5f, 0.05f);
            EXPECT_NEAR(TravelFromHit(*w), w->travel(), 1e-3f);
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            EXPECT_EQ(hit.collider, ground);
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
            // Carries a quarter of the weight.
            EXPECT_NEAR(hit.force, 1000 * 9.81f / 4, 150.0f);
        }
    }
}

// One body's wheels are cast together: each still feels what is under it alone (a step under the
// front wheels, a bump under one rear wheel, the ground under the other, another body under a
// second car, never its own body).
TEST_F(WheelColliderTest, EachWheelFeelsWhatIsUnderIt) {
    auto* ground = Ground();
    // Its top is at 0.2 and it spans z from 1 to 2, under both front wheels. The bump is only 0.6
    // wide around x = 0.9, so the left rear wheel stays over bare ground.
    auto* step = StaticBox({0, 0.1f, 1.5f}, {3, 0.2f, 1.0f}, "Step");
    auto* bump = StaticBox({0.9f, 0.1f, -1.5f}, {0.6f, 0.2f, 0.6f}, "Bump");
    // At 0.9 the attachments are 0.65 above the ground and 0.45 above the step and bump. Both lie
    // between the radius, 0.4, and the full reach, 0.7, so each wheel starts in contact.
    Car car = MakeCar({0, kRestHeight + 0.1f, 0});
    // One unit high and resting on the ground, so its top is at 1.0, which is why the second car
    // starts a full unit above the usual rest height.
    auto* crate = Box({8, 0.5f, 0}, {3, 1, 5}, 5000.0f, "Crate");
    Car onCrate = MakeCar({8, kRestHeight + 1.0f, 0});
    Steps(10);
    struct Expect {
        WheelCollider* wheel;
        engine::Collider* under;
        float height;
    };
    auto* crateBox = crate->gameObject().GetComponent<engine::BoxCollider>();
    const Expect expects[] = {{car.wheels[0], step, 0.2f},         {car.wheels[1], step, 0.2f},
                              {car.wheels[2], ground, 0.0f},       {car.wheels[3], bump, 0.2f},
                              {onCrate.wheels[0], crateBox, 1.0f}, {onCrate.wheels[3], crateBox, 1.0f}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.wheel->gameObject().name + " of " + e.wheel->transform().parent()->gameObject().name);
        WheelHit hit;
        ASSERT_TRUE(e.wheel->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, e.under);
        EXPECT_NEAR(hit.point.y, e.height, 0.02f);
    }
}

TEST_F(WheelColliderTest, WheelInTheAirHangsFullyExtended) {
    Car car = MakeCar({0, 20, 0});
    Steps(5);
    for (WheelCollider* w : car.wheels) {
        EXPECT_FALSE(w->isGrounded());
        EXPECT_FLOAT_EQ(w->travel(), 1.0f);
        WheelHit hit;
        EXPECT_FALSE(w->GetGroundHit(hit));
        Vec3 pos;
        engine::Quat rot;
        w->GetWorldPose(pos, rot);
        Vec3 attach = w->transform().position();
        // Full travel is measured straight down in world space, which holds because this car is
        // created level.
        EXPECT_NEAR(glm::length(pos - (attach - Vec3(0, kTravel, 0))), 0.0f, 1e-4f);
    }
}

TEST_F(WheelColliderTest, RollsDownASlopeAndSpinsItsWheels) {
    Ground(0, 100, -8);  // rises toward +z: downhill is -z
    Car car = MakeCar({0, 3, 0}, -8);
    Steps(100);
    // Taken after two seconds, so the drop onto the slope does not count toward the distance
    // rolled.
    float z0 = car.body->position().z;
    Steps(100);
    EXPECT_LT(car.body->position().z, z0 - 1.0f);
    EXPECT_LT(car.body->velocity().z, -1.0f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_TRUE(w->isGrounded());
        // Rolling backwards: the wheels turn backwards at the ground speed.
        float speed = glm::dot(car.body->velocity(), car.body->transform().forward());
        // Speed over radius is radians per second, turned into revolutions per minute: -2 m/s
        // gives -5 rad/s, about -48 rpm. The sign is checked along with the size.
        EXPECT_NEAR(w->rpm(), speed / kRadius * 60 / (2 * engine::math::kPi), 8.0f);
    }
    // Frozen again, nothing moves.
    car.body->SetIsKinematic(true);
    Vec3 parked = car.body->position();
    Steps(20);
    // Compared exactly, without a tolerance: a kinematic body must ignore both gravity and its
    // wheels' forces.
    EXPECT_EQ(car.body->position(), parked);
}

TEST_F(WheelColliderTest, SidewaysGripAndRollingResistanceAreSettable) {
    struct Case {
        float sidewaysStiffness;
        float rollingResistance;
        bool keepsSliding;  // sideways
        bool keepsRolling;  // forwards
    };
    // The first case is the baseline; each of the others changes one setting, so a failure points
    // to that setting.
    const Case cases[] = {
        {1.0f, 0.015f, false, true}, {0.0f, 0.015f, true, true}, {1.0f, 0.5f, false, false}};
    Ground(0, 200);
    float x = -60;
    std::vector<Car> cars;
    for (const Case& c : cases) {
        Car car = MakeCar({x, kRestHeight, 0});
        for (WheelCollider* w : car.wheels) {
            w->sidewaysStiffness = c.sidewaysStiffness;
            w->rollingResistance = c.rollingResistance;
        }
        cars.push_back(car);
        x += 40;
    }
    Steps(50);
    // Set after settling, so all cars start the slide with loaded wheels and the same velocity.
    // The limits below are half the sideways speed and two thirds of the forward speed.
    for (Car& car : cars) car.body->SetVelocity({3, 0, 6});
    Steps(100);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        SCOPED_TRACE(i);
        Vec3 v = cars[i].body->velocity();
        EXPECT_EQ(std::abs(v.x) > 1.5f, cases[i].keepsSliding) << v.x;
        EXPECT_EQ(v.z > 4.0f, cases[i].keepsRolling) << v.z;
    }
}

TEST_F(WheelColliderTest, MotorDrivesAndBrakeStops) {
    Ground(0, 200);
    Car car = MakeCar({0, kRestHeight, 0});
    Steps(50);
    for (int i : {2, 3}) car.wheels[i]->motorTorque = 800;
    Steps(150);
    float speed = car.body->velocity().z;
    // Two wheels of 800 N·m at 0.4 m push 4000 N on 1000 kg: about 4 m/s² less resistance.
    EXPECT_NEAR(speed, 3.0f * 4.0f, 2.0f);
    EXPECT_GT(car.wheels[2]->rpm(), 100.0f);
    for (WheelCollider* w : car.wheels) {
        w->motorTorque = 0;
        w->brakeTorque = 2000;
    }
    Steps(150);
    // The tolerance holds on both sides of zero, so brakes that pushed the car backwards would
    // fail too.
    EXPECT_NEAR(car.body->velocity().z, 0.0f, 0.05f);
}

TEST_F(WheelColliderTest, WorldPoseCarriesSteerAndSpin) {
    Ground(0, 200);
    Car car = MakeCar({0, kRestHeight, 0});
    Steps(50);
    WheelCollider& front = *car.wheels[0];
    front.steerAngle = 30;
    car.body->SetVelocity({0, 0, 4});
    Steps(1);
    Vec3 pos;
    engine::Quat rot;
    front.GetWorldPose(pos, rot);
    Vec3 forward = rot * Vec3(0, 0, 1);
    // Turned 30 degrees about y, (1, 0, 0) becomes about (0.87, 0, -0.5), which atan2 reads as
    // -30.
    Vec3 axle = rot * Vec3(1, 0, 0);
    // Steer turns toward the right; the axle stays level while the wheel spins about it.
    EXPECT_NEAR(std::atan2(axle.z, axle.x) * engine::math::kRad2Deg, -30.0f, 1.0f);
    EXPECT_NEAR(axle.y, 0.0f, 1e-3f);
    // Dividing by the horizontal length makes this the pitch alone, whatever the steering angle.
    float before = std::atan2(forward.y, glm::length(Vec3(forward.x, 0, forward.z)));
    // Kept short: 4 m/s at a radius of 0.4 is 10 rad/s, about 0.6 rad in three steps. Past
    // straight down, the measured pitch would start to rise again.
    Steps(3);
    front.GetWorldPose(pos, rot);
    forward = rot * Vec3(0, 0, 1);
    float after = std::atan2(forward.y, glm::length(Vec3(forward.x, 0, forward.z)));
    // Rolling forward turns the front of the wheel down.
    EXPECT_LT(after, before);
    EXPECT_NEAR(pos.y, kRadius, 0.03f);
}

}  // namespace

#include "content/roads/RoadProps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/roads/RoadBuilder.h"
#include "platform/physics/SphereCollider.h"
#include "platform/roads/SplinePath.h"
#include "support/PhysicsFixture.h"

namespace {

using engine::GameObject;
using engine::RoadSample;
using engine::Vec3;

// What a truck passing along a straight road meets, by where it drives and what stands there.
class RoadPropsTest : public testing_support::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        GameObject* road = GameObject::Create("Road");
        path_ = road->AddComponent<engine::SplinePath>();
        path_->SetPoints({{Vec3(0, 0, 0)}, {Vec3(0, 0, 200)}}, false);
        content::BuildRoadStretch(road->transform(), *path_, 0.0f, 200.0f, content::RoadStyle{});
    }

    // A truck-sized box driving straight ahead at 20 m/s, `lateral` metres right of the centre.
    testing_support::ContactRecorder* Truck(float lateral, float height = 1.3f) {
        GameObject* truck = GameObject::Create("Truck");
        truck->transform().SetPosition(Vec3(lateral, height, 20.0f));
        auto* body = truck->AddComponent<engine::Rigidbody>();
        body->SetMass(1500.0f);
        body->SetUseGravity(false);
        truck->AddComponent<engine::BoxCollider>()->size = Vec3(2.4f, 2.2f, 4.5f);
        body->SetVelocity(Vec3(0, 0, 20.0f));
        return truck->AddComponent<testing_support::ContactRecorder>();
    }

    engine::SplinePath* path_ = nullptr;
};

TEST_F(RoadPropsTest, ATruckMeetsEachPropAsItsTagSays) {
    struct Case {
        const char* tag;
        float lateral;  // where the prop stands and the truck drives
        bool trigger;   // seen as a trigger volume (else bumped into)
        bool passes;    // the truck drives on through it
    };
    const Case cases[] = {
        {"GasCan", 7.0f, true, true},
        {"Nos", -7.0f, true, true},
        {"Lap", 0.0f, true, true},
        {"PreFinish", 3.0f, true, true},
        {"Block", 0.0f, false, false},
        // Seen first, then its pole stops the truck unless the lamp is knocked loose.
        {"StreetLamb", 11.2f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::Transform& road = path_->transform();
        RoadSample at = content::PlaceOnRoad(*path_, 50.0f, c.lateral);
        std::string tag = c.tag;
        GameObject* prop = tag == "GasCan"       ? content::MakeGasCan(road, at)
                           : tag == "Nos"        ? content::MakeNos(road, at)
                           : tag == "StreetLamb" ? content::MakeStreetLamp(road, at)
                           : tag == "Block"      ? content::MakeBlock(road, at)
                                                 : content::MakeRoadTrigger(road, at, c.tag);
        auto* truck = Truck(c.lateral);
        Steps(100);
        if (c.trigger) {
            EXPECT_EQ(truck->lastTriggerTag, c.tag);
        } else {
            ASSERT_GT(truck->collisionEnters, 0);
            EXPECT_EQ(truck->lastEnter.gameObject->tag, c.tag);
        }
        if (c.passes) {
            EXPECT_GT(truck->transform().position().z, 60.0f) << "went through";
        } else {
            EXPECT_LT(truck->transform().position().z, 50.0f) << "was stopped";
        }
        engine::Destroy(prop);
        engine::Destroy(&truck->gameObject());
        Steps(1);
    }
}

TEST_F(RoadPropsTest, ALampKnockedLooseWhenSeenFallsAndLetsTheTruckOn) {
    RoadSample at = content::PlaceOnRoad(*path_, 50.0f, 11.2f);
    GameObject* lamp = content::MakeStreetLamp(path_->transform(), at);
    auto* body = lamp->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(engine::Physics::LayerToName(lamp->layer), "InterActive");
    auto* truck = Truck(11.2f);
    int steps = 0;
    while (truck->lastTriggerTag.empty() && steps < 100) {
        Steps(1);
        ++steps;
    }
    ASSERT_EQ(truck->lastTriggerTag, "StreetLamb");
    EXPECT_EQ(truck->collisionEnters, 0) << "seen before the truck reaches the pole";
    // What the drivers do on seeing it.
    body->SetIsKinematic(false);
    Steps(150);
    EXPECT_LT(lamp->transform().up().y, 0.7f) << "knocked over";
    EXPECT_GT(truck->transform().position().z, 55.0f) << "the truck went on";
}

TEST_F(RoadPropsTest, LeavingTheRoadSideOrFallingBelowItEntersAnOutOfTrackVolume) {
    struct Case {
        const char* what;
        Vec3 start;
        Vec3 velocity;
    };
    const Case cases[] = {
        {"over the right barrier", Vec3(8, 2.5f, 40), Vec3(25, 0, 5)},
        {"over the left barrier", Vec3(-8, 2.5f, 40), Vec3(-25, 0, 5)},
        {"through the road from above", Vec3(0, 6, 60), Vec3(0, -40, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* truck = GameObject::Create("Flyer");
        truck->transform().SetPosition(c.start);
        auto* body = truck->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(c.velocity);
        // A small ball slips past everything solid except by luck; as a trigger it only watches.
        auto* sensor = truck->AddComponent<engine::SphereCollider>();
        sensor->radius = 0.3f;
        sensor->isTrigger = true;
        auto* rec = truck->AddComponent<testing_support::ContactRecorder>();
        Steps(60);
        EXPECT_EQ(rec->lastTriggerTag, "OutOfPist");
        engine::Destroy(truck);
        Steps(1);
    }
    // Driving down the middle of the road meets none of them.
    auto* truck = Truck(0.0f);
    Steps(100);
    EXPECT_EQ(truck->triggerEnters, 0);
}

}  // namespace

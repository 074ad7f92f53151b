// The nine traffic cars: what the race and the opponents recognise them by, how they drive and
// how they look next to the monster trucks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "content/Layers.h"
#include "content/traffic/TrafficDesign.h"
#include "content/traffic/TrafficPrefab.h"
#include "content/trucks/TruckDesign.h"
#include "content/trucks/TruckLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"
#include "race/TrafficCar.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class TrafficPrefabTest : public testing_support::EngineTest {
  protected:
    // Goes through Instantiate instead of calling the builder directly, so a test sees the car
    // with its components awake and their fields already set. The lambda captures i by value and
    // so keeps its own copy of the index.
    static GameObject* Build(int i) {
        return engine::Instantiate([i] { return content::BuildTrafficCar(i); }, nullptr);
    }
};

TEST_F(TrafficPrefabTest, EveryCarIsTaggedOnTheSensorLayerWithItsOwnDriveAndWheels) {
    const int interActive = content::InterActiveLayer();
    for (int i = 0; i < content::kTrafficCarCount; ++i) {
        SCOPED_TRACE(i);
        GameObject* car = Build(i);
        EXPECT_EQ(car->name, "Traffic" + std::to_string(i));
        EXPECT_EQ(car->tag, "TrafficCar");
        const auto colliders = car->GetComponentsInChildren<engine::BoxCollider>(true);
        // Fatal, because both loops over the colliders below would pass without checking anything
        // if the list were empty.
        ASSERT_FALSE(colliders.empty());
        for (const auto* c : colliders) {
            EXPECT_EQ(c->gameObject().tag, "TrafficCar") << c->gameObject().name;
            EXPECT_EQ(c->gameObject().layer, interActive) << c->gameObject().name;
        }
        auto* drive = car->GetComponent<game::TrafficCar>();
        ASSERT_NE(drive, nullptr);
        EXPECT_EQ(car->GetComponentsInChildren<engine::WheelCollider>(true).size(), 4u);
        // Also fatal: the steering checks below index wheels 0 and 1, which would read past the
        // end of a shorter list.
        ASSERT_EQ(drive->allWheels.size(), 4u);
        EXPECT_EQ(drive->tireMeshes.size(), 4u);
        EXPECT_GT(drive->allWheels[0]->transform().localPosition().z, 0) << "the steered wheels come first";
        EXPECT_GT(drive->allWheels[1]->transform().localPosition().z, 0);
        ASSERT_TRUE(drive->tracker && drive->sensorStartTr && drive->forcePoint);
        EXPECT_EQ(drive->tracker->layer, 0) << "the lane point is nothing a ray should see";
        // The sensors start clear of the car's own body, the ground ray under it.
        EXPECT_GT(drive->sensorStartTr->transform().localPosition().z,
                  content::GetTrafficDesign(i).length / 2);
        EXPECT_LT(drive->forcePoint->transform().localPosition().y, content::GetTrafficDesign(i).sillY);
        // ... under and behind every one of its boxes, as the rays leave the car's own body out.
        for (const auto* c : colliders) {
            // The box's lowest and rearmost corner, in the car's space. Adding local positions is
            // enough only while each box sits directly under the car's root, unrotated and
            // unscaled. A box at y 0.5 with no centre offset and a height of 0.6 has its bottom at
            // 0.2, so the ground ray must start below 0.15.
            const Vec3 bottom = c->transform().localPosition() + c->center - c->size * 0.5f;
            const Vec3 front = c->transform().localPosition() + c->center + c->size * 0.5f;
            EXPECT_GT(bottom.y, drive->forcePoint->transform().localPosition().y + 0.05f)
                << c->gameObject().name;
            EXPECT_LT(front.z, drive->sensorStartTr->transform().localPosition().z - 0.1f)
                << c->gameObject().name;
        }
        // Strictly less, as a floor equal to the assigned speed would leave the car no range to
        // slow down in.
        EXPECT_LT(drive->minSpeedKmH, drive->assignedSpeed);
    }
}

TEST_F(TrafficPrefabTest, LanesGetSlowAndFastTrafficAllWellBelowATrucksPace) {
    std::set<float> speeds;
    // Starting values beyond any real speed, so the first car replaces both.
    float slowest = 1e9f, fastest = 0;
    for (int i = 0; i < content::kTrafficCarCount; ++i) {
        const float v = content::GetTrafficDesign(i).assignedSpeed;
        speeds.insert(v);
        slowest = std::min(slowest, v);
        fastest = std::max(fastest, v);
    }
    // The set drops duplicates, so of nine cars at most two may repeat a speed already taken.
    EXPECT_GE(speeds.size(), 7u);
    EXPECT_GE(fastest - slowest, 35.0f);
    // The limit works out at 108, which is 60 percent of 180.
    EXPECT_LT(fastest, 180.0f * 0.6f) << "the slowest truck still overtakes everything";
}

TEST_F(TrafficPrefabTest, EveryCarIsLowerAndNarrowerThanEveryTruck) {
    float lowestTruck = 1e9f, narrowestTruck = 1e9f;
    for (int t = 0; t < content::kTruckCount; ++t) {
        const content::TruckDesign& d = content::GetTruckDesign(t);
        lowestTruck = std::min(lowestTruck, content::LayoutOf(d).cabTop);
        // Overall width over the tyres: the track runs between wheel centres, and half a tyre
        // sticks out on each side. A half track of 1.2 with tyres 0.8 wide gives 3.2.
        narrowestTruck = std::min(narrowestTruck, 2 * d.trackHalfWidth + d.wheelWidth);
    }
    for (int i = 0; i < content::kTrafficCarCount; ++i) {
        const content::TrafficDesign& d = content::GetTrafficDesign(i);
        // Being below the minimum over all the trucks is the same as being below each one, so one
        // comparison per car will do.
        EXPECT_LT(d.roofY, lowestTruck) << d.name;
        EXPECT_LT(d.width, narrowestTruck) << d.name;
    }
}

// The nine in a row as a truck sees them coming up behind, rendered off-screen. Set
// MUDLINE_TEST_SHOTS to a folder to keep the picture.
TEST_F(TrafficPrefabTest, TheLineUpReadsAsNineDifferentCars) {
    auto& renderer = engine().System<engine::Renderer>();
    renderer.SetOffscreenSize(1280, 720);
    // Skipped before the scene is built, as without a context the check for a non-empty picture
    // further down would fail for reasons that have nothing to do with the cars.
    if (!renderer.EnsureContext()) GTEST_SKIP() << "no GL context on this machine";
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(engine::math::Euler(50, -30, 0));
    sun->AddComponent<engine::Light>();
    for (int i = 0; i < content::kTrafficCarCount; ++i) {
        GameObject* car = Build(i);
        // Five columns 3.4 apart, from x -6.8 to 6.8, with the remaining cars in a second row at z
        // 8. Car 7 gets column 7 % 5 - 2 = 0 and stands at x 0 in the back row.
        car->transform().SetPosition(Vec3((i % 5 - 2) * 3.4f, 0, i < 5 ? 0.0f : 8.0f));
        // The rows are turned 30 degrees to either side of 180, so the picture shows both flanks
        // of the designs.
        car->transform().SetRotation(engine::math::Euler(0, i < 5 ? 150.0f : 210.0f, 0));
    }
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition(Vec3(0, 6, -11));
    cam->transform().LookAt(Vec3(0, 0.5f, 3.5f));
    cam->AddComponent<engine::Camera>();
    Frames(2);
    engine::Image shot = renderer.ReadPixels();
    ASSERT_FALSE(shot.empty());
    if (const char* dir = std::getenv("MUDLINE_TEST_SHOTS"))
        engine::Renderer::WritePng(shot, std::string(dir) + "/traffic_lineup.png");
    // Enough distinct colours for nine cars and their details.
    std::set<unsigned> colours;
    // Looks at one pixel in 97, about 9500 of the 921600. As 97 does not divide the width of 1280,
    // the sampled columns shift from row to row instead of forming stripes.
    for (std::size_t p = 0; p < shot.rgba.size(); p += 4 * 97)
        colours.insert((shot.rgba[p] >> 4) << 8 | (shot.rgba[p + 1] >> 4) << 4 | (shot.rgba[p + 2] >> 4));
    EXPECT_GT(colours.size(), 40u);
}

}  // namespace

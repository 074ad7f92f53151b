// The ten truck assets: registered by key, wired to their parts, distinct at a glance.
#include "content/trucks/MonsterPrefab.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Layers.h"
#include "content/trucks/TruckDesign.h"
#include "content/trucks/TruckLayout.h"
#include "data/TruckNames.h"
#include "drivers/AiController.h"
#include "platform/assets/Assets.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "race/CarInfo.h"
#include "support/EngineFixture.h"
#include "vehicle/DriveNew.h"

namespace content {
namespace {

using engine::GameObject;

class MonsterPrefabTest : public testing_support::EngineTest {};

bool Below(const engine::Ref<GameObject>& part, const GameObject* root) {
    return part && part->transform().IsChildOf(&root->transform());
}

TEST_F(MonsterPrefabTest, EveryTruckLoadsByKeyWithItsParts) {
    RegisterTruckPrefabs();
    for (int i = 0; i < kTruckCount; ++i) {
        SCOPED_TRACE(MonsterKey(i));
        auto op = engine::Assets::InstantiateAsync(MonsterKey(i), engine::Vec3(10.0f * i, 2, 0),
                                                   engine::Quat(1, 0, 0, 0));
        Frames(2);
        ASSERT_EQ(op->status, engine::AssetOperation::Status::Succeeded);
        GameObject* truck = op->result.get();
        ASSERT_NE(truck, nullptr);
        auto* drive = truck->GetComponent<game::DriveNew>();
        ASSERT_NE(drive, nullptr);
        EXPECT_EQ(drive->CAR_ID, i + 1);
        EXPECT_FALSE(drive->isPlayer);
        auto* info = truck->GetComponent<game::CarInfo>();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->car.get(), truck);
        for (const auto* part : {&drive->groundCheck, &drive->fricAt, &drive->CentreOfMass,
                                 &drive->egsozPatlama, &drive->frenLamba, &drive->sparkAudio})
            EXPECT_TRUE(Below(*part, truck));
        EXPECT_FALSE(drive->egsozPatlama->activeSelf());
        EXPECT_FALSE(drive->frenLamba->activeSelf());
        EXPECT_FALSE(drive->sparkAudio->activeSelf());
        ASSERT_EQ(drive->TireMeshes.size(), 4u);
        ASSERT_EQ(drive->TurnTires.size(), 2u);
        ASSERT_FALSE(drive->nosObjects.empty());
        for (auto& flame : drive->nosObjects) EXPECT_FALSE(flame->activeSelf());
        // The steered pivots hold the two front tyres.
        for (int f = 0; f < 2; ++f)
            EXPECT_TRUE(drive->TireMeshes[f]->transform().IsChildOf(&drive->TurnTires[f]->transform()));
        // The mounted view rides on the cab roof's front edge, so no part of the truck fills it.
        const engine::Transform* camPos = truck->transform().Find("camPos");
        ASSERT_NE(camPos, nullptr);
        const TruckDesign& d = GetTruckDesign(i);
        EXPECT_GT(camPos->localPosition().y, LayoutOf(d).cabTop);
        EXPECT_GE(camPos->localPosition().z, d.cabOffsetZ + 0.5f * d.cabSize.z);
        EXPECT_NE(truck->transform().Find("tracker"), nullptr);
        // The minimap's marker is on a layer the race view leaves out.
        const engine::Transform* icon = truck->transform().Find("MiniMapIcon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->gameObject().layer, MiniMapLayer());
        for (const engine::Transform* part : icon->children())
            EXPECT_EQ(part->gameObject().layer, MiniMapLayer());
        EXPECT_EQ(RaceViewMask() & (1u << MiniMapLayer()), 0u);
        EXPECT_NE(RaceViewMask() & (1u << InterActiveLayer()), 0u);
        // The ground ray and the opponents' forward sensor rays leave the truck's own body out:
        // that holds only while they start clear of its boxes and point away from them.
        auto* ai = truck->GetComponent<game::AiController>();
        ASSERT_TRUE(ai && drive->groundCheck && ai->sensorStartTr);
        const engine::Transform& root = truck->transform();
        const float groundY = root.InverseTransformPoint(drive->groundCheck->transform().position()).y;
        const float sensorZ = root.InverseTransformPoint(ai->sensorStartTr->transform().position()).z;
        const auto boxes = truck->GetComponentsInChildren<engine::BoxCollider>(true);
        ASSERT_FALSE(boxes.empty());
        for (const engine::BoxCollider* box : boxes) {
            if (box->isTrigger) continue;
            const engine::Transform& t = box->transform();
            EXPECT_EQ(t.rotation(), root.rotation()) << t.gameObject().name;
            const engine::Vec3 low =
                root.InverseTransformPoint(t.TransformPoint(box->center - box->size * 0.5f));
            const engine::Vec3 high =
                root.InverseTransformPoint(t.TransformPoint(box->center + box->size * 0.5f));
            EXPECT_GT(low.y, groundY + 0.1f) << t.gameObject().name;
            EXPECT_LT(high.z, sensorZ - 0.1f) << t.gameObject().name;
        }
    }
}

// Curves give factors of about 0 to 1 over the ranges the drive model reads them at.
TEST_F(MonsterPrefabTest, HandlingCurvesStayWithinZeroToOne) {
    for (int i = 0; i < kTruckCount; ++i) {
        const TruckDesign& d = GetTruckDesign(i);
        EXPECT_EQ(d.name, game::TruckNames()[static_cast<std::size_t>(i)]);
        for (float x = 0; x <= 1.0f; x += 0.01f) {
            for (const auto* curve : {&d.frictionCurve, &d.turnCurve, &d.driftCurve}) {
                const float v = curve->Evaluate(x);
                EXPECT_GE(v, 0.0f) << d.name << " at " << x;
                EXPECT_LE(v, 1.0f) << d.name << " at " << x;
            }
        }
        EXPECT_LT(d.frictionCurve.Evaluate(0.0f), 0.05f) << d.name;  // no grip push at a standstill
        EXPECT_GT(d.frictionCurve.Evaluate(0.3f), 0.6f) << d.name;
        EXPECT_GT(d.turnCurve.Evaluate(0.3f), 0.6f) << d.name;
        EXPECT_GT(d.driftCurve.Evaluate(0.0f), 0.9f) << d.name;
    }
}

TEST_F(MonsterPrefabTest, TenDistinctDesigns) {
    std::set<std::string> looks;
    for (int i = 0; i < kTruckCount; ++i) {
        const TruckDesign& d = GetTruckDesign(i);
        EXPECT_GE(d.wheelRadius, 0.9f);
        EXPECT_LE(d.wheelRadius, 1.1f);
        looks.insert(std::to_string(static_cast<int>(d.feature)) + "/" + std::to_string(d.bodyColor.x) + "," +
                     std::to_string(d.bodyColor.y) + "," + std::to_string(d.bodyColor.z));
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(kTruckCount));
    EXPECT_EQ(GetTruckDesign(42).name, "Bull Frog");  // out of range falls back with a log line
    EXPECT_TRUE(engine::Log::Contains("No truck design 42"));
}

}  // namespace
}  // namespace content

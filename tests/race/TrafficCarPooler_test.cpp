// The traffic pool: nine cars made once, waves of two or three on distinct lanes ahead of the
// player's look-ahead point, every 180 m of the player's travel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "drivers/PlayerController.h"
#include "platform/assets/Assets.h"
#include "race/TrafficCarPooler.h"
#include "support/TrafficFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::TrafficCarPooler;

// Checks how the traffic pool loads its cars, spaces its waves and reuses cars, with the travel
// written by hand instead of driven. SetUp puts a look-ahead point at z 30 and hands the player to
// the race manager before the pool is added. FillPool raises the manager's start flag and steps
// frames until the loads are in; wave tests then set travelledDist and step a frame. OnRoad picks
// out the active cars and CheckWave measures them from the look-ahead point.
class TrafficCarPoolerTest : public testing_support::TrafficTest {
  protected:
    void SetUp() override {
        TrafficTest::SetUp();
        content::RegisterTrafficPrefabs();
        // The player's truck as far as the pool needs it: its controller and look-ahead point.
        GameObject* truck = GameObject::Create("Player");
        player = truck->AddComponent<game::PlayerController>();
        GameObject* point = GameObject::Create("tracker");
        point->transform().SetPosition(Vec3(0, 0, 30));
        player->tracker = point;
        manager->playerCar = truck;
        pool = content::AddTrafficPool(7);
    }
    // The asset registry belongs to the process, so a loader replaced in one test would still be
    // there for the next.
    void TearDown() override {
        content::RegisterTrafficPrefabs();  // a test may have broken one
        TrafficTest::TearDown();
    }

    // Starts the race's start sequence and waits for the nine loads.
    void FillPool() {
        // Nothing loads until this flag is up. Sixty frames of 1/60 s allow one second of game
        // time, and the loop ends early once canSpawn is set.
        manager->canShowNowScene = true;
        for (int i = 0; i < 60 && !pool->canSpawn; ++i) Frames(1);
        ASSERT_TRUE(pool->canSpawn);
    }
    // Active means on the road, inactive means free in the pool. The result keeps the pool's
    // order, which the creation-order check relies on.
    std::vector<GameObject*> OnRoad() const {
        std::vector<GameObject*> cars;
        for (const auto& c : pool->trafficCars)
            if (c && c->activeSelf()) cars.push_back(c.get());
        return cars;
    }
    void CheckWave(const std::vector<GameObject*>& wave, float firstAhead) {
        ASSERT_GE(wave.size(), 2u);
        ASSERT_LE(wave.size(), 3u);
        std::vector<float> ahead;
        std::set<float> lanes;
        const float trackerZ = player->tracker->transform().position().z;
        for (GameObject* car : wave) {
            const Vec3 p = car->transform().position();
            ahead.push_back(p.z - trackerZ);
            lanes.insert(p.x);
            EXPECT_NEAR(p.y, 0.5f, 1e-3f);
            // The lane the car steers for has to be the lane it stands in, or it would move
            // sideways once it drove.
            EXPECT_FLOAT_EQ(car->GetComponent<game::TrafficCar>()->lateralOffset, p.x);
            EXPECT_TRUE(std::fabs(p.x) < 1e-4f || std::fabs(std::fabs(p.x) - 7) < 1e-4f) << p.x;
        }
        EXPECT_EQ(lanes.size(), wave.size()) << "one car per lane";
        // Cars come in pool order, so they are sorted by distance first. Neighbours are 80 m
        // apart: three cars starting at 210 stand at 210, 290 and 370 m.
        std::sort(ahead.begin(), ahead.end());
        for (std::size_t k = 0; k < ahead.size(); ++k) EXPECT_NEAR(ahead[k], firstAhead + 80.0f * k, 0.05f);
    }

    game::PlayerController* player = nullptr;
    TrafficCarPooler* pool = nullptr;
};

TEST_F(TrafficCarPoolerTest, FillsOnceTheStartSequenceBeginsAndPutsTheFirstWaveJustAhead) {
    Frames(30);
    EXPECT_TRUE(pool->trafficCars.empty()) << "nothing before the start sequence";
    FillPool();
    ASSERT_EQ(pool->trafficCars.size(), 9u);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(pool->trafficCars[i]->name, "Traffic" + std::to_string(i));
    Frames(1);
    CheckWave(OnRoad(), 20);
    EXPECT_FLOAT_EQ(pool->nextSpawnDist, 180);
    // The first wave started 20 m out; the next one starts 210 m beyond the look-ahead point.
    EXPECT_FLOAT_EQ(pool->spawnAheadDistance, 210);
}

TEST_F(TrafficCarPoolerTest, TheNextWaveComesAfter180MetresOfTravelFurtherAhead) {
    FillPool();
    Frames(1);
    const std::vector<GameObject*> first = OnRoad();
    // Half a metre short of the mark nothing may appear. At exactly 180 the wave is due, so the
    // comparison includes the mark itself.
    player->travelledDist = 179.5f;
    Frames(3);
    EXPECT_EQ(OnRoad().size(), first.size()) << "not yet";
    player->travelledDist = 180;
    Frames(1);
    std::vector<GameObject*> second;
    for (GameObject* car : OnRoad())
        if (std::find(first.begin(), first.end(), car) == first.end()) second.push_back(car);
    CheckWave(second, 210);
    EXPECT_FLOAT_EQ(pool->nextSpawnDist, 360);
}

TEST_F(TrafficCarPoolerTest, WithEveryCarOnTheRoadAWavePlacesNothingAndTheNextIsStillDue180MetresOn) {
    FillPool();
    Frames(1);
    for (const auto& car : pool->trafficCars) car->SetActive(true);
    std::vector<Vec3> before;
    for (const auto& car : pool->trafficCars) before.push_back(car->transform().position());
    EXPECT_EQ(pool->GetPooledCar(), nullptr);
    player->travelledDist = 180;
    Frames(1);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(pool->trafficCars[i]->transform().position(), before[i]);
    // The mark moves from 180 to 360 although no car was placed: a wave that finds no free car is
    // dropped, not retried.
    EXPECT_FLOAT_EQ(pool->nextSpawnDist, 360);
    // One car back in the pool: the next wave gets just that one.
    GameObject* back = pool->trafficCars[4].get();
    back->SetActive(false);
    EXPECT_EQ(pool->GetPooledCar(), back);
    player->travelledDist = 360;
    Frames(1);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_NEAR(back->transform().position().z - player->tracker->transform().position().z, 210, 0.05f);
}

TEST_F(TrafficCarPoolerTest, EveryWaveHasTwoOrThreeCarsOnDistinctLanesAndUsesBothSizes) {
    FillPool();
    std::set<std::size_t> sizes;
    for (int wave = 1; wave <= 200; ++wave) {
        // Waves are spawned by direct call here, without travel or frames, so every car is freed
        // and the distance set by hand each round.
        for (const auto& car : pool->trafficCars) car->SetActive(false);
        pool->spawnAheadDistance = 210;
        pool->SpawnTrafficCars();
        const std::vector<GameObject*> cars = OnRoad();
        sizes.insert(cars.size());
        std::set<float> lanes;
        for (GameObject* car : cars) lanes.insert(car->transform().position().x);
        ASSERT_EQ(lanes.size(), cars.size()) << "wave " << wave;
        // The pool hands out cars in creation order.
        for (std::size_t k = 0; k < cars.size(); ++k) ASSERT_EQ(cars[k], pool->trafficCars[k].get());
    }
    EXPECT_EQ(sizes, (std::set<std::size_t>{2, 3}));
}

TEST_F(TrafficCarPoolerTest, ShuffleKeepsTheEntriesAndReachesEveryOrder) {
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> lanes{-1, 0, 1};
        pool->ShuffleList(lanes);
        std::vector<int> sorted = lanes;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{-1, 0, 1}));
        orders.insert(lanes);
    }
    // Three entries have 3! = 6 orders. If all are equally likely, 300 shuffles miss a given one
    // with chance (5/6)^300, about 2 in 10^24.
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(TrafficCarPoolerTest, ACarThatFailsToLoadIsLoggedByKeyAndThePoolWorksWithTheRest) {
    engine::Assets::Register("Traffic3", [] { return static_cast<GameObject*>(nullptr); });
    engine::Log::Clear();
    FillPool();
    // The failed load leaves no empty slot, and canSpawn still goes up.
    EXPECT_EQ(pool->trafficCars.size(), 8u);
    EXPECT_TRUE(engine::Log::Contains("Traffic3"));
    Frames(1);
    CheckWave(OnRoad(), 20);
}

}  // namespace

// The endless traffic run as the player meets it: the real scene, the test driver on the centre
// line and the fuel kept topped up, checked every frame for what the traffic must keep doing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "content/scenes/RaceScenes.h"
#include "drivers/CentreLineDriver.h"
#include "drivers/PlayerController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/TrafficCar.h"
#include "race/TrafficCarPooler.h"
#include "support/RaceFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class EndlessTrafficRunTest : public testing_support::RaceTest {};

// Game seconds of driving; MUDLINE_TRAFFIC_RUN_SECONDS=300 gives the full five minutes.
double RunSeconds() {
    // Text that isn't a number gives 0, so the loop never runs and the wave checks fail. A chosen
    // time must be long enough for at least five waves.
    const char* s = std::getenv("MUDLINE_TRAFFIC_RUN_SECONDS");
    return s ? std::atof(s) : 60.0;
}

TEST_F(EndlessTrafficRunTest, WavesKeepComingFromAPoolOfNineThatRecyclesItsCars) {
    // The echo is turned off because the run covers thousands of frames.
    engine::Log::SetEcho(false);
    content::RegisterRaceScenes(7);
    MakeData(game::DATA::Types::ENDLESS);
    engine::SceneManager::LoadScene("EndlessTraffic");
    Frames(2);
    game::GameManager* gm = game::GameManager::I();
    ASSERT_NE(gm, nullptr);
    auto* pool = GameObject::FindObjectOfType<game::TrafficCarPooler>();
    ASSERT_NE(pool, nullptr);
    while (!gm->isRace) Frames(1);
    ASSERT_TRUE(pool->canSpawn);
    ASSERT_EQ(pool->trafficCars.size(), 9u);
    ASSERT_EQ(game::CentreLineDriver::Engage(true), "");
    // The nine pointers are noted before the drive, so the end of the test can prove that the very
    // same objects are still in the pool.
    const std::vector<GameObject*> cars = [&] {
        std::vector<GameObject*> v;
        for (const auto& c : pool->trafficCars) v.push_back(c.get());
        return v;
    }();
    auto* player = gm->playerCar->GetComponent<game::PlayerController>();
    engine::Scene* scene = engine::SceneManager::ActiveScene();

    // Holds each car's state from the frame before. Off to on means placed by a wave, on to off
    // means returned to the pool.
    std::map<GameObject*, bool> wasOn;
    for (GameObject* c : cars) wasOn[c] = c->activeSelf();
    int waves = 0, returned = 0, framesWithoutTrafficAhead = 0, longestGap = 0;
    std::size_t objectsEarly = 0, objectsLate = 0;
    const double start = engine::Time::time(), seconds = RunSeconds();
    // The pool moves this distance on with each wave, so a change in it marks a new wave. It is
    // read before the loop so that the first change is counted.
    float nextWave = pool->nextSpawnDist;
    while (engine::Time::time() - start < seconds) {
        // Refilled before every frame, since an empty tank would end the run.
        game::GameUI::I()->targetTime = 20;  // a full tank: the run is about the traffic
        Frames(1);
        ASSERT_FALSE(gm->isFinish);
        int on = 0;
        std::vector<GameObject*> placed;
        for (GameObject* c : cars) {
            ASSERT_TRUE(c);
            const bool now = c->activeSelf();
            on += now;
            if (now && !wasOn[c]) placed.push_back(c);
            if (!now && wasOn[c]) ++returned;
            wasOn[c] = now;
        }
        ASSERT_LE(on, 9);
        if (pool->nextSpawnDist != nextWave) {
            ++waves;
            nextWave = pool->nextSpawnDist;
            // Two placed cars with the same offset collapse into one entry, so fewer lanes than
            // cars means that two share a lane.
            std::set<float> lanes;
            for (GameObject* c : placed) lanes.insert(c->GetComponent<game::TrafficCar>()->lateralOffset);
            ASSERT_EQ(lanes.size(), placed.size()) << "two cars of one wave in one lane";
            ASSERT_LE(placed.size(), 3u);
        }
        // Something on the road ahead of the player.
        const engine::Transform& truck = gm->playerCar->transform();
        bool ahead = false;
        for (GameObject* c : cars)
            if (c->activeSelf()) {
                // The dot product with the truck's forward direction is the signed distance along
                // its heading: positive is ahead, negative behind. Cars 500 or more away don't
                // count as traffic in view.
                const float along = glm::dot(c->transform().position() - truck.position(), truck.forward());
                ahead |= along > 0 && along < 500;
            }
        // Counts frames in a row without traffic and drops to 0 as soon as a car is ahead.
        framesWithoutTrafficAhead = ahead ? 0 : framesWithoutTrafficAhead + 1;
        longestGap = std::max(longestGap, framesWithoutTrafficAhead);
        const double t = engine::Time::time() - start;
        // Compares the peaks of the first and last quarters; in a 60 second run those are the
        // first 15 seconds and the time after 45.
        if (t < seconds * 0.25) objectsEarly = std::max(objectsEarly, scene->objectCount());
        if (t > seconds * 0.75) objectsLate = std::max(objectsLate, scene->objectCount());
    }
    RecordProperty("waves", waves);
    RecordProperty("returned", returned);
    RecordProperty("travelled_m", static_cast<int>(player->travelledDist));
    // About one wave per 180 m the player covers.
    EXPECT_GE(waves, static_cast<int>(player->travelledDist / 180) - 1);
    EXPECT_GE(waves, 5);
    EXPECT_GT(returned, waves) << "cars fall behind and come back to the pool";
    // 360 frames, which is six seconds at sixty frames a second.
    EXPECT_LT(longestGap, 6 * 60) << "the road ahead is never empty for long";
    // Nothing is made per wave: the same nine cars, and the scene does not grow.
    ASSERT_EQ(pool->trafficCars.size(), 9u);
    for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(pool->trafficCars[i].get(), cars[i]);
    int trafficObjects = 0;
    // Counts traffic cars in the whole scene, so one created outside the pool's list would be
    // noticed too.
    for (GameObject* go : scene->Objects()) trafficObjects += go->GetComponent<game::TrafficCar>() != nullptr;
    EXPECT_EQ(trafficObjects, 9);
    // A tenth of slack covers objects that come and go: an early peak of 200 allows up to 220
    // later.
    EXPECT_LE(objectsLate, objectsEarly + objectsEarly / 10);
}

}  // namespace

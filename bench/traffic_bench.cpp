// Traffic costs. CarFrame/N: N traffic cars cruising a straight road, the whole frame (update and
// physics) per game frame, so N=1 minus N=0 is one car's cost. Run/EndlessTraffic: the endless
// traffic run headless with the test driver, in game seconds per wall second, with the traffic
// waves packed so the pool's nine cars are on the road nearly all the time. Run/Level3FourTrucks:
// the career traffic race (the player and two rivals) with a fourth truck on the road and the same
// packed traffic, the heaviest race scene there is. Run/EndlessTrafficFiveMinutes: five minutes of
// the endless run, comparing the frame cost of its first and last minute. PileUpSparks: how many
// of the pooled sparks a four-truck pile-up into the traffic takes at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

#include "content/Layers.h"
#include "content/pools/SparkPrefab.h"
#include "content/scenes/RaceScenes.h"
#include "content/traffic/TrafficPrefab.h"
#include "content/trucks/MonsterPrefab.h"
#include "drivers/CentreLineDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/roads/LevelGenerator.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/ObjectPooler.h"
#include "race/TrafficCar.h"
#include "race/TrafficCarPooler.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::GameObject;
using engine::Vec3;
constexpr double kFrame = 1.0 / 60;

// CPU time of this thread: steadier than the wall clock on a machine shared with other builds.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::unique_ptr<engine::Engine> HeadlessEngine() {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    return std::make_unique<engine::Engine>(config);
}

// A straight road of 80 m segments on flat ground and a running race, without trucks.
void StraightRoadRace() {
    content::InterActiveLayer();
    auto* road = GameObject::Create("Road")->AddComponent<engine::LevelGenerator>();
    road->segmentsAhead = 60;
    std::vector<engine::SplinePath::ControlPoint> points;
    for (int i = 0; i <= 8; ++i) points.push_back({Vec3(0, 0, 10.0f * i), Vec3(0, 1, 0), Vec3(0, 0, 1)});
    road->designs = {{"Straight", points, {}}};
    road->Build();
    auto* ground = GameObject::Create("Ground")->AddComponent<engine::MeshCollider>();
    ground->SetMesh({{-40, 0, -50}, {40, 0, -50}, {40, 0, 5000}, {-40, 0, 5000}}, {0, 2, 1, 0, 3, 2});
    auto* gm = GameObject::Create("GameManager")->AddComponent<game::GameManager>();
    gm->roadGenerator = road;
    gm->isRace = true;
}

void BM_CarFrame(benchmark::State& state) {
    auto engine = HeadlessEngine();
    StraightRoadRace();
    const int cars = static_cast<int>(state.range(0));
    for (int i = 0; i < cars; ++i) {
        GameObject* car = engine::Instantiate([i] { return content::BuildTrafficCar(i); }, nullptr);
        car->transform().SetPosition(Vec3(7.0f * (i % 3 - 1), 0.5f, 40.0f + 30.0f * (i / 3)));
        car->GetComponent<game::TrafficCar>()->lateralOffset = 7.0f * (i % 3 - 1);
    }
    for (int i = 0; i < 120; ++i) engine->Frame(kFrame);  // up to speed
    for (auto _ : state) engine->Frame(kFrame);
    int running = 0;
    for (auto* car : GameObject::FindGameObjectsWithTag("TrafficCar"))
        running += car->GetComponent<game::TrafficCar>() != nullptr;
    state.counters["cars_still_running"] = running;
}
// A fixed 50 s of driving keeps the cars on the 5 km road.
BENCHMARK(BM_CarFrame)->Arg(0)->Arg(1)->Arg(9)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Starts a race scene to its release with the test driver on and the traffic packed tight.
void StartPacked(const std::string& scene, game::DATA::Types type, int careerLevel) {
    content::RegisterRaceScenes(7);
    content::EnsureGameData(type)->SetCareerLevel(careerLevel);
    engine::SceneManager::LoadScene(scene);
    engine::Engine& engine = engine::Engine::Get();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    if (auto* pool = GameObject::FindObjectOfType<game::TrafficCarPooler>()) pool->spawnInterval = 60;
    while (!game::GameManager::I()->isRace) engine.Frame(kFrame);
    game::CentreLineDriver::Engage(true);
}

void RunPacked(benchmark::State& state, const std::string& scene, game::DATA::Types type, int level,
               bool extraTruck, double seconds) {
    double gameSeconds = 0, wallSeconds = 0, carFrames = 0, frames = 0;
    double firstMinute = 0, lastMinute = 0;  // wall seconds spent on them
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = HeadlessEngine();
        StartPacked(scene, type, level);
        if (extraTruck) {
            GameObject* truck = engine::Instantiate([] { return content::BuildMonster(4); }, nullptr);
            truck->transform().SetPosition(Vec3(0, 2, 60));
            truck->tag = "NPC";
        }
        auto* pool = GameObject::FindObjectOfType<game::TrafficCarPooler>();
        const double released = engine::Time::time();
        state.ResumeTiming();
        const auto start = Clock::now();
        while (!game::GameManager::I()->isFinish && engine::Time::time() - released < seconds) {
            if (game::GameUI::I()->isEndlessScore) game::GameUI::I()->targetTime = 20;
            const double frameStart = ThreadSeconds();
            engine->Frame(kFrame);
            const double spent = ThreadSeconds() - frameStart;
            const double t = engine::Time::time() - released;
            if (t <= 60) firstMinute += spent;
            if (t > seconds - 60) lastMinute += spent;
            for (const auto& car : pool->trafficCars) carFrames += car && car->activeSelf();
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        gameSeconds += engine::Time::time() - released;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["cars_on_road"] = carFrames / frames;
    state.counters["frame_us"] = wallSeconds / frames * 1e6;
    // CPU time per frame over the first and the last minute of game time: a flat cost reads the same.
    const double perMinute = 60.0 / kFrame * static_cast<double>(state.iterations());
    state.counters["first_minute_frame_us"] = firstMinute / perMinute * 1e6;
    state.counters["last_minute_frame_us"] = lastMinute / perMinute * 1e6;
}

// What a truck's contacts ask of the spark pool: a spark per contact point, shown for half a
// second, as the drive model does.
class SparkDemand : public engine::Component {
  public:
    int misses = 0;
    void OnCollisionEnter(const engine::Collision& collision) override {
        game::ObjectPooler* pool = game::ObjectPooler::Instance();
        for (const engine::ContactPoint& contact : collision.contacts) {
            GameObject* spark = pool ? pool->GetPooledObject("Spark") : nullptr;
            if (!spark) {
                ++misses;
                continue;
            }
            spark->transform().SetPositionAndRotation(contact.point, transform().rotation());
            spark->SetActive(true);
            StartCoroutine(Hide(spark));
        }
    }

  private:
    static engine::Routine Hide(GameObject* spark) {
        co_await engine::Wait::Seconds{0.5};
        spark->SetActive(false);
    }
};

// Four trucks abreast at 90 km/h into nine standing traffic cars packed across the three lanes: the most
// sparks the pool is asked for at once, and whether it had to grow.
void BM_PileUpSparks(benchmark::State& state) {
    int peak = 0, misses = 0;
    std::size_t poolSize = 0;
    for (auto _ : state) {
        auto engine = HeadlessEngine();
        StraightRoadRace();
        game::ObjectPooler* pool = content::AddObjectPooler();
        for (int i = 0; i < 9; ++i) {
            GameObject* car = engine::Instantiate([i] { return content::BuildTrafficCar(i); }, nullptr);
            car->transform().SetPosition(Vec3(7.0f * (i % 3 - 1), 0.5f, 60.0f + 7.0f * (i / 3)));
            car->GetComponent<game::TrafficCar>()->lateralOffset = 7.0f * (i % 3 - 1);
        }
        std::vector<SparkDemand*> trucks;
        for (int t = 0; t < 4; ++t) {
            GameObject* truck = engine::Instantiate([t] { return content::BuildMonster(t); }, nullptr);
            truck->transform().SetPosition(Vec3(-7.5f + 5.0f * t, 1.0f, 20.0f));
            truck->tag = "NPC";
            trucks.push_back(truck->AddComponent<SparkDemand>());
        }
        game::GameManager::I()->isRace = false;  // the traffic stands: a jam to plough into
        engine->Frame(kFrame);
        for (auto* truck : trucks) truck->GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(0, 0, 25));
        for (int f = 0; f < 4 * 60; ++f) {
            engine->Frame(kFrame);
            int shown = 0;
            for (const auto& spark : pool->pooledObjects) shown += spark && spark->activeSelf();
            peak = std::max(peak, shown);
        }
        for (auto* truck : trucks) misses += truck->misses;
        poolSize = pool->pooledObjects.size();
    }
    state.counters["sparks_peak"] = peak;
    state.counters["sparks_pooled"] = static_cast<double>(content::kSparkPoolSize);
    state.counters["pool_after"] = static_cast<double>(poolSize);
    state.counters["misses"] = misses;
}
BENCHMARK(BM_PileUpSparks)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("Run/EndlessTraffic", RunPacked, std::string("EndlessTraffic"),
                                 game::DATA::Types::ENDLESS, 1, false, 60.0)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Run/Level3FourTrucks", RunPacked, std::string("Level3"),
                                 game::DATA::Types::CAREER, 3, true, 60.0)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Run/EndlessTrafficFiveMinutes", RunPacked, std::string("EndlessTraffic"),
                                 game::DATA::Types::ENDLESS, 1, false, 300.0)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

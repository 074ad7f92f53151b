// One physics step of a race-sized scene: 4 trucks on 4 wheels each, 9 cars, 40 static boxes,
// all on a 2 km road mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// A gently rolling road, 20 m wide, 2 km long, a vertex row every 2 m.
void BuildRoad() {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
    // 1,001 rows 2 m apart run from z = -100 to z = 1900, and five columns 5 m apart from x = -10
    // to x = 10.
    const int rows = 1001, columns = 5;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float z = r * 2.0f - 100.0f;
            vertices.push_back({-10.0f + 5.0f * c, 0.3f * std::sin(z * 0.05f), z});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Vertices are stored row by row, so the next row's neighbour is `columns` further on.
            // For r = 1, c = 2 the corners are 7, 8, 12 and 13, giving triangles (7, 12, 8) and
            // (8, 12, 13). Both wind so that their normals point up; swapping two indices would
            // turn a face over.
            std::uint32_t a = r * columns + c, b = a + 1, d = a + columns, e = d + 1;
            indices.insert(indices.end(), {a, d, b, b, d, e});
        }
    GameObject::Create("Road")->AddComponent<engine::MeshCollider>()->SetMesh(vertices, indices);
}

// bodies and starts run in parallel: starts[i] is where bodies[i] was created, and Restart relies
// on that.
struct Scene {
    std::vector<engine::Rigidbody*> bodies;
    std::vector<Vec3> starts;
    std::vector<engine::WheelCollider*> wheels;
};

// Adds the body and its start together, which keeps the two lists in step. The body gets no
// velocity here; Restart gives it one.
engine::Rigidbody* AddBody(Scene& s, const Vec3& at, const Vec3& size, float mass) {
    auto* go = GameObject::Create("Body");
    go->transform().SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = size;
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    s.bodies.push_back(rb);
    s.starts.push_back(at);
    return rb;
}

// Puts each body back at its start, unrotated, moving at 15 along +z with no spin. Both velocities
// must be set, or motion from the previous stretch would carry over.
void Restart(Scene& s) {
    for (std::size_t i = 0; i < s.bodies.size(); ++i) {
        s.bodies[i]->transform().SetPositionAndRotation(s.starts[i], engine::Quat(1, 0, 0, 0));
        s.bodies[i]->SetVelocity({0, 0, 15});
        s.bodies[i]->SetAngularVelocity(Vec3(0));
    }
}

void BM_PhysicsStep(benchmark::State& state) {
    engine::Log::SetEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine engine(config);
    auto& world = engine.System<engine::PhysicsWorld>();
    BuildRoad();
    for (int i = 0; i < 40; ++i)
        GameObject::Create("Barrier")->AddComponent<engine::BoxCollider>()->size = {0.5f, 1, 4};
    int n = 0;
    // The barriers were all created without a position, so they are found again by the default tag
    // and placed here. They alternate sides just beyond the road's 10 m edge, 25 m apart: number 3
    // goes to x = 10.5, z = 75, the last to z = 975.
    for (auto* go : GameObject::FindGameObjectsWithTag("Untagged"))
        if (go->name == "Barrier") {
            go->transform().SetPosition({n % 2 ? 10.5f : -10.5f, 0.5f, n * 25.0f});
            ++n;
        }
    Scene s;
    auto addWheels = [&](engine::Rigidbody* body, float halfWidth, float halfBase, float radius,
                         float torque) {
        for (float x : {-halfWidth, halfWidth})
            for (float z : {halfBase, -halfBase}) {
                // Each wheel is a child of its body, so the local offsets below place it at one of
                // the four corners and it moves with the body.
                auto* w = GameObject::Create("Wheel", &body->transform());
                w->transform().SetLocalPosition({x, -0.5f, z});
                auto* wheel = w->AddComponent<engine::WheelCollider>();
                wheel->radius = radius;
                wheel->suspensionDistance = 0.4f;
                wheel->motorTorque = torque;
                s.wheels.push_back(wheel);
            }
    };
    for (int t = 0; t < 4; ++t) {
        // The trucks start side by side at x = -6, -2, 2 and 6; being 2.2 wide, they have gaps of
        // 1.8 between them.
        auto* truck = AddBody(s, {-6.0f + 4.0f * t, 1.2f, 0}, {2.2f, 1.0f, 4.5f}, 1500);
        truck->SetCenterOfMass({0, -0.4f, 0});
        addWheels(truck, 1.0f, 1.6f, 0.6f, 600);
    }
    // Cars on wheels (as in a race), or lying on the road on their bodies (after crashes): the
    // second is the costly case, each box meeting several road triangles.
    const bool carsOnWheels = state.range(0) != 0;
    for (int c = 0; c < 9; ++c) {
        // Cars stand in a three by three grid ahead of the trucks: c = 5 gives x = 7, z = 32.
        // Without wheels they start lower, as nothing holds the body off the road.
        auto* car = AddBody(s, {-7.0f + 7.0f * (c % 3), carsOnWheels ? 1.1f : 0.8f, 20.0f + 12.0f * (c / 3)},
                            {1.8f, 1.2f, 4}, 1000);
        if (carsOnWheels) addWheels(car, 0.8f, 1.4f, 0.35f, 300);
    }
    Restart(s);
    // One second of simulated time passes before timing, so the drop onto the road is not
    // measured.
    for (int i = 0; i < 50; ++i) engine.Frame(0.02);

    long long steps = 0;
    for (auto _ : state) {
        // Steps the physics world directly, leaving the rest of the engine's frame out of the
        // figure.
        world.PhysicsStep(0.02f);
        if (++steps % 1500 == 0) {  // 30 s of driving: back to the start of the road
            state.PauseTiming();
            Restart(s);
            state.ResumeTiming();
        }
    }
    // The scene builds 13 rigidbodies, with 52 wheels when the cars have them and 16 when only the
    // trucks do.
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["wheels"] = static_cast<double>(world.wheelCount());
}
BENCHMARK(BM_PhysicsStep)->ArgName("carsOnWheels")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

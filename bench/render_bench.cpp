// Frames per second off-screen at 1280x720: 500 boxes, a 2 km road ribbon and 200 particles, at
// each quality level. Set MUDLINE_BENCH_SHOTS=DIR to keep a picture of each level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GL.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"

namespace {

using namespace engine;

// Builds a fixed scene in a headless engine and times how long the renderer takes to draw it at
// quality levels 0, 1 and 2. One list of path frames anchors the whole scene: the road, dashes and
// barrier are extruded along it, while the boxes, truck, smoke and camera are placed by indexing
// into it. The engine must exist and the scene be built and stepped once before the timed loop,
// which only redraws that same view.
Vec4 Hex(unsigned rgb) {
    return Vec4(RenderSettings::Hex(rgb), 1.0f);
}

// A gently winding road, one frame every 2 m.
std::vector<PathFrame> RoadPath(float length) {
    std::vector<PathFrame> path;
    for (float s = 0; s <= length; s += 2.0f) {
        float x = 40.0f * std::sin(s / 150.0f);
        float y = 3.0f * std::sin(s / 90.0f);
        // Derivative of x by s, since z advances by exactly s. The climb in y is left out of the
        // forward vector, so right stays horizontal and at right angles to the constant up.
        float dx = 40.0f / 150.0f * std::cos(s / 150.0f);
        Vec3 fwd = glm::normalize(Vec3(dx, 0, 1));
        path.push_back({Vec3(x, y, s), glm::cross(Vec3(0, 1, 0), fwd), Vec3(0, 1, 0)});
    }
    return path;
}

void BuildScene() {
    // Steps of 2 m from 0 to 2000 inclusive give 1001 frames, so index i lies at z = 2i.
    auto path = RoadPath(2000.0f);
    RibbonProfile road;
    road.points = {{-14, -0.3f}, {-6, 0}, {-5.6f, 0}, {5.6f, 0}, {6, 0}, {14, -0.3f}};
    // Five colours for the five spans between the six profile points.
    road.colors = {Hex(0x5FA04E), Hex(0xF2C230), Hex(0x3C3F44), Hex(0xF2C230), Hex(0x5FA04E)};
    auto* roadGo = GameObject::Create("Road");
    roadGo->AddComponent<MeshRenderer>(ProceduralMesh::Ribbon(road, path), Material::Create(Vec4(1.0f)));

    // Centre dashes: 3 m of white every 9 m, merged into one mesh.
    auto dashes = std::make_shared<Mesh>();
    RibbonProfile dash;
    // Raised 1 cm so the dashes don't z-fight with the road surface.
    dash.points = {{-0.15f, 0.01f}, {0.15f, 0.01f}};
    // A piece spans two neighbouring frames, 2 m in z, and the step of 5 starts one every 10 m.
    // The bound keeps the end iterator inside the path.
    for (std::size_t i = 0; i + 2 < path.size(); i += 5) {
        std::vector<PathFrame> piece(path.begin() + i, path.begin() + i + 2);
        dashes->Append(*ProceduralMesh::Ribbon(dash, piece, Hex(0xF2F2F2)));
    }
    GameObject::Create("Dashes")->AddComponent<MeshRenderer>(dashes, Material::Create(Vec4(1.0f)));

    // Barriers along the first stretch: a red and white kerb.
    RibbonProfile kerb;
    kerb.points = {{0, 0}, {0, 0.6f}, {0.4f, 0.6f}, {0.4f, 0}};
    kerb.closed = false;
    std::vector<PathFrame> left;
    // Copies each frame, because the boxes and the truck still need the unshifted path.
    for (auto f : path) {
        f.position -= f.right * 7.0f;
        left.push_back(f);
    }
    GameObject::Create("Barrier")->AddComponent<MeshRenderer>(
        ProceduralMesh::Ribbon(kerb, left, Hex(0xD43A2F)), Material::Create(Vec4(1.0f)));

    // The fixed seed gives every quality level the same boxes, so their times can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    const unsigned palette[] = {0xFF8A1F, 0x2F80ED, 0x2ECC71, 0xE74C3C, 0xFFC83D, 0xD43A2F, 0xF2F2F2};
    auto box = ProceduralMesh::Box(Vec3(1.0f));
    std::vector<MaterialPtr> mats;
    for (unsigned c : palette) mats.push_back(Material::Create(Hex(c)));
    for (int i = 0; i < 500; ++i) {
        // The largest possible index is size - 1, even if the draw rounds up to 1.
        const PathFrame& f = path[static_cast<std::size_t>(u(rng) * (path.size() - 1))];
        // Either side of the road, 9 to 29 m from the centre line.
        float side = (u(rng) < 0.5f ? -1.0f : 1.0f) * (9.0f + u(rng) * 20.0f);
        auto* go = GameObject::Create("Box");
        Vec3 size(1 + u(rng) * 3, 1 + u(rng) * 4, 1 + u(rng) * 3);
        go->transform().SetPosition(f.position + f.right * side + Vec3(0, size.y * 0.5f, 0));
        go->transform().SetLocalScale(size);
        go->transform().SetRotation(math::Euler(0, u(rng) * 90, 0));
        go->AddComponent<MeshRenderer>(box, mats[i % mats.size()]);
    }

    // A toy truck on the road.
    auto* truck = GameObject::Create("Truck");
    truck->transform().SetPosition(path[20].position + Vec3(0, 1.9f, 0));
    truck->AddComponent<MeshRenderer>(
        ProceduralMesh::RoundedBox(Vec3(2.4f, 1.2f, 4.2f), 0.35f, 3, Hex(0x2ECC71)),
        Material::Create(Vec4(1.0f)));
    auto tyre = ProceduralMesh::Tyre(1.0f, 0.9f, 12, 0.12f, Hex(0x2A2A2A), Hex(0xC0C0C0));
    for (float x : {-1.5f, 1.5f})
        for (float z : {-1.5f, 1.5f}) {
            auto* w = GameObject::Create("Wheel", &truck->transform());
            // Local to the truck: 1.9 - 0.9 puts the wheel centres 1 m above the road.
            w->transform().SetLocalPosition(Vec3(x, -0.9f, z));
            w->AddComponent<MeshRenderer>(tyre, Material::Create(Vec4(1.0f)));
        }

    auto* smoke = GameObject::Create("Smoke");
    smoke->transform().SetPosition(path[26].position + Vec3(-4, 0.5f, 0));
    smoke->transform().SetRotation(math::LookRotation(Vec3(0, 1, -0.3f)));
    auto* em = smoke->AddComponent<ParticleEmitter>();
    // Particles that expired during the timed loop would make later frames cheaper.
    em->lifetimeMin = em->lifetimeMax = 1000.0f;  // a standing cloud of exactly 200
    em->speedMin = em->speedMax = 0.0f;
    em->startRadius = 3.0f;
    em->startSizeMin = 0.8f;
    em->startSizeMax = 1.6f;
    em->startColor = Vec4(0.55f, 0.5f, 0.45f, 0.5f);
    em->Emit(200);

    auto* sun = GameObject::Create("Sun");
    sun->transform().SetRotation(math::LookRotation(Vec3(-0.4f, -0.8f, 0.45f)));
    sun->AddComponent<Light>();

    auto* camGo = GameObject::Create("Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition(path[8].position + Vec3(4, 6, 0));
    // Reads the camera's position, so it has to follow SetPosition. Looking from z = 16 towards z
    // = 60 puts the truck at 40 and the smoke at 52 ahead.
    camGo->transform().SetRotation(math::LookRotation(path[30].position - camGo->transform().position()));
    camGo->AddComponent<Camera>()->farClipPlane = 1500.0f;
}

// The library may call this several times while it settles on an iteration count, and each call
// builds its own engine and scene.
void BM_RenderFrame(benchmark::State& state) {
    Log::SetEcho(false);
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    Renderer& r = engine.System<Renderer>();
    r.SetOffscreenSize(1280, 720);
    r.SetQualityLevel(static_cast<int>(state.range(0)));
    BuildScene();
    engine.StepFrames(1);
    if (!r.EnsureContext()) {
        state.SkipWithError("no GL context");
        return;
    }
    // Taken before the loop, so writing the picture is not timed.
    if (const char* dir = std::getenv("MUDLINE_BENCH_SHOTS"))
        r.Screenshot(std::string(dir) + "/render_q" + std::to_string(state.range(0)) + ".png");
    for (auto _ : state) {
        r.DrawView();
        // Waits for the GPU to finish; without it the loop would mostly time the queuing of
        // commands.
        glFinish();
    }
    // A rate counter is divided by the elapsed time: 100 iterations in 0.5 s read as 200 fps.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = r.drawCalls();
    state.SetLabel(r.rendererName());
}
// Real time matters here because waiting in glFinish may use little CPU time, which would inflate
// the frame rate.
BENCHMARK(BM_RenderFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// One UI frame (layout, text, mesh) for a screen of 60 labels, 40 images and 20 buttons, with
// the labels unchanged, with ten of them changing every frame (a race HUD) and with all of them
// changing; and the same screen drawn off-screen at 1280x720 through the renderer's overlay.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {
using namespace engine;

// Raw pointers to the labels in creation order. Run rewrites the first `changing` of them by
// index, so `changing` must not exceed the 60 that Build makes.
struct Screen {
    std::vector<ui::Text*> labels;
};

// Creates its objects in the running engine, so Run calls it only after constructing the Engine.
Screen Build() {
    Screen s;
    auto* canvas = ui::Canvas::Create("Canvas");
    ui::Picture pic(64, 64);
    // One texture serves all 60 images, the buttons' included. Its corner radius of 20 equals the
    // border given to each sliced image below, so the whole curve lies inside the corner slices.
    pic.FillRoundedRect({0, 0}, {64, 64}, 20, {1, 1, 1, 1});
    auto panel = pic.MakeTexture();
    auto add = [&](const char* name, Vec2 pos, Vec2 size) {
        auto* rt = ui::RectTransform::Create(name, &canvas->rectTransform());
        rt->Place({0, 0}, pos, size);
        return rt;
    };
    for (int i = 0; i < 40; ++i) {
        // Ten to a row, with i / 10 as integer division: image 13 is in column 3, row 1, at (395,
        // 80).
        auto* img = add("Image", {20.0f + (i % 10) * 125, 20.0f + (i / 10) * 60}, {110, 50})
                        ->gameObject()
                        .AddComponent<ui::Image>();
        img->texture = panel;
        img->type = ui::Image::Type::Sliced;
        img->border = Vec4(20);
        img->color = {0.1f, 0.13f, 0.19f, 0.85f};
    }
    for (int i = 0; i < 20; ++i) {
        // The blocks do not overlap: the images end at 250, the two button rows run from 280 to
        // 410, and the six label rows from 430 to 695, within the 720 units of height.
        auto* rt = add("Button", {20.0f + (i % 10) * 125, 280.0f + (i / 10) * 70}, {110, 60});
        auto* img = rt->gameObject().AddComponent<ui::Image>();
        img->texture = panel;
        img->type = ui::Image::Type::Sliced;
        img->border = Vec4(20);
        img->color = {1, 0.54f, 0.12f, 1};
        rt->gameObject().AddComponent<ui::Button>();
    }
    // Latin, Cyrillic, Arabic, Japanese and Korean texts, so that layout meets several scripts.
    // With 60 labels the first four words appear eight times each and the other four seven times.
    const char* words[] = {"SCORE", "HIGHSCORE",     "TOTAL",      "ИТОГО",
                           "SKOR",  "إعادة التشغيل", "リスタート", "재시작"};
    for (int i = 0; i < 60; ++i) {
        auto* t = add("Label", {20.0f + (i % 10) * 125, 430.0f + (i / 10) * 45}, {115, 40})
                      ->gameObject()
                      .AddComponent<ui::Text>();
        t->text = words[i % 8];
        t->fontSize = 24;
        s.labels.push_back(t);
    }
    return s;
}

void Run(benchmark::State& state, int changing, bool draw) {
    Log::SetEcho(false);
    EngineConfig config;
    config.headless = true;
    Engine engine(config);
    Input::SetScreenSizeOverride(1280, 720);
    // Stays null in the mesh-only runs, which then skip the draw in the timed loop.
    Renderer* renderer = nullptr;
    if (draw) {
        renderer = &engine.System<Renderer>();
        renderer->SetOffscreenSize(1280, 720);
        // This first draw also tests for an off-screen context. On failure the benchmark is
        // reported as skipped, and the return comes before the screen is built or the timed loop
        // is entered.
        if (!renderer->DrawView()) {
            state.SkipWithError("no off-screen context");
            return;
        }
    }
    Screen s = Build();
    engine.StepFrames(3);  // glyphs rasterised once
    auto& uiSystem = engine.System<ui::UI>();
    long long n = 0;
    for (auto _ : state) {
        // Each label's number grows by 7 per iteration, so its text always differs from the one
        // before: label 3 shows 3, 10, 17.
        for (int i = 0; i < changing; ++i) s.labels[i]->text = std::to_string(n * 7 + i);
        // Called directly instead of stepping the engine, which keeps the other systems' work out
        // of the measured time.
        uiSystem.BuildMesh();
        if (renderer) renderer->DrawView();
        ++n;
    }
    // Read once after the loop, so both counters describe the last mesh built, not a sum over the
    // iterations.
    state.counters["vertices"] = static_cast<double>(uiSystem.mesh().vertices().size());
    state.counters["batches"] = static_cast<double>(uiSystem.mesh().batches().size());
}

void BM_UIFrame_Unchanged(benchmark::State& s) {
    Run(s, 0, false);
}
void BM_UIFrame_TenLabelsChange(benchmark::State& s) {
    Run(s, 10, false);
}
void BM_UIFrame_AllLabelsChange(benchmark::State& s) {
    Run(s, 60, false);
}
// Differs from BM_UIFrame_Unchanged by one DrawView per iteration, so comparing the two shows what
// drawing adds.
void BM_UIFrameDrawn_Unchanged(benchmark::State& s) {
    Run(s, 0, true);
}
BENCHMARK(BM_UIFrame_Unchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIFrame_TenLabelsChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIFrame_AllLabelsChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UIFrameDrawn_Unchanged)->Unit(benchmark::kMicrosecond);

}  // namespace

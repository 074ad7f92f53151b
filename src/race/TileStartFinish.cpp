/*
 * Runs the timed shows of the start and finish: Fiseks sets off five fireworks one after another,
 * and LitLambs steps the lamps through the countdown. Both are routines that wait between steps.
 * Objects are checked before use, so a short list or an empty reference is simply passed over.
 */
#include "race/TileStartFinish.h"

#include "platform/core/GameObject.h"
#include "race/GameManager.h"
#include "race/SesGame.h"

namespace game {

void TileStartFinish::Awake() {
    Claim(this);
}

engine::Routine TileStartFinish::Fiseks() {
    const GameManager* gm = GameManager::I();
    const bool atFinish = gm && gm->isRace && !finishFiseks.empty();
    // A copy, chosen once before the first wait, so the same fireworks are lit and put out even if
    // the race state changes during the show.
    const std::vector<engine::Ref<engine::GameObject>> shown = atFinish ? finishFiseks : fiseks;
    auto show = [&shown](std::size_t i, bool on) {
        if (i < shown.size() && shown[i]) shown[i]->SetActive(on);
    };
    if (atFinish)
        for (const auto& flame : finishFlames)
            if (flame) flame->SetActive(true);
    co_await engine::Wait::Seconds{0.3};
    if (SesGame* sounds = SesGame::Instance()) sounds->FireworkSesi();
    show(0, true);
    co_await engine::Wait::Seconds{0.2};
    show(1, true);
    for (std::size_t i = 2; i < 5; ++i) {
        co_await engine::Wait::Seconds{0.1};
        show(i, true);
    }
    co_await engine::Wait::Seconds{0.5};
    for (std::size_t i = 0; i < 5; ++i) show(i, false);
}

void TileStartFinish::ShowLamp(std::size_t index, bool show) {
    if (index < lambs.size() && lambs[index]) lambs[index]->SetActive(show);
}

void TileStartFinish::ShowSets(bool first) {
    for (std::size_t i = 0; i < 3; ++i) {
        ShowLamp(i, first);
        ShowLamp(i + 3, !first);
    }
}

void TileStartFinish::ShowFlames(bool show) {
    for (const auto& flame : flames)
        if (flame) flame->SetActive(show);
}

engine::Routine TileStartFinish::LitLambs() {
    // Pair by pair in step with the countdown, then both sets flash with the flames.
    for (std::size_t i = 0; i < 3; ++i) {
        // After three one-second steps the first set is dark and the second fully lit.
        ShowLamp(i + 3, true);
        ShowLamp(i, false);
        co_await engine::Wait::Seconds{1};
    }
    ShowFlames(true);
    ShowSets(true);
    for (int flash = 0; flash < 2; ++flash) {
        co_await engine::Wait::Seconds{0.2};
        ShowSets(false);
        co_await engine::Wait::Seconds{0.2};
        ShowSets(true);
    }
    co_await engine::Wait::Seconds{1};
    // A start light ends on green: the red set stays out through the race.
    ShowSets(false);
    // The first flame stands for all: if it has been put out meanwhile, the others are left as
    // they are.
    if (!flames.empty() && flames[0] && flames[0]->activeSelf()) ShowFlames(false);
}

}  // namespace game

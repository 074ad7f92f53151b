/*
 * Ranks the cars, keeps the player's place and lap on screen, and decides when a race is over.
 * SetUpForRace picks the HUD parts, limits and mode flags for the game type, and FrameStep and
 * PhysicsStep act on those flags for as long as Running holds. PhysicsStep projects the cars onto
 * the road, sorts carsInfo and derives yourPos, which FrameStep later reads to decide which cars
 * to slow. The endings here all pass through RaceFinishRun, which sets isFinish and thereby stops
 * both steps.
 */
#include "race/GameUI.h"

#include <algorithm>

#include "data/DATA.h"
#include "drivers/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/Segment.h"
#include "platform/roads/SplinePath.h"
#include "race/AllGameUI.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/HudLinks.h"
#include "race/RaceRules.h"
#include "vehicle/DriveNew.h"

namespace game {

void GameUI::Awake() {
    Claim(this);
}

void GameUI::Start() {
    SetUpForRace();
}

// A missing manager counts as not running, so work behind this check can use GameManager::I()
// without testing it again.
bool GameUI::Running() const {
    const GameManager* gm = GameManager::I();
    return gm && gm->isRace && !gm->isFinish;
}

// The mode flags are only raised here, not cleared, so this expects a component whose flags still
// hold their defaults.
void GameUI::SetUpForRace() {
    const DATA* data = DATA::I();
    if (!data) engine::Log::Warning("GameUI: no game data, setting up career level 1");
    const DATA::Types type = data ? data->GAMETYPE : DATA::Types::CAREER;
    switch (type) {
        case DATA::Types::CAREER: {
            const int level = data ? data->GetCareerLevel() : 1;
            slowDownMaxSpeed = rules::CareerSlowDownMaxSpeed(level);
            minBreakAngle = rules::CareerMinBreakAngle(level);
            hud::ShowBox(scoreText, false);
            hud::Show(gasCanSlider, false);
            // Career levels repeat in fours. Levels 2 and 6 give 2, a race by laps and position;
            // the others run against the clock. Of those, levels 1 and 5 give 1 and are driven
            // alone, while 3 and 4 give 3 and 0 and keep the rivals.
            const int mode = level % 4;
            if (mode == 2) {
                hud::ShowBox(lapText, true);
                hud::ShowBox(careerTimeText, false);
                hud::Show(careerDistSlider, false);
                hud::ShowBox(posText, true);
            } else {
                isCareerDistNtime = true;
                targetTime =
                    static_cast<float>(data ? data->GetTimeObjective() : DATA::TimeObjectiveForLevel(level));
                hud::ShowBox(lapText, false);
                // Show switches the label's own object and ShowBox its parent, so this call does
                // not affect whether the surrounding box is visible.
                hud::Show(careerTimeText, true);
                hud::Show(careerDistSlider, true);
                if (mode == 1) {
                    isAlone = true;
                    hud::ShowBox(posText, false);
                }
            }
            break;
        }
        case DATA::Types::LEAGUE: {
            const int level = data ? data->GetLeagueLevel() : 1;
            slowDownMaxSpeed = rules::LeagueSlowDownMaxSpeed(level);
            minBreakAngle = rules::LeagueMinBreakAngle(level);
            hud::ShowBox(scoreText, false);
            hud::Show(gasCanSlider, false);
            hud::Show(careerDistSlider, false);
            hud::ShowBox(careerTimeText, false);
            break;
        }
        case DATA::Types::ENDLESS:
            isAlone = true;
            isEndlessScore = true;
            // In endless mode targetTime holds the fuel left, in seconds, so it starts equal to
            // the tank size and to the top of the gauge.
            maxBenzinTime = 20;
            hud::SetRange(gasCanSlider, 0, 20);
            targetTime = 20;
            hud::Show(careerDistSlider, false);
            hud::ShowBox(careerTimeText, false);
            hud::ShowBox(lapText, false);
            hud::ShowBox(posText, false);
            break;
    }
}

void GameUI::Update() {
    FrameStep(engine::Time::deltaTime());
}

void GameUI::FixedUpdate() {
    PhysicsStep();
}

void GameUI::FrameStep(float dt) {
    if (!Running()) return;
    elapsedTime += dt;
    // The first check comes after the default 8 seconds; FrontSlowDown then sets the interval to 5
    // for later ones. With isAlone set the timer still restarts, but no car is touched.
    if (elapsedTime > slowDownCheckTime) {
        elapsedTime = 0;
        if (!isAlone) FrontSlowDown();
    }
    if (isCareerDistNtime) CareerClockStep(dt);
    if (isEndlessScore) EndlessStep(dt);
}

void GameUI::CareerClockStep(float dt) {
    const float travelled = pc ? pc->travelledDist : 0.0f;
    hud::SetValue(careerDistSlider, travelled / distTrack);
    targetTime -= dt;
    hud::SetText(careerTimeText, rules::RoundedLabel(targetTime));
    // The flag makes the warning a single event. Without it, each frame below ten seconds would
    // start the sound, the message and the animation again.
    if (targetTime < 10 && !isCarAlarmed) {
        isCarAlarmed = true;
        hud::Play(carAlarm);
        hud::SetColor(careerTimeText, engine::Vec4{1, 0, 0, 1});
        StartCoroutine(WordPower("HURRY UP"));
        hud::Fire(hud::AnimatorOf(careerTimeText), "alarm");
    }
    if (targetTime < 0) {
        // Replaces the text written earlier in this step, which was made from a time already below
        // zero.
        hud::SetText(careerTimeText, "0");
        GameManager* gm = GameManager::I();
        gm->isFinish = true;
        gm->isTimeFailed = true;
        StartCoroutine(RaceFinishRun());
    }
}

void GameUI::PhysicsStep() {
    if (!Running()) return;
    ++fixedFrameCounter;
    // Cars are projected and ranked on every second physics step, which halves that work.
    if (fixedFrameCounter % 2 == 0) UpdateCarPositions();
}

void GameUI::UpdateCarPositions() {
    const GameManager* gm = GameManager::I();
    if (!gm) return;
    for (const engine::Ref<CarInfo>& ref : carsInfo) {
        CarInfo* r = ref.get();
        if (!r || !r->car) continue;
        const engine::Vec3 at = r->car->transform().position();
        if (gm->isLG) {
            // A car that cannot be projected keeps its previous percent and distance and is still
            // sorted by them. The hint is stored per car, so one car's search does not disturb
            // another's.
            if (!gm->roadGenerator ||
                !gm->roadGenerator->Project(at, sampleForPositions, true, 4, &r->roadHint))
                continue;
            r->segment = gm->roadGenerator->SegmentAt(sampleForPositions.percent);
        } else {
            if (!gm->circuitPath ||
                !gm->circuitPath->Project(at, sampleForPositions, 0, 1, true, 4, &r->circuitHint))
                continue;
        }
        // sampleForPositions is one buffer shared by the whole loop, so its result must be copied
        // into the car before the next car is projected.
        r->percent = sampleForPositions.percent;
        if (gm->isLG) {
            const int index = r->segment ? r->segment->absoluteIndex : 0;
            r->distance = rules::GeneratedRoadDistance(index, r->percent);
        } else {
            r->distance = rules::CircuitDistance(r->percent, r->lap);
        }
    }
    UpdatePlayerPosition();
}

// Sorting has to come first: ManageSegments takes the front and back of carsInfo as leader and
// rear car, and the player's place is the index in that order plus one.
void GameUI::UpdatePlayerPosition() {
    const GameManager* gm = GameManager::I();
    if (gm && gm->isLG) {
        SortCarsForLG();
        // A lone driver needs no ranking, so yourPos and its label keep their values and only the
        // road is maintained.
        if (isAlone) {
            ManageSegmentsForSinglePlayer();
            return;
        }
        ManageSegments();
    } else {
        SortCarsForSC();
    }
    // Stays 0 when the player's car is not in the list.
    yourPos = 0;
    const engine::GameObject* player = playerCarInfo ? playerCarInfo->car.get() : nullptr;
    for (std::size_t i = 0; i < carsInfo.size(); ++i)
        if (carsInfo[i] && player && carsInfo[i]->car.get() == player) {
            yourPos = static_cast<int>(i) + 1;
            break;
        }
    hud::SetText(posText, std::to_string(yourPos) + ".");
}

namespace {
// The -1 for a car without a segment sorts it behind a car on segment 0.
int SegmentIndexOf(const CarInfo* r) {
    return r && r->segment ? r->segment->absoluteIndex : -1;
}
}  // namespace

void GameUI::SortCarsForLG() {
    // The segment index decides first and percent only breaks ties within a segment. The stable
    // sort keeps cars with equal keys in their previous order, so they do not swap places between
    // updates.
    std::stable_sort(carsInfo.begin(), carsInfo.end(),
                     [](const engine::Ref<CarInfo>& a, const engine::Ref<CarInfo>& b) {
                         const int sa = SegmentIndexOf(a.get()), sb = SegmentIndexOf(b.get());
                         if (sa != sb) return sa > sb;
                         const float pa = a ? a->percent : 0, pb = b ? b->percent : 0;
                         return pa > pb;
                     });
}

void GameUI::SortCarsForSC() {
    std::stable_sort(carsInfo.begin(), carsInfo.end(),
                     [](const engine::Ref<CarInfo>& a, const engine::Ref<CarInfo>& b) {
                         return (a ? a->distance : 0) > (b ? b->distance : 0);
                     });
}

// yourPos counts from 1 and i from 0. With yourPos 3, indices 0 and 1 are slowed, index 2 is the
// player and is skipped, and the rest are released. A yourPos of 0 releases every car.
void GameUI::FrontSlowDown() {
    slowDownCheckTime = 5;
    for (std::size_t i = 0; i < carsInfo.size(); ++i) {
        CarInfo* r = carsInfo[i].get();
        if (!r) continue;
        const int index = static_cast<int>(i);
        if (index < yourPos - 1)
            r->SlowDown(true, slowDownMaxSpeed);
        else if (index > yourPos - 1)
            r->SlowDown(false, 0);
    }
}

void GameUI::CheckLap() {
    if (!playerCarInfo) return;
    const int lap = playerCarInfo->lap;
    // Lap 4 means three laps are done, so the race ends and the label stays on 3 because of the
    // lap < 4 test below.
    if (lap == 4) {
        playerCarInfo->MarkFinished();
        StartCoroutine(RaceFinishRun());
    }
    if (lap == 3) StartCoroutine(WordPower("FINAL LAP"));
    if (lap < 4) hud::SetText(lapText, std::to_string(lap));
}

void GameUI::ShowHud(bool show) {
    hud::Show(gameUIelements.get(), show);
    // The minimap is part of the race view's HUD.
    if (GameManager* gm = GameManager::I()) hud::Show(gm->miniCam.get(), show);
}

// Differs from RaceFinish in marking the player's car as finished before the ending starts.
void GameUI::CareerFinish() {
    if (playerCarInfo) playerCarInfo->MarkFinished();
    StartCoroutine(RaceFinishRun());
}

void GameUI::RaceFinish() {
    StartCoroutine(RaceFinishRun());
}

engine::Routine GameUI::RaceFinishRun() {
    // Set before the wait, so clocks, ranking and fuel stand still during the two seconds before
    // the menu.
    if (GameManager* gm = GameManager::I()) gm->isFinish = true;
    ShowHud(false);
    co_await engine::Wait::Seconds{2};
    // Both are looked up after the wait, so the result reflects what exists then. If either is
    // absent, the race stays finished with its HUD hidden and no menu opens.
    const DATA* data = DATA::I();
    AllGameUI* menus = AllGameUI::I();
    if (!data || !menus) {
        engine::Log::Warning("GameUI: no game data or in-race menus, no result screen");
        co_return;
    }
    switch (data->GAMETYPE) {
        case DATA::Types::CAREER:
            menus->GetFinishMenu(0);
            break;
        case DATA::Types::LEAGUE:
            menus->GetFinishMenu(2);
            break;
        case DATA::Types::ENDLESS:
            menus->GetFinishMenu(1);
            break;
    }
}

// The text is taken by value because the coroutine can outlive the caller's argument; a reference
// could dangle.
engine::Routine GameUI::WordPower(std::string text) {
    hud::SetText(wordsText, text);
    hud::Show(wordsText, true);
    co_await engine::Wait::Seconds{4};
    hud::Show(wordsText, false);
}

}  // namespace game

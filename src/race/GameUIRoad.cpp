// GameUI's upkeep of the generated road and the endless fuel and score.
#include "platform/core/GameObject.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/Segment.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/HudLinks.h"
#include "race/RaceRules.h"
#include "vehicle/DriveNew.h"

namespace game {

namespace {

// A race with rivals asks for at most this many segments ahead.
constexpr int kMaxOpenedSegments = 27;

engine::LevelGenerator* Generator() {
    GameManager* gm = GameManager::I();
    return gm ? gm->roadGenerator.get() : nullptr;
}

}  // namespace

// Expects carsInfo already sorted, leader first. Each call opens at most one segment and removes
// at most one, so a larger jump is caught up over several calls.
void GameUI::ManageSegments() {
    engine::LevelGenerator* generator = Generator();
    if (!generator || carsInfo.empty()) return;
    engine::Segment* leader = carsInfo.front() ? carsInfo.front()->segment.get() : nullptr;
    // With farthestSegIndex 0, a leader on segment 1 opens the one after it and the counter
    // becomes 1, so nothing more opens until the leader reaches segment 2.
    if (leader && leader->absoluteIndex > farthestSegIndex && openedSegCount < kMaxOpenedSegments &&
        leader->next) {
        ++openedSegCount;
        generator->Enter(leader->next.get());
        ++farthestSegIndex;
    }
    engine::Segment* rear = carsInfo.back() ? carsInfo.back()->segment.get() : nullptr;
    // With lowestSegIndex 0, the oldest segment goes once the last car is on index 2, and the next
    // once it is on 3. This leaves road directly behind the last car.
    if (rear && rear->absoluteIndex - 2 >= lowestSegIndex && !generator->segments().empty()) {
        ++lowestSegIndex;
        StartCoroutine(DestroySegmentRoutine(generator->TakeOldest()));
    }
}

// Follows the same rules as ManageSegments, but the player's car is both leader and rear, and
// there is no limit on opened segments.
void GameUI::ManageSegmentsForSinglePlayer() {
    engine::LevelGenerator* generator = Generator();
    engine::Segment* own = playerCarInfo ? playerCarInfo->segment.get() : nullptr;
    if (!generator || !own) return;
    if (own->absoluteIndex > farthestSegIndex && own->next) {
        generator->Enter(own->next.get());
        ++farthestSegIndex;
    }
    if (own->absoluteIndex - 2 >= lowestSegIndex && !generator->segments().empty()) {
        ++lowestSegIndex;
        StartCoroutine(DestroySegmentRoutine(generator->TakeOldest()));
    }
}

engine::Routine GameUI::DestroySegmentRoutine(engine::Ref<engine::Segment> segment) {
    // Waiting for the end of the frame lets other work in this frame finish with the segment
    // before it is destroyed.
    co_await engine::Wait::EndOfFrame{};
    // The generator is looked up again after the wait; if it is gone, the segment's object is
    // destroyed directly.
    if (engine::LevelGenerator* generator = Generator(); generator && segment)
        generator->DestroySegment(segment.get());
    else if (segment)
        engine::Destroy(&segment->gameObject());
}

void GameUI::EndlessStep(float dt) {
    GameManager* gm = GameManager::I();
    const float speed = gm && gm->playerDrive ? gm->playerDrive->speedKmH : 0.0f;
    // With the tank empty, score and fuel stand still while the car rolls on. The race ends only
    // below speed 5, so a refuel before that clears the flag and play continues.
    if (isOutOfGas) {
        if (speed < 5) {
            gm->isFinish = true;
            StartCoroutine(RaceFinishRun());
        }
        return;
    }
    // At speed 100 with scoreCoe 1, one second adds 100 / 5 = 20 points. Standing still adds none,
    // yet fuel drains all the same.
    score += scoreCoe * dt * speed / 5;
    targetTime -= dt;
    hud::SetValue(gasCanSlider, targetTime);
    scoreUpdateTimer += dt;
    // The label is rewritten about five times a second instead of every frame, while score itself
    // grows each frame.
    if (scoreUpdateTimer >= 0.2f) {
        hud::SetText(scoreText, rules::RoundedLabel(score));
        scoreUpdateTimer = 0;
    }
    if (targetTime < 0) {
        isOutOfGas = true;
        if (!hud::IsPlaying(carAlarm)) hud::Play(carAlarm);
        StartCoroutine(WordPower("Out Of Gas"));
        hud::Fire(hud::AnimatorOf(gasCanSlider), "empty");
        targetTime = 0;
    }
}

void GameUI::EndlessBenzinSet() {
    // When no row matches the score, the earlier tank size and coefficient stay in force. The row
    // must be applied before the refill at the end, which uses the new maxBenzinTime.
    if (const rules::RefuelRow* row = rules::RefuelRowFor(score)) {
        maxBenzinTime = row->tankSeconds;
        scoreCoe = row->scoreCoe;
        hud::SetRange(gasCanSlider, 0, maxBenzinTime);
    }
    hud::Fire(hud::AnimatorOf(gasCanSlider), "full");
    isOutOfGas = false;
    hud::Stop(carAlarm);
    targetTime = maxBenzinTime;
}

}  // namespace game

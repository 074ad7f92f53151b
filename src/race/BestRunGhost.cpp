/*
 * Start names the level and loads its stored run, FixedUpdate adds one pose per physics step while
 * replaying the stored run, and Finish decides whether the new recording replaces the file.
 * Recording and playback share step_, so pose 300 of the old run is shown at step 300 of the new
 * one; poses are matched by index, not by time. An empty level_ keeps the component idle for the
 * whole race, and finished_ stops it after the first step that sees the finish flag.
 */
#include "race/BestRunGhost.h"

#include "data/DATA.h"
#include "data/StoredLevel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/roads/LevelGenerator.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "vehicle/Ghost.h"

namespace game {

namespace {
constexpr const char* kGhostsKey = "ghosts";
}

bool GhostsOn() {
    return ReadStoredLevel(kGhostsKey, 1, 0, 1) == 1;
}

void SetGhostsOn(bool on) {
    engine::Prefs::SetInt(kGhostsKey, on ? 1 : 0);
}

void BestRunGhost::Start() {
    const DATA* data = DATA::I();
    const GameManager* gm = GameManager::I();
    if (!data || !gm || !GhostsOn()) return;
    if (kind == Kind::TimeTrial && data->GAMETYPE == DATA::Types::CAREER)
        level_ = "career-" + std::to_string(data->GetCareerLevel());
    else if (kind == Kind::Offroad && data->GAMETYPE == DATA::Types::ENDLESS)
        level_ = "offroad";
    else
        return;
    recording_.seed = gm->roadGenerator ? gm->roadGenerator->seed : 0;
    path_ = GhostTrack::PathFor(level_);
    // level_ is already set here, so the run is still recorded in memory, but Finish saves nothing
    // without a path.
    if (path_.empty()) return;
    best_ = GhostTrack::Load(path_);
    // Stored poses are positions on one particular road, so with another seed the ghost would
    // drive off it. Dropping best_ also makes IsBetter accept the next result, whatever it is, so
    // that run takes over the file.
    if (best_ && best_->seed != recording_.seed) {
        engine::Log::Info("Ghost of " + level_ + " was driven on another road; not shown");
        best_.reset();
    }
}

void BestRunGhost::FixedUpdate() {
    const GameManager* gm = GameManager::I();
    // Nothing is recorded before the release, so pose 0 belongs to the first physics step of the
    // race in every recording.
    if (level_.empty() || finished_ || !gm || !gm->isRace || !gm->playerCar) return;
    if (gm->isFinish) {
        Finish();
        return;
    }
    const engine::Transform& truck = gm->playerCar->transform();
    recording_.poses.push_back(GhostPose::From(truck.position(), truck.rotation()));
    if (best_ && !ghost_) ShowGhost();
    if (ghost_) {
        // A best run of 3 poses is shown at steps 0 to 2 and hidden from step 3 on. ghost_ is only
        // made when best_ is set, so best_ can be read here.
        if (step_ < best_->poses.size()) {
            const GhostPose& pose = best_->poses[step_];
            ghost_->transform().SetPositionAndRotation(pose.position(), pose.rotation());
        } else {
            ghost_->SetActive(false);  // the best run ended here
        }
    }
    ++step_;
}

void BestRunGhost::ShowGhost() {
    const DATA* data = DATA::I();
    if (!makeModel) return;
    engine::GameObject* model = makeModel(data ? data->hangiCar : 0);
    if (!model) return;
    model->name = "Ghost";
    // Seen, never touched.
    for (engine::Collider* collider : model->GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    for (Ghost* look : model->GetComponentsInChildren<Ghost>(true)) look->GhostRun();
    ghost_ = model;
}

bool BestRunGhost::IsBetter(float result) const {
    // With no stored run, the first result wins. Otherwise a higher score or a shorter time is
    // needed, and an equal result keeps the old file.
    if (!best_) return true;
    return kind == Kind::Offroad ? result > best_->result : result < best_->result;
}

void BestRunGhost::Finish() {
    finished_ = true;
    const GameManager* gm = GameManager::I();
    if (kind == Kind::TimeTrial && gm->isTimeFailed) return;  // only a passed run counts
    const GameUI* ui = GameUI::I();
    recording_.result = kind == Kind::Offroad ? (ui ? ui->score : 0)
                                              : static_cast<float>(engine::Time::time() - gm->raceStartTime);
    if (!IsBetter(recording_.result) || path_.empty()) return;
    if (!recording_.Save(path_)) return;
    // Used for the log line only: 3000 poses at a step of 0.02 s make one minute. The zero check
    // below avoids a division by zero.
    const double minutes = recording_.poses.size() * engine::Time::fixedDeltaTime() / 60.0;
    const std::size_t bytes = recording_.Encode().size();
    engine::Log::Info("Ghost of " + level_ + " saved: " + std::to_string(recording_.poses.size()) +
                      " steps, " + std::to_string(bytes) + " bytes (" +
                      std::to_string(static_cast<long>(minutes > 0 ? bytes / minutes : 0)) +
                      " bytes a minute)");
}

}  // namespace game

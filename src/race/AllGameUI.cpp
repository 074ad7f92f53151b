#include "race/AllGameUI.h"

#include "data/DATA.h"
#include "drivers/CameraFollow.h"
#include "drivers/PlayerController.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "race/GameManager.h"
#include "race/HudLinks.h"

namespace game {

namespace {
constexpr const char* kPauseMenuKey = "UI_PauseMenu";
}

void AllGameUI::Awake() {
    if (!Claim(this)) return;
    bindings_ = BindingSet::Stored();
    lifecycleListener_ = engine::Lifecycle::Subscribe([this](engine::AppEvent event) { OnAppEvent(event); });
}

void AllGameUI::OnDestroy() {
    if (lifecycleListener_ >= 0) engine::Lifecycle::Unsubscribe(lifecycleListener_);
    lifecycleListener_ = -1;
}

void AllGameUI::OnAppEvent(engine::AppEvent event) {
    if (event != engine::AppEvent::FocusLost && event != engine::AppEvent::WillEnterBackground) return;
    const GameManager* gm = GameManager::I();
    if (isPaused || !gm || !gm->isRace || InPauseBlockingState()) return;
    engine::Log::Info("Pausing: the game went out of view");
    PauseMenu();
}

void AllGameUI::PauseMenu() {
    isPaused = true;
    engine::Time::SetTimeScale(0);
    hud::PauseAllAudio(true);
    StartCoroutine(LoadMenu(kPauseMenuKey));
}

void AllGameUI::RestoreTimeAndSound() {
    engine::Time::SetTimeScale(1);
    hud::PauseAllAudio(false);
}

void AllGameUI::Resume() {
    RestoreTimeAndSound();
    isPaused = false;
    if (engine::Transform* menu = transform().Find(kPauseMenuKey)) engine::Destroy(&menu->gameObject());
}

void AllGameUI::Update() {
    // Desktop play: the pause key (Escape unless rebound) or the gamepad's pause button opens the
    // pause, and leaves it again while it is open. Like the pause button (hidden at the finish,
    // covered by the loading screen) it does nothing once the race has finished or while a scene
    // change is under way: a pause then would stop the next scene.
    const hud::PadState pad = hud::Gamepad(bindings_);
    const bool padPause = pad.pause && !padPause_;
    const bool padCamera = pad.camera && !padCamera_;
    padPause_ = pad.pause;
    padCamera_ = pad.camera;
    if ((hud::KeyPressed(bindings_.Key(BoundAction::Pause)) || padPause) && !InPauseBlockingState()) {
        if (isPaused)
            Resume();
        else
            PauseMenu();
        return;
    }
    const GameManager* gm = GameManager::I();
    if ((hud::KeyPressed(bindings_.Key(BoundAction::Camera)) || padCamera) && !isPaused && gm && gm->isRace)
        ChangeCam();
}

bool AllGameUI::InPauseBlockingState() const {
    if (isPaused) return false;  // leaving the pause is always possible
    const DATA* data = DATA::I();
    const GameManager* gm = GameManager::I();
    return (data && data->IsLoading()) || (gm && gm->isFinish);
}

void AllGameUI::ChangeCam() {
    GameManager* gm = GameManager::I();
    CameraFollow* camera = CameraFollow::I();
    if (!gm || !camera || !gm->playerCar) return;
    PlayerController* pc = gm->playerCar->GetComponent<PlayerController>();
    engine::Ref<engine::GameObject> mount = pc ? pc->camPos : nullptr;
    engine::Ref<engine::GameObject> road;
    if (gm->isLG && gm->roadGenerator)
        road = &gm->roadGenerator->gameObject();
    else if (gm->circuitPath)
        road = &gm->circuitPath->gameObject();
    camera->StartCoroutine(camera->ChangeCam(mount, road));
}

void AllGameUI::GetFinishMenu(int type) {
    switch (type) {
        case 0:
            StartCoroutine(LoadMenu("UI_FinishCareer"));
            break;
        case 1:
            StartCoroutine(LoadMenu("UI_FinishEndless"));
            break;
        case 2:
            StartCoroutine(LoadMenu("UI_FinishLeague"));
            break;
        default:
            break;
    }
}

engine::Routine AllGameUI::LoadMenu(std::string address) {
    engine::AssetHandle operation = engine::Assets::InstantiateAsync(address, &transform());
    // Loading goes on while the game is paused, so this waits in real frames.
    while (!operation->isDone()) co_await engine::Wait::Frame{};
    if (operation->status != engine::AssetOperation::Status::Succeeded) {
        engine::Log::Error("UI menu yüklenemedi!");
        co_return;
    }
    if (operation->result) operation->result->name = address;
}

}  // namespace game

// What the race orchestrator does: set-up by game type, truck creation, the start sequence and
// the speed label, rev gauge and minimap camera during the race.
#include <cmath>

#include <algorithm>

#include "data/DATA.h"
#include "data/StoredLevel.h"
#include "data/TruckNames.h"
#include "drivers/AiController.h"
#include "drivers/AllControl.h"
#include "drivers/CameraFollow.h"
#include "drivers/PlayerController.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/roads/LevelGenerator.h"
#include "platform/roads/SplinePath.h"
#include "progression/CareerCatalogue.h"
#include "race/CarInfo.h"
#include "race/GameManager.h"
#include "race/GameUI.h"
#include "race/HudLinks.h"
#include "race/TileStartFinish.h"
#include "vehicle/CarAudio.h"
#include "vehicle/DriveNew.h"

namespace game {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
namespace math = engine::math;

namespace {

const Vec4 kPlayerMarker{0, 1, 0, 1};
const Vec4 kRivalMarker{1, 0, 0, 1};

// Without game data the career counts as level 1, so the start routines still have a level to plan
// for.
int CareerLevel() {
    const DATA* data = DATA::I();
    return data ? data->GetCareerLevel() : 1;
}
int LeagueLevel() {
    const DATA* data = DATA::I();
    // After the final the stored level reads one past the last race until the league screen
    // settles it; a race started then is the final again, not one without rivals.
    return std::min(data ? data->GetLeagueLevel() : 1, kHighestLeagueLevel - 1);
}
int PlayerTruck() {
    const DATA* data = DATA::I();
    return data ? data->hangiCar : 0;
}

// The truck asset carries its drivers' marked parts as named children.
void FindMarked(GameObject& truck, engine::Ref<GameObject>& field, const char* name) {
    // A field that is already filled is kept, and a missing child leaves it empty, so callers must
    // expect an empty reference.
    if (field) return;
    if (engine::Transform* t = truck.transform().Find(name)) field = &t->gameObject();
}

// Opponents' engines sound at this share of their volume, so the player's own engine leads.
constexpr float kOpponentEngineVolume = 0.3f;

}  // namespace

void GameManager::Start() {
    nameArrayList = SplitNames(kTruckNamesText);
    // Must be set before SetGameType, because the start routines it launches read isLG to decide
    // whether to wait for the generated road. The name list is filled first for the same reason:
    // rivals are named from it as they load.
    isLG = static_cast<bool>(roadGenerator);
    if (!DATA::I()) engine::Log::Warning("GameManager: no game data, starting career level 1 with truck 0");
    SetGameType();
}

void GameManager::SetGameType() {
    const DATA* data = DATA::I();
    const int type = data ? static_cast<int>(data->GAMETYPE) : 0;
    switch (type) {
        case static_cast<int>(DATA::Types::ENDLESS):
            isEndless = true;
            StartCoroutine(EndlessStartRoutine());
            break;
        case static_cast<int>(DATA::Types::LEAGUE):
            isEndless = false;
            isCareer = false;
            StartCoroutine(LeagueStart());
            break;
        case static_cast<int>(DATA::Types::CAREER):
            isEndless = false;
            isCareer = true;
            // The mode is the level's place in a cycle of four: level 5 gives 1, level 7 gives 3
            // and level 8 gives 0.
            StartCoroutine(CareerStartRoutine(CareerLevel() % 4));
            break;
        default:
            engine::Log::Warning("GameManager: unknown game type " + std::to_string(type));
            break;
    }
}

std::string GameManager::GetKamyonName(int id) {
    return "Monster" + std::to_string(id);
}

std::string GameManager::GetObjectiveText(const std::string& objectiveId) const {
    return career::ObjectiveText(objectiveId, engine::Device::GetLanguage());
}

// Waits for the asset, sets the truck up as player or rival, enters it in the shared lists and
// calls onLoaded last, so the callback receives a finished truck. On failure the callback gets
// null, so a caller hears back in both cases.
engine::Routine GameManager::LoadKamyonAsync(std::string assetKey, bool isPlayer, Vec4 minimapColor,
                                             Vec3 position, int nameId, LoadedCallback onLoaded) {
    engine::AssetHandle operation =
        engine::Assets::InstantiateAsync(assetKey, position, engine::Quat{1, 0, 0, 0});
    while (!operation->isDone()) co_await engine::Wait::Frame{};
    GameObject* truck =
        operation->status == engine::AssetOperation::Status::Succeeded ? operation->result.get() : nullptr;
    if (!truck) {
        engine::Log::Error("Kamyon yüklenemedi: " + assetKey);
        if (onLoaded) onLoaded(nullptr);
        co_return;
    }
    DriveNew* drive = truck->GetComponent<DriveNew>();
    CarInfo* info = truck->GetComponent<CarInfo>();
    GameUI* ui = GameUI::I();
    if (isPlayer) {
        // The driver is chosen and isPlayer set before the stats are read.
        if (AiController* ai = truck->GetComponent<AiController>()) engine::Destroy(ai);
        if (drive) {
            drive->isPlayer = true;
            drive->ArabaOzellikleriAta();
        }
        // Update reads the speed and revs from here; while it is empty, the label and the rev
        // gauge stay untouched.
        playerDrive = drive;
        truck->name = "YOU";
        truck->tag = "Player";
        PlayerController* pc = truck->GetComponent<PlayerController>();
        if (!pc) pc = truck->AddComponent<PlayerController>();
        // The marked parts are looked up before PlayerStart, so the controller starts with its
        // tracker and camera mount in place.
        FindMarked(*truck, pc->tracker, "tracker");
        FindMarked(*truck, pc->camPos, "camPos");
        pc->PlayerStart();
        if (CameraFollow* camera = CameraFollow::I()) {
            camera->car = truck;
            camera->rbCar = drive ? drive->rb : nullptr;
        }
        if (ui) ui->playerCarInfo = info;
        if (miniCam) {
            // As a child of the truck the minimap camera follows it without further code, 20 units
            // above; LateUpdate keeps it facing down.
            miniCam->transform().SetParent(&truck->transform(), false);
            miniCam->transform().SetLocalPosition(Vec3{0, 20, 0});
        }
    } else {
        // A truck ends up with one kind of driver: the unwanted controller is removed here, and
        // the AI driver is added below if the asset has none. The player branch does the reverse.
        if (PlayerController* pc = truck->GetComponent<PlayerController>()) engine::Destroy(pc);
        if (drive) {
            drive->isPlayer = false;
            drive->ArabaOzellikleriAta();
        }
        // The id is used as an index into the name list, and RunStartPlan passes the truck number
        // for it. An id outside the list, such as -1, falls back to the asset key, for example
        // "Monster7".
        truck->name = nameId >= 0 && nameId < static_cast<int>(nameArrayList.size())
                          ? nameArrayList[static_cast<std::size_t>(nameId)]
                          : assetKey;
        truck->tag = "NPC";
        AiController* ai = truck->GetComponent<AiController>();
        if (!ai) ai = truck->AddComponent<AiController>();
        FindMarked(*truck, ai->tracker, "tracker");
        FindMarked(*truck, ai->sensorStartTr, "sensorStartTr");
        ai->AiStart();
        if (CarAudio* engineSound = truck->GetComponent<CarAudio>())
            engineSound->volumeMultiplier = kOpponentEngineVolume;
    }
    if (drive && drive->miniMapIconRend) drive->miniMapIconRend->material().color = minimapColor;
    // RunStartPlan loads trucks one after another, so the records stand in the order of the plan's
    // slots, without those that failed to load.
    if (ui && info) ui->carsInfo.push_back(info);
    if (roadGenerator && truck->transform().parent() == nullptr)
        truck->transform().SetParent(&roadGenerator->transform(), true);
    if (onLoaded) onLoaded(truck);
}

engine::Routine GameManager::CareerStartRoutine(int careerLevelMode) {
    const int level = CareerLevel();
    // Integer division groups the levels in fours: levels 1 to 4 are cycle 1, and level 5 gives 4
    // / 4 + 1 = 2.
    cycle = (level - 1) / 4 + 1;
    // A mismatch is only reported. The plan below is built from the stored level, so
    // careerLevelMode has no effect on the race itself.
    if (level % 4 != careerLevelMode)
        engine::Log::Warning("GameManager: career mode " + std::to_string(careerLevelMode) +
                             " does not match level " + std::to_string(level));
    co_await RunStartPlan(rules::CareerStartPlan(level, PlayerTruck()));
}

engine::Routine GameManager::LeagueStart() {
    const int level = LeagueLevel();
    firstOtherRacerId = rules::FirstOtherRacerId(level);
    co_await RunStartPlan(rules::LeagueStartPlan(level, PlayerTruck()));
}

engine::Routine GameManager::EndlessStartRoutine() {
    co_await RunStartPlan(rules::EndlessStartPlan(PlayerTruck()));
}

// Shared by all three game types: it waits for the road where needed, loads the trucks, hands them
// to the HUD and camera, then launches RaceStarting. It ends there, before the countdown is over,
// so awaiting it does not mean the race has begun.
engine::Routine GameManager::RunStartPlan(rules::StartPlan plan) {
    CameraFollow* camera = CameraFollow::I();
    // Only a generated road outside the league is waited for; circuits and league races go
    // straight to the half-second pause. The reference is tested again on each frame of the wait,
    // so the loop also ends if the generator goes away.
    if (isLG && !plan.isLeague) {
        if (camera) camera->transform().SetParent(&roadGenerator->transform(), true);
        while (roadGenerator && !roadGenerator->ready()) co_await engine::Wait::Frame{};
    }
    co_await engine::Wait::Seconds{0.5};
    // The plan chooses whether the generator's race switch goes on before or after the trucks are
    // made; the matching check stands after the loop.
    if (plan.raceSwitch == rules::RaceSwitch::BeforeTrucks) engine::LevelGenerator::SetRaceSwitch(true);

    Bodies bodies;
    int rivalsMade = 0;
    for (const rules::GridSlot& slot : plan.slots) {
        GameObject* made = nullptr;
        // The callback writes into the local variable made, which works because this await ends
        // before the loop turn does. Starting the loads side by side would leave callbacks
        // pointing at a variable that is gone.
        co_await LoadKamyonAsync(GetKamyonName(slot.truck), slot.isPlayer,
                                 slot.isPlayer ? kPlayerMarker : kRivalMarker, slot.position, slot.truck,
                                 [&made](GameObject* truck) { made = truck; });
        // A truck that failed to load leaves its grid slot empty, and the race goes on with the
        // others.
        if (!made) continue;
        if (slot.isPlayer) {
            playerCar = made;
        } else {
            // Counts rivals that did load, so if the first one fails, the second becomes racer1.
            // Rivals past the third still race but get no racer field.
            engine::Ref<GameObject>* racers[] = {&racer1, &racer2, &racer3};
            if (rivalsMade < 3) *racers[rivalsMade] = made;
            ++rivalsMade;
        }
        // Collects one body per truck for the freeze in RaceStarting. The drive's own reference
        // comes first, and the component lookup covers a truck whose drive or rb is missing.
        if (DriveNew* drive = made->GetComponent<DriveNew>(); drive && drive->rb)
            bodies.push_back(drive->rb);
        else if (auto* body = made->GetComponent<engine::Rigidbody>())
            bodies.push_back(body);
    }

    if (plan.raceSwitch == rules::RaceSwitch::AfterTrucks) engine::LevelGenerator::SetRaceSwitch(true);
    if (plan.setsPlayerController)
        if (GameUI* ui = GameUI::I(); ui && playerCar) ui->pc = playerCar->GetComponent<PlayerController>();
    if (plan.isPistCareer) isPistCareer = true;
    if (plan.electricOnPlayer && electric && playerCar)
        electric->transform().SetParent(&playerCar->transform(), true);

    if (camera) hud::Fire(hud::AnimatorOf(&camera->gameObject()), plan.cameraTrigger);
    // Started as a routine of its own and given ownership of the bodies, since this routine ends
    // right after the call.
    StartCoroutine(RaceStarting(plan.animTime, plan.isCareer, plan.isLeague, std::move(bodies)));
}

// With an animTime of 5 the trucks freeze at 3 s, the lamps and countdown begin at 5 s, and three
// countdown items of one second each put the release at 8 s. Music and camera easing run as
// separate routines, so they do not delay this sequence.
engine::Routine GameManager::RaceStarting(float animTime, bool career, bool league, Bodies carRbs) {
    canShowNowScene = true;
    TileStartFinish* gantry = TileStartFinish::I();
    std::string objectiveId;
    if (career) {
        const int level = CareerLevel();
        // Level 5 gives 1 and turns on endOffStartLine, while level 8 gives 0 and turns on
        // levOffStartLines. For 2 and 3 both lines stay as the scene has them. The same number
        // picks the objective, for example "career_1".
        const int m = level % 4;
        if (gantry) {
            hud::SetText(gantry->raceText, "LEVEL " + std::to_string(level));
            if (m == 1 || m == 0) {
                if (gantry->endOffStartLine) gantry->endOffStartLine->SetActive(m == 1);
                if (gantry->levOffStartLines) gantry->levOffStartLines->SetActive(m == 0);
            }
        }
        objectiveId = "career_" + std::to_string(m);
    } else if (league) {
        const DATA* data = DATA::I();
        const std::string prefix = data ? data->GetLeagueNamePrefix() : DATA::LeagueLetterForLevel(1);
        if (gantry)
            hud::SetText(gantry->raceText,
                         prefix + "-" + std::to_string(rules::LeagueRaceNumber(LeagueLevel())));
        objectiveId = "league";
    } else {
        if (gantry) {
            if (gantry->endOffStartLine) gantry->endOffStartLine->SetActive(true);
            if (gantry->levOffStartLines) gantry->levOffStartLines->SetActive(false);
        }
        objectiveId = "offroad";
    }
    hud::SetText(objectiveText, GetObjectiveText(objectiveId));
    // The endless runs have no title: no empty banner over the start.
    if (gantry) hud::ShowBox(gantry->raceText, !hud::GetText(gantry->raceText).empty());
    StartCoroutine(IntroPlay());
    GameUI* ui = GameUI::I();
    if (ui) ui->ShowHud(false);

    co_await engine::Wait::Seconds{animTime - 2};
    // Kinematic bodies are not moved by forces or gravity, so the trucks hold still until the
    // release clears the flag. A truck destroyed in the meantime is skipped.
    for (const auto& body : carRbs)
        if (body) body->SetIsKinematic(true);
    if (gantry) gantry->StartCoroutine(gantry->Fiseks());
    co_await engine::Wait::Seconds{2};

    if (gantry) gantry->StartCoroutine(gantry->LitLambs());
    hud::Show(objectiveText, true);
    // The countdown's length is the number of items in the gantry, since an empty entry still
    // takes its second. Without a gantry the release follows at once.
    if (gantry)
        for (const auto& item : gantry->countDownItems) {
            if (item) item->SetActive(true);
            co_await engine::Wait::Seconds{1};
            if (item) item->SetActive(false);
        }

    // Release.
    if (CameraFollow* camera = CameraFollow::I())
        hud::SetEnabled(hud::AnimatorOf(&camera->gameObject()), false);
    if (ui) ui->ShowHud(true);
    // The title and the objective line leave with the countdown.
    hud::Show(objectiveText, false);
    if (gantry) hud::ShowBox(gantry->raceText, false);
    ActivateController();
    // Started only after the camera's animator has been switched off above, because the routine
    // measures the camera's position as its starting point.
    StartCoroutine(CameraFirstSlow());
    for (const auto& body : carRbs)
        if (body) body->SetIsKinematic(false);
    // No wait separates these two lines, so code that sees isRace set can already subtract
    // raceStartTime, as CarInfo and BestRunGhost do for their results.
    raceStartTime = engine::Time::time();
    isRace = true;
}

// Raises the music from 0.2 to 0.7 over two seconds along a curve that is flat at both ends. After
// 0.5 s, t is 0.25 and s about 0.156, giving a volume near 0.28; after 1 s it is 0.45.
engine::Routine GameManager::IntroPlay() {
    hud::SetVolume(introAudio, 0.2f);
    hud::Play(introAudio);
    float elapsed = 0;
    while (elapsed < 2) {
        co_await engine::Wait::Frame{};
        elapsed += engine::Time::deltaTime();
        const float t = math::Clamp01(elapsed / 2);
        const float s = 3 * t * t - 2 * t * t * t;
        hud::SetVolume(introAudio, 0.2f + (0.7f - 0.2f) * s);
    }
    hud::SetVolume(introAudio, 0.7f);
}

// Moves the follow distance in a straight line from where the camera stands at the release to
// desireDistance, over two seconds. From 10 to 3.75 it passes 6.875 after one second, so the view
// does not jump when the chase begins.
engine::Routine GameManager::CameraFirstSlow() {
    CameraFollow* camera = CameraFollow::I();
    if (!camera || !playerCar) co_return;
    engine::Ref<CameraFollow> cam = camera;
    // Only the gap along z counts: a truck at z 10 with the camera at z 4 gives 6, whatever their
    // height or sideways offset.
    const float realDistance = playerCar->transform().position().z - camera->transform().position().z;
    camera->distance = realDistance;
    float elapsed = 0;
    while (elapsed < 2) {
        co_await engine::Wait::Frame{};
        elapsed += engine::Time::deltaTime();
        // The camera can disappear during a wait, so the reference is checked after each one
        // before it is written to.
        if (!cam) co_return;
        cam->distance = realDistance + math::Clamp01(elapsed / 2) * (desireDistance - realDistance);
    }
    if (cam) cam->distance = desireDistance;
}

// Applies the stored control layout at the release; a type other than 0, 1 or 2 changes nothing.
void GameManager::ActivateController() {
    AllControl* control = AllControl::I();
    if (!control) return;
    switch (control->controllerType) {
        case 0:
            control->SetClassic();
            break;
        case 1:
            control->SetAlternative();
            break;
        case 2:
            control->SetGyro();
            break;
        default:
            break;
    }
}

void GameManager::Update() {
    if (!isRace || !playerDrive) return;
    // The label is rewritten at most once per updateInterval: after a write at 12.3 s the next
    // comes at 12.4 s or later. The rev gauge below moves on every frame.
    if (engine::Time::time() >= nextUpdateTime) {
        // Whole km/h, halves away from zero; rolling back a little reads 0, not "-0".
        hud::SetText(hizText, std::to_string(std::llround(playerDrive->speedKmH)));
        nextUpdateTime = static_cast<float>(engine::Time::time()) + updateInterval;
    }
    hud::SetValue(revSlider, playerDrive->Revs);
}

void GameManager::LateUpdate() {
    // The minimap looks straight down from above the truck. Its turn is set again only when
    // something has changed it: setting the same turn every frame would only mark it as moved.
    static const engine::Quat kDown = math::Euler(90, 0, 0);
    // The comparison is exact, so it uses the normalized turn, the form the transform is expected
    // to hold. Rounding in the raw value could make the two differ forever and set the turn on
    // every frame.
    static const engine::Quat kStored = glm::normalize(kDown);
    if (miniCam && miniCam->transform().localRotation() != kStored)
        miniCam->transform().SetLocalRotation(kDown);
}

}  // namespace game

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/routine/Routine.h"
#include "race/RaceRules.h"

// Scene pieces the orchestrator refers to; their components come from the engine's roads, UI and
// audio layers.
namespace engine {
class LevelGenerator;
class SplinePath;
class AudioSource;
class Rigidbody;
}  // namespace engine
namespace engine::ui {
class Slider;
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

class DriveNew;

// The race scene's orchestrator record: the flags every race component reads and the scene
// references they share. What the race does with them lives with the race flow.
class GameManager : public engine::Component, public engine::SingleInstance<GameManager> {
  public:
    engine::Ref<engine::LevelGenerator> roadGenerator;  // empty in circuit scenes
    engine::Ref<engine::SplinePath> circuitPath;        // empty in generator scenes
    engine::Ref<DriveNew> playerDrive;
    engine::Ref<engine::GameObject> miniCam;
    engine::Ref<engine::ui::Slider> nosRightSlider;
    engine::Ref<engine::ui::Slider> nosLeftSlider;
    engine::Ref<engine::ui::Animator> sliderRightBgAnim;
    engine::Ref<engine::ui::Animator> sliderLeftBgAnim;
    engine::Ref<engine::ui::Text> hizText;
    engine::Ref<engine::ui::Text> gearText;
    engine::Ref<engine::ui::Text> objectiveText;
    engine::Ref<engine::ui::Slider> revSlider;
    engine::Ref<engine::GameObject> playerCar;
    bool isRace = false;
    bool isFinish = false;
    bool isTimeFailed = false;
    std::vector<std::string> nameArrayList;
    float trackLength = 0;
    bool isLG = false;
    bool isPistCareer = false;
    bool isEndless = false;
    bool isCareer = false;
    engine::Ref<engine::GameObject> electric;
    engine::Ref<engine::GameObject> trafficDestroyer;
    bool canShowNowScene = false;
    float updateInterval = 0.1f;
    float nextUpdateTime = 0;
    engine::Ref<engine::AudioSource> introAudio;
    float desireDistance = 3.75f;

    // Working state of the start routines.
    engine::Ref<engine::GameObject> racer1, racer2, racer3;
    int cycle = 0;
    int firstOtherRacerId = 0;
    // Game time of the release, so finishes can be told in race seconds.
    double raceStartTime = 0;

    using LoadedCallback = std::function<void(engine::GameObject*)>;
    using Bodies = std::vector<engine::Ref<engine::Rigidbody>>;

    // Starts the start routine of the stored game type.
    void SetGameType();
    static std::string GetKamyonName(int id);  // "Monster{id}"
    // Creates one truck through the asset service and gives it its driver, name and record.
    engine::Routine LoadKamyonAsync(std::string assetKey, bool isPlayer, engine::Vec4 minimapColor,
                                    engine::Vec3 position, int nameId, LoadedCallback onLoaded);
    engine::Routine CareerStartRoutine(int careerLevelMode);
    engine::Routine LeagueStart();
    engine::Routine EndlessStartRoutine();
    // The start sequence: title, objective, music, freeze, fireworks, lamps, countdown, release.
    engine::Routine RaceStarting(float animTime, bool isCareer, bool isLeague, Bodies carRbs);
    engine::Routine IntroPlay();
    engine::Routine CameraFirstSlow();
    void ActivateController();
    // Objective line in the device language.
    std::string GetObjectiveText(const std::string& objectiveId) const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    // The pattern every start routine follows, for its start plan.
    engine::Routine RunStartPlan(rules::StartPlan plan);
};

}  // namespace game

#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

// Scene pieces the orchestrator refers to; their components come from the engine's roads, UI and
// audio layers.
namespace engine {
class LevelGenerator;
class SplinePath;
class Slider;
class Animator;
class Text;
class AudioSource;
}  // namespace engine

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
    engine::Ref<engine::Slider> nosRightSlider;
    engine::Ref<engine::Slider> nosLeftSlider;
    engine::Ref<engine::Animator> sliderRightBgAnim;
    engine::Ref<engine::Animator> sliderLeftBgAnim;
    engine::Ref<engine::Text> hizText;
    engine::Ref<engine::Text> gearText;
    engine::Ref<engine::Text> objectiveText;
    engine::Ref<engine::Slider> revSlider;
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

  protected:
    void Awake() override;
};

}  // namespace game

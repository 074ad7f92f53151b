#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/roads/RoadSample.h"
#include "platform/routine/Routine.h"

namespace engine {
class AudioSource;
class Segment;
}  // namespace engine
namespace engine::ui {
class Text;
class Slider;
}  // namespace engine::ui

namespace game {

class CarInfo;
class PlayerController;

// The race HUD and referee: ranks the trucks, shows position and lap, runs the career clock and
// the rubber band that holds the leaders back, grows and trims the generated road, runs the
// endless fuel and score, and starts the finish sequence.
class GameUI : public engine::Component, public engine::SingleInstance<GameUI> {
  public:
    engine::Ref<engine::AudioSource> carAlarm;
    engine::Ref<engine::ui::Text> lapText;
    engine::Ref<engine::ui::Text> posText;
    engine::Ref<engine::ui::Text> wordsText;
    engine::Ref<engine::ui::Text> careerTimeText;
    engine::Ref<engine::ui::Text> scoreText;
    float score = 0;
    float distTrack = 2500;
    float targetTime = 0;
    float maxBenzinTime = 0;
    bool isCareerDistNtime = false;
    bool isEndlessScore = false;
    bool isOutOfGas = false;
    bool isAlone = false;
    engine::Ref<engine::ui::Slider> revSlider;
    engine::Ref<engine::ui::Slider> careerDistSlider;
    engine::Ref<engine::ui::Slider> gasCanSlider;
    engine::Ref<engine::GameObject> gameUIelements;
    int yourPos = 0;
    std::vector<engine::Ref<CarInfo>> carsInfo;
    float elapsedTime = 0;
    float slowDownCheckTime = 8;
    engine::Ref<CarInfo> playerCarInfo;
    float slowDownMaxSpeed = 100;
    float minBreakAngle = 0;
    engine::Ref<PlayerController> pc;
    bool isCarAlarmed = false;
    int fixedFrameCounter = 0;
    float scoreUpdateTimer = 0;
    float scoreCoe = 1;
    engine::RoadSample sampleForPositions;
    int farthestSegIndex = 0;
    int lowestSegIndex = 0;
    int openedSegCount = 0;

    void CheckLap();
    void CareerFinish();
    void RaceFinish();
    // Shows or hides the race HUD together with the minimap.
    void ShowHud(bool show);
    engine::Routine RaceFinishRun();
    engine::Routine WordPower(std::string text);
    void UpdateCarPositions();
    void UpdatePlayerPosition();
    void SortCarsForLG();
    void SortCarsForSC();
    void FrontSlowDown();

    // Generated road upkeep and the endless fuel.
    void ManageSegments();
    void ManageSegmentsForSinglePlayer();
    engine::Routine DestroySegmentRoutine(engine::Ref<engine::Segment> segment);
    void EndlessBenzinSet();
    void EndlessStep(float dt);

    // The per-frame and per-step work (what the engine's hooks run), for a given frame time.
    void FrameStep(float dt);
    void PhysicsStep();

    // Set-up by game type and level, as done when the scene starts.
    void SetUpForRace();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    void CareerClockStep(float dt);
    bool Running() const;
};

}  // namespace game

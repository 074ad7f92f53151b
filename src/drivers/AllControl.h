#pragma once
#include "data/ControlComforts.h"
#include "data/InputBindings.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

namespace engine {}  // namespace engine
namespace engine::ui {
class Slider;
class Animator;
}  // namespace engine::ui

namespace game {

// The race scene's input: on-screen buttons, keys or the tilt of the device turned into a smoothed
// steering value and a throttle value, and the choice between the three button layouts.
class AllControl : public engine::Component, public engine::SingleInstance<AllControl> {
  public:
    float horizontal = 0;  // -1 full left .. 1 full right (up to about 2 when tilting)
    float vertical = 0;    // -1 full brake .. 1 full throttle
    engine::Ref<engine::GameObject> contClassic, contAlternative, contGyro;
    engine::Ref<engine::ui::Slider> classicSliderRight;
    engine::Ref<engine::ui::Slider> alternativeSliderLeft, alternativeSliderRight;
    engine::Ref<engine::ui::Slider> gyroSliderLeft, gyroSliderRight;
    bool isLeft = false, isRight = false, isGas = false, isBrake = false;
    float _g = 0;      // throttle ramp 0..1
    float _b = 0;      // brake ramp -1..0
    float _l = 0;      // left steering ramp -1..0
    float _r = 0;      // right steering ramp 0..1
    float cons1 = 5;   // ramp-up per second
    float cons2 = 10;  // release per second
    int controllerType = 1;
    // The player's tilt calibration, read at creation (as shipped: twice the sideways g).
    TiltCalibration tilt;
    // The player's keys and gamepad buttons, read at creation.
    BindingSet bindings;

    // Layouts: store the choice, show its buttons and hand its nitro gauges to the orchestrator.
    void SetClassic();
    void SetAlternative();
    void SetGyro();

    // Button handlers.
    void NosDown();
    void NosUp();
    void LeftDown() { isLeft = true; }
    void LeftUp() { isLeft = false; }
    void RightDown() { isRight = true; }
    void RightUp() { isRight = false; }
    void GasDown() { isGas = true; }
    void GasUp() { isGas = false; }
    void BrakeDown();
    void BrakeUp();

    // One frame of the ramps over `t` seconds; `tiltX` is the sideways acceleration in g.
    void StepInput(float t, float tiltX);

  protected:
    void Awake() override;
    void Update() override;

  private:
    void ShowLayout(engine::GameObject* shown);
    // Desktop play: the bound keys (A/D/S/Space unless rebound), W and the arrows.
    void ReadKeys();
    // Sideways acceleration of the device in g (emulated from keys where there is no sensor).
    float TiltX() const;
    static engine::Ref<engine::ui::Animator> GaugeAnimator(const engine::Ref<engine::ui::Slider>& gauge);
    void SetBrakeLight(bool on);

    // Gamepad state of the last frame, so its changes act like button presses and releases.
    bool padLeft_ = false, padRight_ = false, padBrake_ = false, padNos_ = false;
};

}  // namespace game

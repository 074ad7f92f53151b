#pragma once
#include <string>

#include "drivers/SkilledDriverRules.h"
#include "platform/core/Component.h"
#include "platform/roads/RoadSample.h"

namespace game {

// A stand-in for a player who can drive, for automated runs and the balance simulator. Like the
// centre-line driver it only presses the player's buttons: it holds left or right to keep the
// look-ahead point on its racing line (the inside of the coming bend, or a pickup near it),
// brakes before sharp bends taken too fast and fires the nitro on straights. At skill 0 it drives
// exactly like the centre-line driver.
class SkilledDriver : public engine::Component {
  public:
    float skill = 1;

    // Puts the driver on the player's truck with this skill (0..1), or takes it off. An error text
    // when no race with a player's truck is running, else "".
    static std::string Engage(bool on, float skill = 1);

  protected:
    void Update() override;
    void OnDisable() override;

  private:
    skilled::Situation Read() const;
    // Pickups ahead of `here` (the truck's place on the road).
    void ReadPickups(const engine::RoadSample& here, skilled::Situation& s) const;
    void Press(const skilled::Buttons& steer, bool brake, bool nitro);

    bool braking_ = false, nitro_ = false;
};

}  // namespace game

#pragma once
#include <string>

#include "platform/core/Component.h"

namespace game {

// A stand-in for the player, for automated runs: on the player's truck it holds the left or right
// button whenever the look-ahead point strays from the road's centre line, and lets go near it.
class CentreLineDriver : public engine::Component {
  public:
    float deadBand = 1.5f;  // metres either side of the centre line left alone

    // Puts the driver on the player's truck (or takes it off). An error text when no race with a
    // player's truck is running, else "".
    static std::string Engage(bool on);

  protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace game

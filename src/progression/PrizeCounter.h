#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// Makes an amount label count up to each new amount written into it ("1900", "+400"), with the
// coin sound when it starts. Labels that do not hold a number are left as they are.
class PrizeCounter : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> label;
    float duration = 0.8f;   // seconds of real time for one count
    bool coinSound = false;  // play the coin sound when a count starts

  protected:
    void Update() override;

  private:
    std::string prefix_;  // "+" or nothing
    long long from_ = 0, to_ = 0, showing_ = 0;
    float elapsed_ = 0;
    bool counting_ = false;
    std::string written_;  // what this counter last put into the label
};

}  // namespace game

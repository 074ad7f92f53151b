#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/Device.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The brake button's label in the device language.
class BrakeText : public engine::Component {
  public:
    engine::Ref<engine::Text> brakeText;

    static std::string LabelFor(engine::Language language);

  protected:
    void Start() override;
};

}  // namespace game

#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/Device.h"

namespace engine {}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

// The brake button's label in the device language.
class BrakeText : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> brakeText;

    static std::string LabelFor(engine::Language language);

  protected:
    void Start() override;
};

}  // namespace game

#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// Keeps a label showing the money balance, whoever changed it.
class MenuMoneyText : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> moneyText;

  protected:
    void Update() override;
};

}  // namespace game

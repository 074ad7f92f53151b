#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

// A self-contained rating prompt any scene may hold: yes opens the store page, both answers
// remove the prompt. It records nothing.
class RateGame : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> rateAskText, rateUsText, yesBtnText, notNowText;

    // Only a few languages replace the layout's own wording.
    void DilAta();
    void YesRate();
    void NotNow();

  protected:
    void Start() override;
};

}  // namespace game

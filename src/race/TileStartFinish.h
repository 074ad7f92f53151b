#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"

namespace engine {}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace game {

// The start/finish gantry: title banner, countdown items, start-line decorations, fireworks and
// the two sets of start lamps.
class TileStartFinish : public engine::Component, public engine::SingleInstance<TileStartFinish> {
  public:
    std::vector<engine::Ref<engine::GameObject>> lambs;   // 0-2 first set, 3-5 second set
    std::vector<engine::Ref<engine::GameObject>> fiseks;  // five fireworks
    std::vector<engine::Ref<engine::GameObject>> flames;  // two flames
    // A road with its own finish line further on sets its fireworks and flames here: the
    // fireworks of a running race go off there, and its flames burn on through the finish.
    std::vector<engine::Ref<engine::GameObject>> finishFiseks;
    std::vector<engine::Ref<engine::GameObject>> finishFlames;
    engine::Ref<engine::ui::Text> raceText;
    std::vector<engine::Ref<engine::GameObject>> countDownItems;
    engine::Ref<engine::GameObject> endOffStartLine;
    engine::Ref<engine::GameObject> levOffStartLines;

    engine::Routine Fiseks();
    engine::Routine LitLambs();

  protected:
    void Awake() override;

  private:
    void ShowLamp(std::size_t index, bool show);
    void ShowSets(bool first);
    void ShowFlames(bool show);
};

}  // namespace game

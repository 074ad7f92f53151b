#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "data/GhostTrack.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

// The ghost of the player's best run on a level (a career time trial, the endless offroad run):
// records the player's truck every physics step of the race and, when the run beats the stored
// best, keeps it in the level's file. When the level is raced again on the same road, the best
// run drives alongside as a see-through truck that touches nothing and is in no standings.
class BestRunGhost : public engine::Component {
  public:
    enum class Kind { TimeTrial, Offroad };
    Kind kind = Kind::TimeTrial;
    // Builds the truck that shows the ghost (a display model: no drive, no race record).
    std::function<engine::GameObject*(int truck)> makeModel;

    // "career-5" or "offroad" once the race has started; "" while no ghost applies.
    const std::string& level() const { return level_; }
    const GhostTrack& recording() const { return recording_; }
    engine::GameObject* ghost() const { return ghost_.get(); }

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    void Finish();
    void ShowGhost();
    bool IsBetter(float result) const;

    std::string level_, path_;
    std::optional<GhostTrack> best_;
    GhostTrack recording_;
    std::size_t step_ = 0;
    bool finished_ = false;
    engine::Ref<engine::GameObject> ghost_;
};

// The settings switch ("ghosts", on unless the player turned it off).
bool GhostsOn();
void SetGhostsOn(bool on);

}  // namespace game

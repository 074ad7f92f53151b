#pragma once
// What every result screen's buttons do the same way: the click and coin sounds, the press pulse,
// and asking the ad service for the double prize.
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game::result_actions {

void Click(const engine::Ref<engine::ui::Animator>& btnAnim);  // click sound and "tikla"
void CoinSound();
// Asks the ad service to show a rewarded ad that doubles the prize; with no ad service, shows
// the no-advertisement notice.
void RequestDoublePrize();

// Pays `total` into the money the first time the screen is left; false (nothing paid) when
// `leaving` was already set, so a second tap on Forward or Restart pays nothing more.
bool PayOnce(bool& leaving, int total);
// The watched reward: doubles `total` once (not after the prize was paid), writes it into
// `totalText`, hides the double-prize button and plays the coin sound.
void DoubleOnce(bool& doubled, bool leaving, int& total, const engine::Ref<engine::ui::Text>& totalText,
                engine::GameObject* videoButton);

// The last result screen shown in this run, for the program's report.
struct ShownResult {
    std::string screen;       // "UI_FinishCareer", "UI_FinishEndless"; empty before any
    bool passed = false;      // career: the level was passed; endless: a new best
    int level = 0;            // career level raced
    int score = 0, best = 0;  // endless: the run's score and the best before it
    std::vector<int> prizes;  // the rows, in screen order
    int total = 0;            // what leaving pays (doubled once watched)
    bool doubled = false;
    bool paid = false;
};
ShownResult& LastShownResult();

}  // namespace game::result_actions

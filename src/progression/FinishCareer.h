#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

// The career result screen: passed or failed, the position, three prizes and their total, the
// double-prize offer, and the ways on (Forward to the menu, Restart after a failure). The prize
// is paid and the level raised when the player leaves.
class FinishCareer : public engine::Component, public engine::SingleInstance<FinishCareer> {
  public:
    using Label = engine::Ref<engine::ui::Text>;
    using AnimatorRef = engine::Ref<engine::ui::Animator>;

    Label levelText, restartText, suggestText;
    Label prize1FinishHeaderText, prize2FirstHeaderText, prize3TimeHeaderText, totalPrizeHeaderText;
    Label prize1FinishText, prize2FirstText, prize3TimeText, totalPrizeText;
    int prize1Finish = 0, prize2First = 0, prize3Time = 0, totalPrize = 0;
    engine::Ref<engine::GameObject> passCon, failCon;
    engine::Ref<engine::GameObject> posContainer;
    engine::Ref<engine::GameObject> prize3FirstContainer;
    engine::Ref<engine::GameObject> videoAdBtn;
    engine::Ref<engine::GameObject> rewardGivenTextTR;
    Label passText, failText;
    bool isPassed = false;

    void Forward(AnimatorRef btnAnim);
    void Restart(AnimatorRef btnAnim);
    void X2VideoAd(AnimatorRef btnAnim);
    engine::Routine ForwardRun(AnimatorRef btnAnim);
    engine::Routine RestartRun(AnimatorRef btnAnim);
    engine::Routine X2VideoAdRun(AnimatorRef btnAnim);
    // The rewarded advertisement was watched: the total doubles (once).
    void GiveRewardX2Coin();

    // The screen is on its way out: the prize has been paid.
    bool IsLeaving() const { return leaving_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetTexts(int remainingSeconds);
    void SetPrizes(int level, bool timeFailed, bool alone, int position, int remainingSeconds, bool circuit);
    // Pays the total once; false when the screen is already being left.
    bool PayOnLeaving();
    bool leaving_ = false;
    bool doubled_ = false;
};

}  // namespace game

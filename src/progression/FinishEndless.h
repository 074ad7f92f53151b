#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/routine/Routine.h"

namespace engine::ui {
class Animator;
class Text;
}  // namespace engine::ui

namespace game {

// The endless result screen: the run's score against the stored best (a better score is stored
// at once), the distance prize and the new-best prize, the double-prize offer, and the ways on
// (Forward to the menu, Restart another run of the same mode). The prize is paid on leaving.
class FinishEndless : public engine::Component, public engine::SingleInstance<FinishEndless> {
  public:
    using Label = engine::Ref<engine::ui::Text>;
    using AnimatorRef = engine::Ref<engine::ui::Animator>;

    Label scoreText, highScoreText;
    Label restartText, suggestText;
    Label scoreHeaderText, highScoreHeaderText, prize1DistanceHeaderText, prize2BestHeaderText,
        totalPrizeHeaderText;
    Label prize1DistanceText, prize2BestText, totalPrizeText;
    int prize1Distance = 0, prize2Best = 0, totalPrize = 0;
    engine::Ref<engine::GameObject> newBestCon, noBestCon;
    engine::Ref<engine::GameObject> videoAdBtn;
    bool isOffroad = true;

    void Forward(AnimatorRef btnAnim);
    void Restart(AnimatorRef btnAnim);
    void X2VideoAd(AnimatorRef btnAnim);
    engine::Routine ForwardRun(AnimatorRef btnAnim);
    engine::Routine RestartRun(AnimatorRef btnAnim);
    engine::Routine X2VideoAdRun(AnimatorRef btnAnim);
    void GiveRewardX2Coin();

    bool IsLeaving() const { return leaving_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SetPrizesAndBest(float score, float distance);
    void SetTexts();
    bool PayOnLeaving();
    bool leaving_ = false;
    bool doubled_ = false;
};

}  // namespace game

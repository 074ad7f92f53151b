/*
 * Builds the endless-mode result screen and connects it to the game::FinishEndless component on
 * the same canvas object. The left side holds two boxed figures, score and best score, and the
 * right side the prize rows with their total. Above them lie two alternative banners for a new
 * best or none. The component receives pointers to the widgets it has to fill or switch, while the
 * three buttons call back into it.
 */
#include "content/UiPalette.h"
#include "content/ui/RaceScreens.h"
#include "content/ui/ResultScreenParts.h"
#include "content/ui/ScreenKit.h"
#include "data/Localized.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FinishEndless.h"

namespace content {

using namespace ui_palette;  // the screens' colours
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

// English comes first, then French, German, Indonesian, Portuguese, Russian, Spanish and Turkish.
// The entries carry no language tag, so their order alone tells them apart and must stay the same
// in each such table.
const game::Localized kNewBest{"NEW BEST!",
                               {"NOUVEAU RECORD !", "NEUER REKORD!", "REKOR BARU!", "NOVO RECORDE!",
                                "НОВЫЙ РЕКОРД!", "¡NUEVO RÉCORD!", "YENİ REKOR!"}};

// A big number under its caption (the score, the best).
Text* Figure(RectTransform* parent, const std::string& name, float y, Text*& caption) {
    // One name yields three objects: "Score" gives ScoreBox, ScoreHeader and the number Score
    // itself. The number is returned and its caption comes back through the reference. With a
    // height of 180, boxes at -118 and -310 leave a gap of 12.
    RectTransform* box = kit::Panel(name + "Box", parent, Vec2(0, 1), Vec2(50, y), Vec2(300, 180));
    caption = kit::Label(box, name + "Header", "", 30, Vec2(0.5f, 1), Vec2(0, -12), Vec2(280, 40));
    caption->color = kGold;
    return kit::BigNumber(box, name, "0", Vec2(0.5f, 0), Vec2(0, 14), Vec2(280, 110));
}

}  // namespace

engine::GameObject* BuildEndlessResultScreen() {
    engine::ui::Canvas* canvas = kit::ScreenCanvas("FinishEndless");
    RectTransform* root = &canvas->rectTransform();
    auto* screen = canvas->gameObject().AddComponent<game::FinishEndless>();
    engine::Ref<game::FinishEndless> self = screen;

    RectTransform* panel = result_parts::ResultPanel(root);
    Text* header = nullptr;
    screen->scoreText = Figure(panel, "Score", -118, header);
    screen->scoreHeaderText = header;
    screen->highScoreText = Figure(panel, "HighScore", -310, header);
    screen->highScoreHeaderText = header;

    // New best: a green banner with stars; otherwise a quiet line.
    RectTransform* best = kit::Box("NewBest", panel, Vec2(0.5f, 1), Vec2(0, -22), Vec2(620, 80));
    kit::Rounded(best, kGreen)->raycastTarget = false;
    kit::Icon(best, "StarLeft", "star", Vec2(0, 0.5f), Vec2(16, 0), Vec2(56, 56), kGold);
    kit::Icon(best, "StarRight", "star", Vec2(1, 0.5f), Vec2(-16, 0), Vec2(56, 56), kGold);
    // The wording is picked once, while the screen is built, and the component gets the banner but
    // not this label. The caption's 460 of the banner's 620 leaves 80 on each side for a star 56
    // wide.
    kit::Label(best, "Caption", kNewBest.Now(), 50, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(460, 72));
    screen->newBestCon = &best->gameObject();
    // Same anchor, offset and size as the new-best banner, so the two cover each other if both are
    // active. Neither is hidden here; that is left to the holder of newBestCon and noBestCon.
    RectTransform* noBest = kit::Box("NoBest", panel, Vec2(0.5f, 1), Vec2(0, -22), Vec2(620, 80));
    kit::Rounded(noBest, Vec4(1, 1, 1, 0.1f))->raycastTarget = false;
    kit::Icon(noBest, "Flag", "flag", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(60, 60));
    screen->noBestCon = &noBest->gameObject();

    // The header variable is shared by the rows and refilled by each call, hence the copy into a
    // field straight after it.
    screen->prize1DistanceText = result_parts::PrizeRow(panel, "DistancePrize", -140, header);
    screen->prize1DistanceHeaderText = header;
    screen->prize2BestText = result_parts::PrizeRow(panel, "BestPrize", -208, header);
    screen->prize2BestHeaderText = header;
    screen->totalPrizeText = result_parts::TotalRow(panel, -290, header);
    screen->totalPrizeHeaderText = header;
    screen->suggestText = kit::Label(panel, "Suggestion", "", 24, Vec2(1, 1), Vec2(-40, -400), Vec2(620, 34));
    screen->suggestText->color = Vec4(1, 1, 1, 0.8f);

    using game::FinishEndless;
    const result_parts::BottomRow buttons =
        result_parts::Buttons(panel, result_parts::Press(self, &FinishEndless::X2VideoAd),
                              result_parts::Press(self, &FinishEndless::Restart),
                              result_parts::Press(self, &FinishEndless::Forward));
    screen->videoAdBtn = buttons.doublePrize;
    screen->restartText = buttons.restartCaption;
    return &canvas->gameObject();
}

}  // namespace content

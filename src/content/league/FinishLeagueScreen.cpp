// The result of a league race: the league and race at the top, the cup and the player's place on
// the left, the finishing order in the middle, the points table on the right (counting the race's
// points in), the prize rows with the total in gold, and the double-prize and Forward buttons.
#include "content/UiPalette.h"
#include "content/league/LeaguePictures.h"
#include "content/league/LeagueScreenParts.h"
#include "content/league/LeagueScreens.h"
#include "content/ui/ResultScreenParts.h"
#include "content/ui/ScreenKit.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/FinishLeague.h"

namespace content {

using namespace ui_palette;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Animator;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;
using game::FinishLeague;

namespace {

// Both labels are stored in the component's fields as well as placed under the root, so the
// finished screen can rewrite the sample league C texts without searching for them.
void BuildHeader(FinishLeague& screen, RectTransform* root) {
    screen.leagueHeaderText = kit::Title(root, "LeagueHeader", "LEAGUE C", Vec2(0.5f, 1), Vec2(0, -24));
    screen.raceHeaderText =
        kit::Label(root, "RaceHeader", "RACE C-1 RESULTS", 34, Vec2(0.5f, 1), Vec2(0, -108), Vec2(800, 48));
}

// The position number and the race chip get starting texts, while the cup picture gets no texture
// here; the component receives the image and three candidate textures separately.
void BuildPlace(FinishLeague& screen, RectTransform* root) {
    RectTransform* panel = kit::Panel("PlacePanel", root, Vec2(0, 1), Vec2(40, -175), Vec2(300, 340));
    screen.cupImg = PictureBox(panel, "Cup", Vec2(0.5f, 1), Vec2(0, -14), Vec2(150, 150));
    // The list follows the order of LeagueMetal: silver at 0, bronze at 1, gold at 2, which stand
    // for leagues C, B and A. Keep that order when editing, since the position in the list is the
    // sole sign of which cup is which.
    screen.cupSPs = {CupPicture(LeagueMetal::Silver), CupPicture(LeagueMetal::Bronze),
                     CupPicture(LeagueMetal::Gold)};
    screen.finishPosText =
        kit::BigNumber(panel, "Position", "1.", Vec2(0.5f, 1), Vec2(0, -160), Vec2(240, 100));
    RectTransform* chip = kit::Box("RaceChip", panel, Vec2(0.5f, 0), Vec2(0, 16), Vec2(130, 58));
    kit::Rounded(chip, kOrange)->raycastTarget = false;
    screen.raceTabelaText = kit::Label(chip, "RaceLine", "C-1", 38, Vec2(0.5f), Vec2(0, 2), Vec2(120, 54));
}

// The row numbers are fixed labels that the component does not receive; it gets the name labels.
// Slot 0 of results is the top row, so the array has to be filled in finishing order to agree with
// the printed numbers.
void BuildResults(FinishLeague& screen, RectTransform* root) {
    RectTransform* panel = kit::Panel("Results", root, Vec2(0.5f, 1), Vec2(-45, -175), Vec2(440, 340));
    kit::Icon(panel, "Flag", "check", Vec2(0.5f, 1), Vec2(0, -12), Vec2(56, 56), kGreen);
    for (int i = 0; i < 4; ++i) {
        // Rows are 60 high and step down by 64, which leaves a gap of 4: their offsets are -78,
        // -142, -206 and -270. The first offset leaves room for the flag icon above.
        RectTransform* row = kit::Box("Place" + std::to_string(i + 1), panel, Vec2(0.5f, 1),
                                      Vec2(0, -78 - 64 * static_cast<float>(i)), Vec2(400, 60));
        kit::Label(row, "Number", std::to_string(i + 1) + ".", 30, Vec2(0, 0.5f), Vec2(10, 0), Vec2(50, 50));
        screen.results[static_cast<std::size_t>(i)] =
            kit::Label(row, "Name", "", 30, Vec2(0, 0.5f), Vec2(76, 0), Vec2(310, 50), TextAlign::Left);
    }
}

// Uses the shared board, so the rows and label fields match those of the league menu. It hangs at
// -175 here, level with the other two panels.
void BuildTable(FinishLeague& screen, RectTransform* root) {
    WireStandings(screen, BuildStandingsBoard(root, Vec2(1, 1), Vec2(-40, -175)));
}

void BuildPrizes(FinishLeague& screen, RectTransform* root) {
    RectTransform* panel = kit::Panel("Prizes", root, Vec2(0, 0), Vec2(40, 14), Vec2(700, 150));
    // Makes one prize line and returns its caption and amount labels as a pair, caption first. The
    // caption is drawn at 80% of the amount's size, so a size of 30 gives a caption of 24, and the
    // total's 38 gives 30.4.
    auto row = [&](const std::string& name, float y, float size) {
        RectTransform* r = kit::Box(name, panel, Vec2(0.5f, 1), Vec2(0, y), Vec2(660, 44));
        Text* caption = kit::Label(r, "Caption", "", size * 0.8f, Vec2(0, 0.5f), Vec2(8, 0), Vec2(430, 42),
                                   TextAlign::Left);
        Text* amount = kit::Money(r, "Money", "0", Vec2(1, 0.5f), Vec2(-8, 0), size, Vec2(200, 44));
        return std::make_pair(caption, amount);
    };
    // The first two lines are 44 apart, exactly the row height, so they touch; the total starts 46
    // below the second, which sets it off by 2 units.
    auto finish = row("FinishPrize", -8, 30);
    auto first = row("FirstPrize", -52, 30);
    auto total = row("Total", -98, 38);
    screen.prize1InfoText = finish.first;
    screen.prize1Text = finish.second;
    screen.prize2InfoText = first.first;
    screen.prize2Text = first.second;
    screen.totalPrizeHeaderText = total.first;
    total.first->color = kGold;
    screen.totalPrizeText = total.second;
    // The amounts count up as they are written, the total with the coin sound.
    result_parts::CountUp(finish.second, false);
    result_parts::CountUp(first.second, false);
    result_parts::CountUp(total.second, true);
}

void BuildButtons(FinishLeague& screen, RectTransform* root) {
    // The handlers outlive this function, so they capture the reference by value and test it
    // before calling. A press with no screen behind the reference does nothing.
    engine::Ref<FinishLeague> self = &screen;
    engine::ui::Button* twice = kit::TextButton(root, "DoublePrize", "x2", kit::Look::Positive, Vec2(1, 0),
                                                Vec2(-215, 40), Vec2(230, 100), [self](Animator* a) {
                                                    if (self) self->X2VideoAd(a);
                                                });
    // The icon is made a child of the button's own rectangle, so it is placed relative to the
    // button's left edge and not to the screen.
    RectTransform* face = twice->gameObject().GetComponent<RectTransform>();
    kit::Icon(face, "Video", "video", Vec2(0, 0.5f), Vec2(22, 0), Vec2(64, 64));
    // The icon takes the left 86 units of the button (22 of margin and 64 of picture), so the
    // caption moves 34 to the right to stay clear of it. The lookup can come back empty, hence the
    // test.
    if (Text* caption = kit::CaptionOf(twice))
        caption->GetComponent<RectTransform>()->anchoredPosition.x = 34;
    screen.videoAdBtn = &twice->gameObject();
    kit::IconButton(
        root, "Forward", "forward", kit::Look::Primary, Vec2(1, 0), Vec2(-40, 24),
        [self](Animator* a) {
            if (self) self->Forward(a);
        },
        160);
    // The three panels above start 175 from the top and are 340 high, so they end at 515; this
    // line starts at 522, just under them. It stays empty until a text is written to it.
    Text* suggestion = kit::Label(root, "Suggestion", "", 24, Vec2(0.5f, 1), Vec2(0, -522), Vec2(900, 34));
    suggestion->bold = false;
    screen.suggestText = suggestion;
}

}  // namespace

// The backdrop is created first so that it lies behind the rest. The component must be added
// before the Build calls, because each of them writes the widgets it makes into the component's
// fields.
engine::GameObject* BuildFinishLeagueScreen() {
    engine::ui::Canvas* canvas = kit::ScreenCanvas("UI_FinishLeague");
    RectTransform* root = &canvas->rectTransform();
    kit::Backdrop(root, 0.6f);
    auto* screen = canvas->gameObject().AddComponent<FinishLeague>();
    BuildHeader(*screen, root);
    BuildPlace(*screen, root);
    BuildResults(*screen, root);
    BuildTable(*screen, root);
    BuildPrizes(*screen, root);
    BuildButtons(*screen, root);
    return &canvas->gameObject();
}

// Hands over the two factory functions without calling them, so no screen is built here. This has
// to run before either key is loaded.
void RegisterLeagueScreens() {
    engine::Assets::Register("UI_LeagueMenu", BuildLeagueMenuScreen);
    engine::Assets::Register("UI_FinishLeague", BuildFinishLeagueScreen);
}

}  // namespace content

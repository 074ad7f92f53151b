// The league screen: the league badge on the left, the race and its track in the middle, the
// points table on the right, the four trucks along the bottom with the Start and upgrade
// buttons, and the welcome and league-result panels over it all.
#include "content/UiPalette.h"
#include "content/league/LeaguePictures.h"
#include "content/league/LeagueScreenParts.h"
#include "content/league/LeagueScreens.h"
#include "content/trucks/TruckPictures.h"
#include "content/ui/ScreenKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/LeagueMenu.h"

namespace content {

using namespace ui_palette;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Animator;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using game::LeagueMenu;

namespace {

// Stacks three badge images in the same place and shows one at a time, so changing league means
// switching markers on and off and not swapping a texture.
void BuildBadge(LeagueMenu& menu, RectTransform* root) {
    RectTransform* badge = kit::Box("Badge", root, Vec2(0, 1), Vec2(45, -140), Vec2(250, 250));
    // This array and the fields array below are read with the same index: entry 0 pairs the silver
    // picture with gumusMarker, entry 1 bronze with bronzMarker, entry 2 gold with goldMarker.
    // Reorder both together or a marker ends up in the wrong field.
    const std::pair<const char*, LeagueMetal> markers[] = {{"SilverMarker", LeagueMetal::Silver},
                                                           {"BronzeMarker", LeagueMetal::Bronze},
                                                           {"GoldMarker", LeagueMetal::Gold}};
    engine::Ref<engine::GameObject>* fields[] = {&menu.gumusMarker, &menu.bronzMarker, &menu.goldMarker};
    for (std::size_t i = 0; i < 3; ++i) {
        Image* marker = PictureBox(badge, markers[i].first, Vec2(0.5f), Vec2(0), Vec2(250, 250));
        marker->texture = BadgePicture(markers[i].second);
        *fields[i] = &marker->gameObject();
        // Silver alone starts visible, which agrees with the letter C and the "LEAGUE C" header
        // set below.
        marker->gameObject().SetActive(i == 0);
    }
    // Created after the markers so that it lies over whichever of them is showing. It is a single
    // label shared by the three badges.
    Text* letter = kit::Label(badge, "BadgeLetter", "C", 160, Vec2(0.5f), Vec2(0, 4), Vec2(180, 180));
    letter->outlineWidth = 6;
    letter->shadowOffset = Vec2(0, -6);
    menu.badgeLetterText = letter;
    menu.leagueHeaderText =
        kit::Label(root, "LeagueHeader", "LEAGUE C", 46, Vec2(0, 1), Vec2(20, -400), Vec2(300, 60));
}

void BuildRace(LeagueMenu& menu, RectTransform* root) {
    menu.raceRedText =
        kit::Title(root, "RaceTitle", "RACE C-1", Vec2(0.5f, 1), Vec2(-65, -30), Vec2(600, 80));
    // The component is given two title colours, a light red for raceTitleColour and gold for
    // finalTitleColour, so the palette stays in this builder.
    menu.raceTitleColour = Vec4(1.0f, 0.45f, 0.38f, 1);
    menu.finalTitleColour = kGold;
    RectTransform* panel = kit::Panel("RacePanel", root, Vec2(0.5f, 1), Vec2(-65, -130), Vec2(440, 350));
    Image* track = PictureBox(panel, "Track", Vec2(0.5f, 1), Vec2(0, -16), Vec2(400, 250));
    menu.trackImg = track;
    // Circuits count from 1 but the array from 0, so circuit 1 goes into slot 0 and circuit 4 into
    // slot 3. The textures are painted on first request and shared after that, so rebuilding the
    // screen does not paint them again.
    for (int n = 1; n <= 4; ++n) menu.trackSPs[static_cast<std::size_t>(n - 1)] = TrackPicture(n);
    // Circuit 1 is shown at first, in step with the sample race "C-1", so the box is not blank
    // before the component picks a track.
    track->texture = menu.trackSPs[0];
    // Added after the track picture, because the chip overlaps its top right corner and has to lie
    // above it.
    RectTransform* chip = kit::Box("RaceChip", panel, Vec2(1, 1), Vec2(-8, -8), Vec2(120, 60));
    kit::Rounded(chip, kOrange)->raycastTarget = false;
    menu.raceLineText = kit::Label(chip, "RaceLine", "C-1", 40, Vec2(0.5f), Vec2(0, 2), Vec2(110, 56));
    Text* objective = kit::Label(panel, "Objective", "", 24, Vec2(0.5f, 0), Vec2(0, 10), Vec2(420, 70));
    // The objective is a sentence of unknown length, so it wraps inside its 420 by 70 box and does
    // not run out of the panel.
    objective->wrap = true;
    objective->color = kGold;
    menu.objectiveText = objective;
}

void BuildTable(LeagueMenu& menu, RectTransform* root) {
    WireStandings(menu, BuildStandingsBoard(root, Vec2(1, 1), Vec2(-40, -130)));
}

// Lays out four equal cards from one helper: the player's in a green frame, then three opponents
// in the plain panel colour.
void BuildTrucks(LeagueMenu& menu, RectTransform* root) {
    RectTransform* row = kit::Box("Trucks", root, Vec2(0, 0), Vec2(40, 16), Vec2(800, 200));
    // The slot number is the truck's index, 0 to 9, so monsterSPs needs room for ten and must keep
    // this order.
    for (int i = 0; i < 10; ++i) menu.monsterSPs[static_cast<std::size_t>(i)] = TruckPicture(i);
    // Returns the picture and the name label of a new card. Neither has its content yet: the
    // picture has no texture and the label is empty, so the caller fills them in or passes them
    // on.
    auto card = [&](const std::string& name, float x, const Vec4& frame) {
        RectTransform* c = kit::Box(name, row, Vec2(0, 0.5f), Vec2(x, 0), Vec2(190, 190));
        kit::Rounded(c, frame)->raycastTarget = false;
        Image* picture = PictureBox(c, "Picture", Vec2(0.5f, 1), Vec2(0, -6), Vec2(180, 124));
        Text* label = kit::Label(c, "Name", "", 28, Vec2(0.5f, 0), Vec2(0, 12), Vec2(176, 40));
        return std::make_pair(picture, label);
    };
    auto you = card("You", 0, Vec4(0.18f, 0.8f, 0.443f, 0.55f));
    // Only the picture is handed to the component for the player's card. Its label is set to "YOU"
    // here and not kept, unlike the opponents' labels.
    menu.monster4youImg = you.first;
    you.second->text = "YOU";
    you.second->color = Vec4(0, 1, 0, 1);
    // The three arrays run in step: index 0 fills monster1img and lineName1Text from the card
    // "Opponent1", and so on.
    const char* names[] = {"Opponent1", "Opponent2", "Opponent3"};
    engine::Ref<Image>* pictures[] = {&menu.monster1img, &menu.monster2img, &menu.monster3img};
    engine::Ref<Text>* labels[] = {&menu.lineName1Text, &menu.lineName2Text, &menu.lineName3Text};
    for (int i = 0; i < 3; ++i) {
        // Cards are 190 wide and step by 202, leaving gaps of 12. The opponents stand at 202, 404
        // and 606, so the last one ends at 796 inside the 800 wide row.
        auto c = card(names[i], 202 + 202 * static_cast<float>(i), kPanel);
        *pictures[i] = c.first;
        *labels[i] = c.second;
    }
}

void BuildButtons(LeagueMenu& menu, RectTransform* root) {
    // Captured by value in each handler below and tested before use, so a press does nothing once
    // the reference is empty.
    engine::Ref<LeagueMenu> self = &menu;
    kit::IconButton(root, "Back", "back", kit::Look::Dark, Vec2(0, 1), Vec2(24, -24), [self](Animator* a) {
        if (self) self->Back(a);
    });
    kit::IconButton(root, "Home", "home", kit::Look::Dark, Vec2(0, 1), Vec2(148, -24), [self](Animator* a) {
        if (self) self->Home(a);
    });
    kit::IconButton(
        root, "Forward", "forward", kit::Look::Primary, Vec2(1, 0), Vec2(-40, 30),
        [self](Animator* a) {
            if (self) self->Forward(a);
        },
        160);
    // Forward is 160 wide and ends 40 from the right edge, so its left side is at -200. Placing
    // this button's right side at -215 keeps 15 units between them; change the two together.
    engine::ui::Button* upgrade =
        kit::TextButton(root, "Upgrade", "UPGRADE", kit::Look::Secondary, Vec2(1, 0), Vec2(-215, 60),
                        Vec2(210, 90), [self](Animator* a) {
                            if (self) self->UpgradeYourCar(a);
                        });
    // The caption is kept so the component can replace the text without knowing how the button is
    // put together.
    menu.upgradeText = kit::CaptionOf(upgrade);
}

// Covers the whole screen with its own backdrop and panel. Title, info and button caption start
// empty and are handed to the component, which therefore needs to fill them before the overlay is
// shown.
void BuildWelcome(LeagueMenu& menu, RectTransform* root) {
    RectTransform* screen = kit::Fill("Welcome", root);
    kit::Backdrop(screen, 0.7f);
    RectTransform* panel = kit::Panel("WelcomePanel", screen, Vec2(0.5f), Vec2(0, -30), Vec2(820, 480));
    // The badge is raised 70 above the panel's top edge, so 80 of its 150 units lie inside. The
    // title starts at -96 and clears it by 16.
    Image* badge = PictureBox(panel, "Badge", Vec2(0.5f, 1), Vec2(0, 70), Vec2(150, 150));
    // The picture and the letter are fixed to league C and not stored in the menu, as the panel's
    // one button leads to GoToC.
    badge->texture = BadgePicture(LeagueMetal::Silver);
    kit::Label(badge->GetComponent<RectTransform>(), "Letter", "C", 90, Vec2(0.5f), Vec2(0, 2),
               Vec2(110, 110));
    menu.welcomeText = kit::Title(panel, "Title", "", Vec2(0.5f, 1), Vec2(0, -96), Vec2(760, 70));
    Text* info = kit::Label(panel, "Info", "", 30, Vec2(0.5f, 1), Vec2(0, -180), Vec2(720, 150));
    info->wrap = true;
    info->bold = false;
    menu.welcomeInfoText = info;
    engine::Ref<LeagueMenu> self = &menu;
    engine::ui::Button* go = kit::TextButton(panel, "StartLeagueC", "", kit::Look::Primary, Vec2(0.5f, 0),
                                             Vec2(0, 30), Vec2(420, 100), [self](Animator* a) {
                                                 if (self) self->GoToC(a);
                                             });
    menu.goToCText = kit::CaptionOf(go);
    menu.welcomeSC = &screen->gameObject();
    // Built hidden. The component keeps the overlay's root object, so activating that one object
    // brings up the backdrop, panel and button together.
    screen->gameObject().SetActive(false);
}

// One overlay serves both outcomes: the component receives the panel image, the cup image with
// three textures, the two decoration groups and the two texts, and the outcome decides what goes
// into them.
void BuildLeagueResult(LeagueMenu& menu, RectTransform* root) {
    RectTransform* screen = kit::Fill("LeagueResult", root);
    kit::Backdrop(screen, 0.55f);
    // To the left, so the final table stays in sight on the right.
    RectTransform* panel = kit::Box("ResultPanel", screen, Vec2(0.5f), Vec2(-215, -20), Vec2(720, 520));
    // The panel's background image is kept too, so its colour can be changed later; it starts
    // dark.
    menu.winOrLosContainImg = kit::Rounded(panel, kDark);
    menu.winOrLosCupImg = PictureBox(panel, "Cup", Vec2(0.5f, 1), Vec2(0, -30), Vec2(200, 200));
    menu.gumusCupSp = CupPicture(LeagueMetal::Silver);
    menu.bronzCupSp = CupPicture(LeagueMetal::Bronze);
    menu.goldCupSp = CupPicture(LeagueMetal::Gold);
    // Champion: stars either side of the cup; lost: a cross over it.
    RectTransform* champion = kit::Box("Champion", panel, Vec2(0.5f, 1), Vec2(0, -30), Vec2(520, 200));
    kit::Icon(champion, "StarLeft", "star", Vec2(0, 0.5f), Vec2(30, 0), Vec2(110, 110), kGold);
    kit::Icon(champion, "StarRight", "star", Vec2(1, 0.5f), Vec2(-30, 0), Vec2(110, 110), kGold);
    // This group and the "Lost" group below occupy the same place, and neither is switched off
    // here. Which one shows is left to whoever holds okGo and noGo.
    menu.okGo = &champion->gameObject();
    RectTransform* lost = kit::Box("Lost", panel, Vec2(0.5f, 1), Vec2(0, -30), Vec2(520, 200));
    // The cup covers 160 to 360 across this 520 wide box. The cross is 100 wide and ends 110 from
    // the right, so it covers 310 to 410 and lies over the cup's right side.
    kit::Icon(lost, "Cross", "cross", Vec2(1, 0.5f), Vec2(-110, -40), Vec2(100, 100), kWhite);
    menu.noGo = &lost->gameObject();
    menu.champOrLooserText = kit::Title(panel, "ResultLine", "", Vec2(0.5f, 1), Vec2(0, -250), Vec2(680, 70));
    engine::Ref<LeagueMenu> self = &menu;
    // A single button for going on and for restarting. The handler is the same in both cases, so
    // GoToOrRestart has to tell them apart itself; the empty caption is passed on for the
    // component to word.
    engine::ui::Button* button = kit::TextButton(panel, "GoOrRestart", "", kit::Look::Primary, Vec2(0.5f, 0),
                                                 Vec2(0, 40), Vec2(460, 100), [self](Animator* a) {
                                                     if (self) self->GoToOrRestart(a);
                                                 });
    menu.goOrRestartBtnText = kit::CaptionOf(button);
    menu.winOrLoseSC = &screen->gameObject();
    // Hidden last, after its parts are wired, and shown again through winOrLoseSC.
    screen->gameObject().SetActive(false);
}

}  // namespace

engine::GameObject* BuildLeagueMenuScreen() {
    // Loaded into the menu's screen container, so it lays itself over the menu canvas.
    RectTransform* root = RectTransform::Create("UI_LeagueMenu");
    root->Stretch();
    kit::Backdrop(root, 0.35f);
    // The component comes before the Build calls because they store their widgets in it. The
    // welcome and result overlays are built last so that they lie above the ordinary screen.
    auto* menu = root->gameObject().AddComponent<LeagueMenu>();
    BuildBadge(*menu, root);
    BuildRace(*menu, root);
    BuildTable(*menu, root);
    BuildTrucks(*menu, root);
    BuildButtons(*menu, root);
    BuildWelcome(*menu, root);
    BuildLeagueResult(*menu, root);
    return &root->gameObject();
}

}  // namespace content

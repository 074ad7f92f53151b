// The start, game-modes, settings and rating screens: their transitions, texts and stored values.
#include <gtest/gtest.h>

#include "data/PrefKeys.h"
#include "menu/DisplayChoices.h"
#include "menu/GameModesMenu.h"
#include "menu/RateGame.h"
#include "menu/RateMenu.h"
#include "menu/SettingsMenu.h"
#include "menu/StartMenu.h"
#include "menu/StoreLinks.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/MenuFixture.h"

namespace game {
namespace {

using engine::Prefs;
using engine::ui::Text;

// Adds to the menu fixture a way to make bare text objects. The tests hang them on a screen
// component's public fields and then read back what the screen wrote into them.
class MenuScreensTest : public testing_support::MenuTest {
  protected:
    Text* NewLabel(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<Text>(); }
};

// The translation call is made straight on the component, without a menu around it, so the four
// labels assigned by hand are what it writes to.
TEST_F(MenuScreensTest, GameModesTextsByLanguageWithEnglishForTheRest) {
    struct Case {
        const char* lang;
        const char *header, *career, *endless, *league;
    } cases[] = {
        {"it", "GAME MODES", "CAREER", "ENDLESS", "LEAGUE"},  // unlisted: English
        {"ja", "GAME MODES", "CAREER", "ENDLESS", "LEAGUE"},
        {"tr", "OYUN MODLARI", "KARİYER", "SONSUZ", "LİG"},
        {"fr", "MODES DE JEU", "CARRIÈRE", "INFINI", "LIGUE"},
        {"ru", "РЕЖИМЫ ИГРЫ", "КАРЬЕРА", "БЕСКОНЕЧНЫЙ", "ЛИГА"},
    };
    auto* modes = engine::GameObject::Create("GameModesMenu")->AddComponent<GameModesMenu>();
    modes->gameModesHeaderText = NewLabel("Header");
    modes->careerText = NewLabel("Career");
    modes->endlessText = NewLabel("Endless");
    modes->leagueText = NewLabel("League");
    // One component goes through every row, so each call has to overwrite the texts left by the
    // row before. Italian and Japanese have no texts of their own and must come out in English,
    // not blank or with the last wording.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        engine::Device::SetLanguageOverride(c.lang);
        modes->GameModesMenuDilAta();
        EXPECT_EQ(modes->gameModesHeaderText->text, c.header);
        EXPECT_EQ(modes->careerText->text, c.career);
        EXPECT_EQ(modes->endlessText->text, c.endless);
        EXPECT_EQ(modes->leagueText->text, c.league);
    }
}

// Both entries open the same rate screen, so one loop body drives them through a member pointer.
// What differs is in the table: how many click sounds start and how long the screen takes to
// appear.
TEST_F(MenuScreensTest, TheTwoRateEntriesDifferInSoundAndWait) {
    MenuController* menu = MakeMenu();
    auto* start = menu->startMenu->AddComponent<StartMenu>();
    Seconds(1.6);  // the start screen is in
    struct Case {
        const char* name;
        void (StartMenu::*op)(engine::Ref<engine::ui::Animator>);
        int clicks;
        double shownAfter;
    } cases[] = {{"RateMenu", &StartMenu::RateMenu, 1, 0.3},
                 {"RateFromMenu", &StartMenu::RateFromMenu, 0, 0.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one menu, and the first one leaves the rate screen open. Without hiding
        // it again the second case would find it already active before its wait is over.
        menu->rateMenu->SetActive(false);
        Frames(30);  // earlier sounds die away
        // Compared as a difference, so a sound that is still playing from elsewhere does not count
        // against the entry under test.
        const int before = ClicksPlaying();
        (start->*c.op)(Button());
        // Read before a single frame has passed: the click has to start within the call itself,
        // not after the wait.
        EXPECT_EQ(ClicksPlaying() - before, c.clicks);
        // The wait is bracketed from both sides. For 0.3 s the screen must still be hidden at 0.27
        // s and be up at 0.32 s; for 0.2 s the two checks fall at 0.17 s and 0.22 s.
        Seconds(c.shownAfter - 0.03);
        EXPECT_FALSE(menu->rateMenu->activeSelf());
        Seconds(0.05);
        EXPECT_TRUE(menu->rateMenu->activeSelf());
        EXPECT_TRUE(menu->startMenu->activeSelf()) << "an overlay: the start screen stays under it";
    }
}

TEST_F(MenuScreensTest, ForwardWithoutATruckScreenGoesOnToTheGameModes) {
    MenuController* menu = MakeMenu();
    auto* start = menu->startMenu->AddComponent<StartMenu>();
    auto* modes = menu->gameModesMenu->AddComponent<GameModesMenu>();
    Seconds(1.6);
    ASSERT_TRUE(menu->startMenu->activeSelf());
    // Kept in a variable, unlike the throwaway buttons elsewhere, because its animation state is
    // read after the call.
    engine::Ref<engine::ui::Animator> play = Button("Play");
    start->Forward(play);
    // The press animation starts inside the call, while the change of screen follows after a wait
    // that must end within the next 0.35 s.
    EXPECT_EQ(play->state(), "tikla");
    Seconds(0.35);
    EXPECT_FALSE(menu->startMenu->activeSelf());
    EXPECT_TRUE(menu->gameModesMenu->activeSelf());
    EXPECT_EQ(menu->animCamera->state(), "GameModesMenuCam");

    // Home goes back to the start screen and its camera view.
    modes->Home(Button());
    Seconds(0.35);
    EXPECT_TRUE(menu->startMenu->activeSelf());
    EXPECT_FALSE(menu->gameModesMenu->activeSelf());
    EXPECT_EQ(menu->animCamera->state(), "StartMenuCam");

    // With a truck screen, Play leads there and Back from the modes returns there.
    menu->carsMenu = Screen("CarsMenu", false);
    // The same call as at the top of the test. The one thing changed on the menu is that carsMenu
    // is now set, so the new target comes from that field.
    start->Forward(Button());
    Seconds(0.35);
    EXPECT_TRUE(menu->carsMenu->activeSelf());
    EXPECT_EQ(menu->animCamera->state(), "CarsMenuCam");
    // Forward stopped at the truck screen, so the game modes screen is put up by hand and the
    // truck screen hidden. Back then has to swap both for the checks below to hold.
    menu->gameModesMenu->SetActive(true);
    menu->carsMenu->SetActive(false);
    modes->Back(Button());
    Seconds(0.35);
    EXPECT_TRUE(menu->carsMenu->activeSelf());
    EXPECT_FALSE(menu->gameModesMenu->activeSelf());
}

// The screen must not be taken down before its successor has loaded, or a failed load would leave
// the player with nothing on display.
TEST_F(MenuScreensTest, AGameModeWhoseScreenIsMissingLeavesTheGameModesScreenUp) {
    RegisterFailingScreen("UI_LeagueMenu");
    MenuController* menu = MakeMenu();
    auto* modes = menu->gameModesMenu->AddComponent<GameModesMenu>();
    Frames(1);
    menu->gameModesMenu->SetActive(true);
    modes->LeagueMenu(Button());
    Seconds(0.3);
    // The log line shows that the load was tried and failed. Without this check, a button that did
    // nothing at all would pass the next one too.
    EXPECT_TRUE(engine::Log::Contains("UI yüklenemedi: UI_LeagueMenu"));
    EXPECT_TRUE(menu->gameModesMenu->activeSelf());
}

TEST_F(MenuScreensTest, VolumeAppliesAtOnceAndIsReappliedOnlyWhenTheScreenOpens) {
    MenuController* menu = MakeMenu();
    auto* settings = menu->settingsMenu->AddComponent<SettingsMenu>();
    auto* slider = engine::GameObject::Create("VolumeSlider")->AddComponent<engine::ui::Slider>();
    // Assigned before the screen is opened, because opening is the moment when the stored volume
    // is written to the slider.
    settings->volumeSlider = slider;
    Frames(1);
    menu->settingsMenu->SetActive(true);
    Frames(1);
    EXPECT_EQ(slider->value(), 1.0f) << "default volume";
    slider->SetValue(0.0f);
    Frames(1);
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    // The fallback of 1 differs from the expected 0, so a key that was never written cannot pass.
    EXPECT_EQ(Prefs::GetFloat(keys::kVolume, 1.0f), 0.0f);

    // A new run starts at full volume until the settings screen opens again.
    settings->Close(Button());
    Seconds(0.25);
    EXPECT_FALSE(menu->settingsMenu->activeSelf());
    // Imitates a fresh run: the master volume and the slider go to 1 while the screen is closed,
    // and the stored 0 stays in the preferences. The slider change must not be stored either,
    // since reopening has to bring back 0 for both.
    engine::Audio::SetMasterVolume(1.0f);
    slider->SetValue(1.0f);
    Frames(5);
    EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f) << "nothing else applies the stored volume";
    menu->settingsMenu->SetActive(true);
    Frames(1);
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
}

TEST_F(MenuScreensTest, PrivacyPolicyOpensItsPage) {
    auto* settings = Screen("Settings")->AddComponent<SettingsMenu>();
    settings->PrivacyPolicy(Button());
    // The page is opened after a short wait and not within the call, so the address is read once
    // that has passed.
    Seconds(0.25);
    EXPECT_EQ(engine::Device::LastOpenedURL(), kPrivacyPolicyUrl);
}

// The game modes screen is never opened here. Its header gets a label so that the test can see a
// language change reach a screen other than the settings.
TEST_F(MenuScreensTest, LanguageAndQualityChoicesApplyAtOnceAndAreStored) {
    MenuController* menu = MakeMenu();
    auto* modes = menu->gameModesMenu->AddComponent<GameModesMenu>();
    modes->gameModesHeaderText = NewLabel("Header");
    auto* settings = menu->settingsMenu->AddComponent<SettingsMenu>();
    settings->languageText = NewLabel("LanguageValue");
    settings->qualityText = NewLabel("QualityValue");
    settings->settingsText = NewLabel("SettingsHeader");
    menu->settingsMenu->SetActive(true);
    Frames(1);
    EXPECT_EQ(settings->languageText->text, "AUTOMATIC");

    // Automatic, English, Français, Deutsch ...: three steps on is German.
    for (int i = 0; i < 3; ++i) settings->NextLanguage(Button());
    EXPECT_EQ(Prefs::GetInt(keys::kLanguageChoice, 0), 3);
    EXPECT_EQ(engine::Device::GetLanguage(), engine::Language::German);
    EXPECT_EQ(settings->languageText->text, "Deutsch");
    EXPECT_EQ(settings->settingsText->text, "EINSTELLUNGEN");
    EXPECT_EQ(modes->gameModesHeaderText->text, "SPIELMODI") << "every screen changes language at once";
    // From choice 3, four steps back pass 2, 1 and 0 and then wrap to 12, so the list runs from 0
    // (automatic) to 12.
    for (int i = 0; i < 4; ++i) settings->PreviousLanguage(Button());
    EXPECT_EQ(Prefs::GetInt(keys::kLanguageChoice, -1), 12) << "one before automatic wraps to the last";
    EXPECT_EQ(engine::Device::GetLanguage(), engine::Language::ChineseSimplified);

    // Quality choices sit one above the engine's levels because 0 means automatic. One step on
    // from automatic stores 1, which is level 0, shown as LOW; the step back stores 0 again.
    settings->NextQuality(Button());
    EXPECT_EQ(engine::Device::QualityLevel(), 0);
    EXPECT_EQ(settings->qualityText->text, "LOW");
    settings->PreviousQuality(Button());
    EXPECT_EQ(Prefs::GetInt(keys::kQualityChoice, -1), 0);
    EXPECT_EQ(engine::Device::QualityLevel(), 2) << "automatic: the level the menu picks on the desktop";
}

TEST_F(MenuScreensTest, StoredChoicesApplyAtStartUnlessTheCommandLineChose) {
    Prefs::SetInt(keys::kLanguageChoice, 8);  // Turkish
    Prefs::SetInt(keys::kQualityChoice, 2);   // medium
    engine::Device::SetLanguageOverride("");
    // With both flags false the stored values win: language choice 8 gives Turkish, and quality
    // choice 2 gives level 1.
    display::ApplyStoredChoices(false, false);
    EXPECT_EQ(engine::Device::GetLanguage(), engine::Language::Turkish);
    EXPECT_EQ(engine::Device::QualityLevel(), 1);

    engine::Device::SetLanguageOverride("ja");
    engine::Device::SetQualityOverride(0);
    // With both flags true the overrides made just above must survive, although Turkish and medium
    // are still stored.
    display::ApplyStoredChoices(true, true);
    EXPECT_EQ(engine::Device::GetLanguage(), engine::Language::Japanese);
    EXPECT_EQ(engine::Device::QualityLevel(), 0);

    // The last valid choice is 12, so 99 has to read as 0, automatic, and leave a line in the log.
    Prefs::SetInt(keys::kLanguageChoice, 99);  // hand-edited out of range
    EXPECT_EQ(display::LanguageChoice(), 0);
    EXPECT_TRUE(engine::Log::Contains("out of range"));
}

TEST_F(MenuScreensTest, RatePromptYesStoresAndOpensTheStoreNoStoresNothing) {
    MenuController* menu = MakeMenu();
    auto* rate = menu->rateMenu->AddComponent<RateMenu>();
    Frames(1);
    menu->rateMenu->SetActive(true);
    const int before = ClicksPlaying();
    rate->NoRate(Button());
    EXPECT_EQ(ClicksPlaying(), before) << "the prompt's buttons make no click";
    Seconds(0.25);
    EXPECT_FALSE(menu->rateMenu->activeSelf());
    // Asks whether the key exists and not for its value: refusing must write nothing, not even a
    // 0.
    EXPECT_FALSE(Prefs::HasKey(keys::kRate));

    menu->rateMenu->SetActive(true);
    rate->YesRate(Button());
    Seconds(0.1);
    EXPECT_FALSE(Prefs::HasKey(keys::kRate)) << "stored after the 0.2 s wait";
    // Together with the 0.1 s above this makes 0.25 s, just past the wait, so storing, opening the
    // store and closing the prompt are all due.
    Seconds(0.15);
    EXPECT_EQ(Prefs::GetInt(keys::kRate, 0), 1);
    EXPECT_EQ(engine::Device::LastOpenedURL(), kStorePageUrl);
    EXPECT_FALSE(menu->rateMenu->activeSelf());

    // The start screen's buttons still open it after the player agreed to rate.
    auto* start = menu->startMenu->AddComponent<StartMenu>();
    Seconds(1.5);
    start->RateMenu(Button());
    Seconds(0.35);
    EXPECT_TRUE(menu->rateMenu->activeSelf());
}

// The Spanish "No" equals the English one, so in that row it is the other two columns that show a
// translation took place.
TEST_F(MenuScreensTest, RatePromptTextsWithEnglishForUnlistedLanguages) {
    struct Case {
        const char* lang;
        const char *yes, *no, *question;
    } cases[] = {
        {"it", "Yes", "No", "Do you like the game? Please rate us."},
        {"ar", "Yes", "No", "Do you like the game? Please rate us."},
        {"de", "Ja", "Nein", "Gefällt dir das Spiel? Bitte bewerten Sie uns."},
        {"es", "sí", "No", "¿Te gusta el juego? Por favor califíquenos."},
    };
    auto* rate = Screen("Rate")->AddComponent<RateMenu>();
    rate->yesRate = NewLabel("Yes");
    rate->noRate = NewLabel("No");
    rate->rateInfoText = NewLabel("Question");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        engine::Device::SetLanguageOverride(c.lang);
        rate->RateText();
        EXPECT_EQ(rate->yesRate->text, c.yes);
        EXPECT_EQ(rate->noRate->text, c.no);
        EXPECT_EQ(rate->rateInfoText->text, c.question);
    }
}

TEST_F(MenuScreensTest, TheSelfContainedPromptTranslatesThreeLanguagesAndRecordsNothing) {
    // Every call builds a separate prompt and gives its question a known wording first. That makes
    // it possible to tell a text left alone from one that was overwritten.
    auto make = [this] {
        auto* prompt = Screen("RateGame")->AddComponent<RateGame>();
        prompt->rateAskText = NewLabel("Ask");
        prompt->yesBtnText = NewLabel("YesCaption");
        prompt->rateAskText->text = "layout wording";
        return prompt;
    };
    RateGame* english = make();
    english->DilAta();
    EXPECT_EQ(english->rateAskText->text, "layout wording") << "English keeps the layout's own text";
    engine::Device::SetLanguageOverride("es");
    RateGame* spanish = make();
    spanish->DilAta();
    EXPECT_EQ(spanish->rateAskText->text, "Te Gusta El Juego?");
    EXPECT_EQ(spanish->yesBtnText->text, "Si");

    // These references turn false once their object is destroyed, so they can still be tested
    // afterwards, when the raw prompt pointers may no longer be used.
    engine::Ref<engine::GameObject> yes = &spanish->gameObject(), no = &english->gameObject();
    spanish->YesRate();
    english->NotNow();
    // The prompts destroy themselves, and the frame gives that time to take effect. The menu's own
    // rate screen is merely hidden instead.
    Frames(1);
    EXPECT_FALSE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(engine::Device::LastOpenedURL(), kStorePageUrl);
    // Agreeing here opens the store page but leaves no trace in the preferences, unlike YesRate on
    // the menu's rate screen, which stores 1.
    EXPECT_FALSE(Prefs::HasKey(keys::kRate));
}

}  // namespace
}  // namespace game

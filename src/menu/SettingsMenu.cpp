/*
 * Drives the settings screen: it fills the captions in the current language, turns the slider into
 * the master volume and a stored preference, and steps language and quality round in a ring.
 * OnEnable loads the stored volume into the slider; Update then reads the slider back each frame,
 * so the slider decides the volume while the screen is up. Buttons that open or leave something
 * run as coroutines that press the button first and act 0.2 s later.
 */
#include "menu/SettingsMenu.h"

#include <map>

#include "data/Localized.h"
#include "data/PrefKeys.h"
#include "menu/DisplayChoices.h"
#include "menu/MenuController.h"
#include "menu/StoreLinks.h"
#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using engine::Language;
using engine::Ref;
using engine::ui::Animator;

struct SettingsTexts {
    const char *header, *volume, *language, *graphics, *controls;
};
const SettingsTexts kEnglish{"SETTINGS", "VOLUME", "LANGUAGE", "GRAPHICS", "CONTROLS"};
// The strings fill SettingsTexts by position, so each row must keep the order header, volume,
// language, graphics, controls.
const std::map<Language, SettingsTexts> kTranslations{
    {Language::Turkish, {"AYARLAR", "SES", "DİL", "GRAFİK", "KONTROLLER"}},
    {Language::Spanish, {"AJUSTES", "VOLUMEN", "IDIOMA", "GRÁFICOS", "CONTROLES"}},
    {Language::Portuguese, {"CONFIGURAÇÕES", "VOLUME", "IDIOMA", "GRÁFICOS", "CONTROLES"}},
    {Language::Indonesian, {"PENGATURAN", "VOLUME", "BAHASA", "GRAFIS", "KONTROL"}},
    {Language::German, {"EINSTELLUNGEN", "LAUTSTÄRKE", "SPRACHE", "GRAFIK", "STEUERUNG"}},
    {Language::French, {"PARAMÈTRES", "VOLUME", "LANGUE", "GRAPHISMES", "COMMANDES"}},
    {Language::Russian, {"НАСТРОЙКИ", "ГРОМКОСТЬ", "ЯЗЫК", "ГРАФИКА", "УПРАВЛЕНИЕ"}},
};

// Brings a stepped index back into 0..count-1 from either side. C++ gives a negative remainder for
// a negative value, hence the addition: with a count of 8, -1 % 8 is -1, plus 8 is 7, while 8
// wraps to 0. The count must not be zero.
int Wrapped(int value, int count) {
    return ((value % count) + count) % count;
}

}  // namespace

void SettingsMenu::Start() {
    SetSettingsText();
}

void SettingsMenu::SetSettingsText() {
    const Language language = engine::Device::GetLanguage();
    const SettingsTexts& t = ByLanguage(kTranslations, kEnglish, language);
    SetLabel(settingsText, t.header);
    SetLabel(volumeCaption, t.volume);
    SetLabel(languageCaption, t.language);
    SetLabel(qualityCaption, t.graphics);
    SetLabel(controlsText, t.controls);
    SetLabel(languageText, display::LanguageChoiceName(display::LanguageChoice(), language));
    SetLabel(qualityText, display::QualityChoiceName(display::QualityChoice(), language));
}

// The stored volume is applied only here, when the screen opens.
void SettingsMenu::OnEnable() {
    volume = engine::Prefs::GetFloat(keys::kVolume, 1.0f);
    // Without this the next Update would take the slider's old position for the volume and store
    // it.
    if (volumeSlider) volumeSlider->SetValue(volume);
}

void SettingsMenu::Update() {
    if (!volumeSlider) return;
    volume = volumeSlider->value();
    engine::Audio::SetMasterVolume(volume);
    // Written only when it moved: the same value every frame would only wear the disk.
    if (!engine::Prefs::HasKey(keys::kVolume) || engine::Prefs::GetFloat(keys::kVolume, 1.0f) != volume)
        engine::Prefs::SetFloat(keys::kVolume, volume);
}

void SettingsMenu::PrivacyPolicy(Ref<Animator> anim) {
    StartCoroutine(PrivacyPolicyRun(anim));
}
void SettingsMenu::Close(Ref<Animator> anim) {
    StartCoroutine(CloseRun(anim));
}

engine::Routine SettingsMenu::PrivacyPolicyRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.2};
    engine::Device::OpenURL(kPrivacyPolicyUrl);
}

engine::Routine SettingsMenu::CloseRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.2};
    // Kept as the last step, since the routine was started on this component and its own object is
    // switched off here.
    gameObject().SetActive(false);
}

void SettingsMenu::Controls(Ref<Animator> anim) {
    StartCoroutine(ControlsRun(anim));
}

engine::Routine SettingsMenu::ControlsRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.2};
    if (controlsMenu) controlsMenu->SetActive(true);
}

void SettingsMenu::NextLanguage(Ref<Animator> anim) {
    StepLanguage(anim, 1);
}
void SettingsMenu::PreviousLanguage(Ref<Animator> anim) {
    StepLanguage(anim, -1);
}
void SettingsMenu::NextQuality(Ref<Animator> anim) {
    StepQuality(anim, 1);
}
void SettingsMenu::PreviousQuality(Ref<Animator> anim) {
    StepQuality(anim, -1);
}

void SettingsMenu::StepLanguage(Ref<Animator> anim, int step) {
    MenuButtonPress(anim);
    // Stepping back from choice 0 lands on the last choice, and stepping on from the last returns
    // to 0.
    display::ChooseLanguage(Wrapped(display::LanguageChoice() + step, display::kLanguageChoices));
    // Every screen fills its labels again in the new language.
    if (MenuController* menu = MenuController::I())
        menu->RefreshTexts();
    else
        SetSettingsText();
}

void SettingsMenu::StepQuality(Ref<Animator> anim, int step) {
    MenuButtonPress(anim);
    display::ChooseQuality(Wrapped(display::QualityChoice() + step, display::kQualityChoices));
    // Fills the labels again so that the row shows the quality just picked.
    SetSettingsText();
}

}  // namespace game

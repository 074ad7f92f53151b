/*
 * Shows the control settings and changes them one press at a time. Each handler reads the stored
 * value, changes it, stores it and calls ShowValues, which reads everything back, so the page
 * keeps no copy of its own. Rebinding takes two steps: a Listen method notes the waiting action,
 * then Update watches for the next key or gamepad button, binds it and stops listening. Only those
 * two waiting markers are state of this page.
 */
#include "menu/ControlsMenu.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>

#include "data/Localized.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "race/BestRunGhost.h"

namespace game {

namespace {

using engine::Ref;
using engine::ui::Animator;

// Every table lists its translations in the same order: French, German, Indonesian, Portuguese,
// Russian, Spanish, Turkish. They carry no language tag, so a missing or moved entry would show
// the wrong language.
const Localized kHeader{
    "CONTROLS", {"COMMANDES", "STEUERUNG", "KONTROL", "CONTROLES", "УПРАВЛЕНИЕ", "CONTROLES", "KONTROLLER"}};
const Localized kLeftHanded{"LEFT-HANDED",
                            {"GAUCHER", "LINKSHÄNDER", "KIDAL", "CANHOTO", "ДЛЯ ЛЕВШЕЙ", "ZURDO", "SOLAK"}};
const Localized kGhosts{
    "GHOST RUN", {"FANTÔME", "GEISTERFAHRT", "BAYANGAN", "FANTASMA", "ПРИЗРАК", "FANTASMA", "HAYALET"}};
const Localized kOn{"ON", {"OUI", "AN", "AKTIF", "SIM", "ВКЛ", "SÍ", "AÇIK"}};
const Localized kOff{"OFF", {"NON", "AUS", "MATI", "NÃO", "ВЫКЛ", "NO", "KAPALI"}};
const Localized kLevel{"TILT LEVEL", {"NIVEAU", "NEIGUNG", "KEMIRINGAN", "NÍVEL", "НАКЛОН", "NIVEL", "EĞİM"}};
const Localized kSetLevel{"SET", {"RÉGLER", "SETZEN", "ATUR", "DEFINIR", "ЗАДАТЬ", "FIJAR", "AYARLA"}};
const Localized kSensitivity{"SENSITIVITY",
                             {"SENSIBILITÉ", "EMPFINDLICHKEIT", "SENSITIVITAS", "SENSIBILIDADE",
                              "ЧУВСТВИТЕЛЬНОСТЬ", "SENSIBILIDAD", "HASSASİYET"}};
const Localized kDeadZone{
    "DEAD ZONE",
    {"ZONE MORTE", "TOTZONE", "ZONA MATI", "ZONA MORTA", "МЁРТВАЯ ЗОНА", "ZONA MUERTA", "ÖLÜ BÖLGE"}};
const Localized kBindings{"KEYS AND GAMEPAD",
                          {"TOUCHES ET MANETTE", "TASTEN UND GAMEPAD", "TOMBOL DAN GAMEPAD",
                           "TECLAS E CONTROLE", "КЛАВИШИ И ГЕЙМПАД", "TECLAS Y MANDO", "TUŞLAR VE GAMEPAD"}};
const Localized kPressKey{"PRESS…",
                          {"APPUYEZ…", "DRÜCKEN…", "TEKAN…", "PRESSIONE…", "НАЖМИТЕ…", "PULSA…", "BASIN…"}};
// Rows are indexed by the BoundAction value, so their order must match that enumeration;
// ShowValues puts the bindings beside them by the same index.
const Localized kActions[kBoundActions] = {
    {"STEER LEFT", {"GAUCHE", "LINKS", "KIRI", "ESQUERDA", "ВЛЕВО", "IZQUIERDA", "SOL"}},
    {"STEER RIGHT", {"DROITE", "RECHTS", "KANAN", "DIREITA", "ВПРАВО", "DERECHA", "SAĞ"}},
    {"BRAKE", {"FREIN", "BREMSE", "REM", "FREIO", "ТОРМОЗ", "FRENO", "FREN"}},
    {"NITRO", {"NITRO", "NITRO", "NITRO", "NITRO", "НИТРО", "NITRO", "NİTRO"}},
    {"PAUSE", {"PAUSE", "PAUSE", "JEDA", "PAUSA", "ПАУЗА", "PAUSA", "DURAKLAT"}},
    {"CAMERA", {"CAMÉRA", "KAMERA", "KAMERA", "CÂMERA", "КАМЕРА", "CÁMARA", "KAMERA"}},
};

// A lean in g as the angle a player reads ("12°").
std::string Degrees(float g) {
    // The arcsine is undefined outside -1 to 1, and a shaken device can report more than 1 g. A
    // lean of 0.5 g gives 30°, and the 0.025 g dead zone step rounds to 1°.
    const float clamped = std::fmax(-1.0f, std::fmin(1.0f, g));
    return std::to_string(static_cast<int>(std::lround(std::asin(clamped) * 180.0 / M_PI))) + "°";
}

std::string Decimal(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

}  // namespace

void ControlsMenu::OnEnable() {
    // Drops a rebinding left unfinished when the page was last hidden; otherwise the first key
    // pressed after reopening would be bound.
    listeningKey_ = listeningPad_ = -1;
    ApplyTexts();
}

void ControlsMenu::ApplyTexts() {
    SetLabel(headerText, kHeader.Now());
    SetLabel(leftHandedCaption, kLeftHanded.Now());
    SetLabel(ghostsCaption, kGhosts.Now());
    SetLabel(levelCaption, kLevel.Now());
    SetLabel(setLevelText, kSetLevel.Now());
    SetLabel(sensitivityCaption, kSensitivity.Now());
    SetLabel(deadZoneCaption, kDeadZone.Now());
    SetLabel(bindingsCaption, kBindings.Now());
    for (int i = 0; i < kBoundActions; ++i)
        SetLabel(actionTexts[static_cast<std::size_t>(i)], kActions[i].Now());
    // The values need refreshing too, since ON, OFF and the key prompt are translated words.
    ShowValues();
}

void ControlsMenu::ShowValues() {
    SetLabel(leftHandedText, (LeftHanded() ? kOn : kOff).Now());
    SetLabel(ghostsText, (GhostsOn() ? kOn : kOff).Now());
    const TiltCalibration tilt = TiltCalibration::Stored();
    SetLabel(levelText, Degrees(tilt.level));
    SetLabel(sensitivityText, Decimal(tilt.sensitivity));
    SetLabel(deadZoneText, Degrees(tilt.deadZone));
    for (int i = 0; i < kBoundActions; ++i) {
        const auto action = static_cast<BoundAction>(i);
        const auto at = static_cast<std::size_t>(i);
        // A waiting action shows the prompt in place of its key. At -1 the marker matches no row,
        // so every row shows its binding.
        SetLabel(keyTexts[at], listeningKey_ == i ? kPressKey.Now() : KeyName(BoundKey(action)));
        SetLabel(padTexts[at], listeningPad_ == i ? kPressKey.Now() : PadButtonName(BoundPadButton(action)));
    }
}

void ControlsMenu::ToggleLeftHanded(Ref<Animator> anim) {
    MenuButtonPress(anim);
    SetLeftHanded(!LeftHanded());
    ShowValues();
}

void ControlsMenu::ToggleGhosts(Ref<Animator> anim) {
    MenuButtonPress(anim);
    SetGhostsOn(!GhostsOn());
    ShowValues();
}

void ControlsMenu::SetLevel(Ref<Animator> anim) {
    MenuButtonPress(anim);
    TiltCalibration tilt = TiltCalibration::Stored();
    // Takes the sideways lean at this very moment as level, so the device must be held in its
    // playing position during the press.
    tilt.level = engine::Input::acceleration().x;
    tilt.Store();
    ShowValues();
}

void ControlsMenu::StepCalibration(Ref<Animator> anim, float TiltCalibration::*field, float step) {
    MenuButtonPress(anim);
    TiltCalibration tilt = TiltCalibration::Stored();
    // Kept on the steps' grid so repeated presses land on round values.
    tilt.*field = std::round((tilt.*field + step) / std::fabs(step)) * std::fabs(step);
    tilt.Store();
    ShowValues();
}

void ControlsMenu::MoreSensitive(Ref<Animator> anim) {
    StepCalibration(anim, &TiltCalibration::sensitivity, kSensitivityStep);
}
void ControlsMenu::LessSensitive(Ref<Animator> anim) {
    StepCalibration(anim, &TiltCalibration::sensitivity, -kSensitivityStep);
}
void ControlsMenu::WiderDeadZone(Ref<Animator> anim) {
    StepCalibration(anim, &TiltCalibration::deadZone, kDeadZoneStep);
}
void ControlsMenu::NarrowerDeadZone(Ref<Animator> anim) {
    StepCalibration(anim, &TiltCalibration::deadZone, -kDeadZoneStep);
}

void ControlsMenu::ListenForKey(BoundAction action, Ref<Animator> anim) {
    MenuButtonPress(anim);
    listeningKey_ = static_cast<int>(action);
    // Listening for a key cancels listening for a button, and the other way round below, so one
    // action at most is waiting.
    listeningPad_ = -1;
    ShowValues();
}

void ControlsMenu::ListenForPadButton(BoundAction action, Ref<Animator> anim) {
    MenuButtonPress(anim);
    listeningPad_ = static_cast<int>(action);
    listeningKey_ = -1;
    ShowValues();
}

void ControlsMenu::Update() {
    if (listeningKey_ >= 0) {
        // Starts at A because the scancodes below it stand for no real key. If several keys go
        // down in one frame, the lowest scancode wins and the break leaves the rest unused.
        for (int key = SDL_SCANCODE_A; key < SDL_NUM_SCANCODES; ++key) {
            if (!engine::Input::GetKeyDown(static_cast<SDL_Scancode>(key))) continue;
            BindKey(static_cast<BoundAction>(listeningKey_), key);
            // Cleared before ShowValues, which would otherwise still draw the prompt instead of
            // the new key's name.
            listeningKey_ = -1;
            ShowValues();
            break;
        }
    }
    if (listeningPad_ >= 0) {
        // Same scan for the gamepad, from button 0 because that is already a real button.
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            if (!engine::Input::GetGamepadButtonDown(static_cast<SDL_GameControllerButton>(button))) continue;
            BindPadButton(static_cast<BoundAction>(listeningPad_), button);
            listeningPad_ = -1;
            ShowValues();
            break;
        }
    }
}

void ControlsMenu::Close(Ref<Animator> anim) {
    StartCoroutine(CloseRun(anim));
}

engine::Routine ControlsMenu::CloseRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    // The page stays active for 0.2 s after the press, which leaves the button's animation time to
    // be seen before everything is hidden.
    co_await engine::Wait::Seconds{0.2};
    gameObject().SetActive(false);
}

}  // namespace game

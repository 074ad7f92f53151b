/*
 * Fills the career briefing from the current level and carries out its buttons. Start reads the
 * level once from DATA into _level, and the career functions then turn it into pictures, rivals,
 * time and texts. When a cycle of four has just been completed and its gift is not yet taken, the
 * gift menu opens as well. Each button starts a coroutine that plays the press, waits briefly and
 * then pays, changes screen or opens the race. The didComeBackFromCareer flag in DATA decides
 * whether leaving also moves the menu camera.
 */
#include "progression/CareerMenu.h"

#include <map>

#include "data/DATA.h"
#include "data/Localized.h"
#include "data/PrefKeys.h"
#include "data/TruckNames.h"
#include "menu/MenuController.h"
#include "menu/SesMainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CareerCatalogue.h"

namespace game {

namespace {

using engine::Language;
using engine::Ref;
using engine::ui::Animator;

// The tables below fill this by position, so reordering the fields would mix up the captions.
struct CaptionTexts {
    const char *upgrade, *career, *time, *rivals;
};
const CaptionTexts kEnglishCaptions{"UPGRADE", "CAREER", "TIME", "RIVALS"};
// English has no entry here; ByLanguage receives it as a separate argument.
const std::map<Language, CaptionTexts> kCaptions{
    {Language::French, {"AMÉLIORER", "CARRIÈRE", "TEMPS", "RIVAUX"}},
    {Language::German, {"AUFRÜSTEN", "KARRIERE", "ZEIT", "RIVALEN"}},
    {Language::Indonesian, {"TINGKATKAN", "KARIER", "WAKTU", "SAINGAN"}},
    {Language::Portuguese, {"ATUALIZAR", "CARREIRA", "TEMPO", "RIVAIS"}},
    {Language::Russian, {"УЛУЧШИТЬ", "КАРЬЕРА", "ВРЕМЯ", "СОПЕРНИКИ"}},
    {Language::Spanish, {"MEJORAR", "CARRERA", "TIEMPO", "RIVALES"}},
    {Language::Turkish, {"YÜKSELT", "KARİYER", "ZAMAN", "RAKİPLER"}},
};

struct WellDoneTexts {
    const char *header, *info, *giftCaption;
};
const WellDoneTexts kEnglishWellDone{
    "WELL DONE",
    "You have successfully completed 4 races and surpassed your opponents. Now accept our gift to defeat "
    "stronger opponents. Upgrade your truck or buy a new one.",
    "Take the gift and use it"};
// The wording speaks of 4 races, the cycle length that OffersWellDone tests for.
const std::map<Language, WellDoneTexts> kWellDone{
    {Language::French,
     {"BIEN JOUÉ !",
      "Tu as terminé 4 courses avec succès et dépassé tes adversaires. Accepte maintenant notre cadeau pour "
      "vaincre des adversaires plus puissants. Améliore ton camion ou achètes-en un nouveau.",
      "Prends le cadeau et utilise-le"}},
    {Language::German,
     {"GUT GEMACHT!",
      "Du hast erfolgreich 4 Rennen abgeschlossen und deine Gegner übertroffen. Nimm jetzt unser Geschenk "
      "an, "
      "um stärkere Gegner zu besiegen. Rüste deinen Truck auf oder kaufe einen neuen.",
      "Nimm das Geschenk und nutze es"}},
    {Language::Indonesian,
     {"KERJA BAGUS!",
      "Kamu telah berhasil menyelesaikan 4 balapan dan mengalahkan lawanmu. Sekarang terima hadiah kami "
      "untuk "
      "mengalahkan lawan yang lebih kuat. Tingkatkan trukmu atau beli yang baru.",
      "Ambil hadiahnya dan gunakan"}},
    {Language::Portuguese,
     {"MUITO BEM!",
      "Você completou com sucesso 4 corridas e superou seus oponentes. Agora aceite nosso presente para "
      "vencer "
      "rivais mais fortes. Melhore seu caminhão ou compre um novo.",
      "Pegue o presente e use-o"}},
    {Language::Russian,
     {"МОЛОДЕЦ!",
      "Ты успешно завершил 4 гонки и превзошёл соперников. Теперь прими наш подарок, чтобы победить более "
      "сильных врагов. Улучши свой грузовик или купи новый.",
      "Забери подарок и используй его"}},
    {Language::Spanish,
     {"¡BIEN HECHO!",
      "Has completado con éxito 4 carreras y superado a tus oponentes. Ahora acepta nuestro regalo para "
      "vencer "
      "a rivales más fuertes. Mejora tu camión o compra uno nuevo.",
      "Toma el regalo y úsalo"}},
    {Language::Turkish,
     {"TEBRİKLER",
      "4 yarışı başarıyla tamamladın ve rakiplerini geçtin. Şimdi daha güçlü rakipleri yenmen için "
      "hediyemizi "
      "kabul et. Kamyonunu geliştir ya da yeni bir kamyon satın al.",
      "Hediyeyi al ve kullan"}},
};

void ShowPicture(const Ref<engine::ui::Image>& image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}

}  // namespace

// Level 5 gives 2000 and level 9 gives 3000.
int CareerMenu::WellDoneGift(int careerLevel) {
    return 1000 * (careerLevel / 4) + 1000;
}

// Levels 5, 9, 13 and so on follow a finished cycle. Level 1 has the same remainder but no races
// behind it, so it is excluded. The taken mark is stored per level and reads as 0 when nothing was
// saved, so taking the gift at level 5 does not block the one at level 9.
bool CareerMenu::OffersWellDone(int level) {
    return level != 1 && level % 4 == 1 && engine::Prefs::GetInt(keys::WellDoneGiftTaken(level), 0) == 0;
}

// Repeated on each enabling, so the picture follows a truck chosen in the meantime. Nothing it
// calls uses _level, so it does not depend on Start having run.
void CareerMenu::OnEnable() {
    SetMonsterYouAndOtherText();
}

void CareerMenu::SetMonsterYouAndOtherText() {
    const DATA* data = DATA::I();
    ShowTruckPicture(monsterYouImg, monsterSPs, data ? data->hangiCar : 0);
    const CaptionTexts& t = ByLanguage(kCaptions, kEnglishCaptions, engine::Device::GetLanguage());
    SetLabel(upgradeText, t.upgrade);
    SetLabel(careerHeaderText, t.career);
    SetLabel(timeHeaderText, t.time);
    SetLabel(rivalsHeaderText, t.rivals);
}

void CareerMenu::Start() {
    const DATA* data = DATA::I();
    // Must come first, as the gift, pictures and texts below all read _level. Without DATA the
    // screen describes level 1.
    _level = data ? data->GetCareerLevel() : 1;
    if (OffersWellDone(_level)) {
        MenuController::Show(wellDoneMenu, true);
        if (SesMainMenu* sounds = SesMainMenu::Instance()) sounds->GoldSesi();
        SetWellDoneMenu();
    }
    SetLabel(levelText, "LEVEL " + std::to_string(_level));
    // The optional parts are hidden first because SetSpriteAndText only turns things on: a time
    // trial leaves all three rivals hidden, and a circuit race leaves the time hidden.
    for (const auto& picture : {monster1img, monster2img, monster3img}) ShowPicture(picture, false);
    MenuController::Show(timeContainer, false);
    SetSpriteAndText();
}

// Rewrites the labels from the stored level without offering the gift or playing its sound again.
// The gift texts are renewed only while that menu is open.
void CareerMenu::ApplyTexts() {
    SetMonsterYouAndOtherText();
    SetSpriteAndText();
    if (wellDoneMenu && wellDoneMenu->activeSelf()) SetWellDoneMenu();
}

void CareerMenu::SetWellDoneMenu() {
    const WellDoneTexts& t = ByLanguage(kWellDone, kEnglishWellDone, engine::Device::GetLanguage());
    SetLabel(wellDoneHeaderText, t.header);
    SetLabel(wellDoneInfoText, t.info);
    SetLabel(wellGiftInfoText, t.giftCaption);
    SetLabel(wellGiftText, "+" + std::to_string(WellDoneGift(_level)));
}

void CareerMenu::SetSpriteAndText() {
    const int mode = career::ModeOf(_level);
    // In Mode order, so the mode indexes it directly; ModeOf stays within 0 to 3 for any level.
    const std::shared_ptr<engine::Texture>* pictures[] = {&offroadRaceSP, &offroadSP, &pistSP, &trafficSP};
    if (levelImg) levelImg->texture = *pictures[mode];
    SetMonstersImgAndText(static_cast<int>(career::OpponentTrucks(_level).size()));
    if (career::HasTimeLimit(_level)) {
        MenuController::Show(timeContainer, true);
        const DATA* data = DATA::I();
        // Without DATA the seconds are worked out from the level alone.
        const int seconds = data ? data->GetTimeObjective() : DATA::TimeObjectiveForLevel(_level);
        SetLabel(timeText, std::to_string(seconds) + " sec");
    }
    const Language language = engine::Device::GetLanguage();
    SetObjectiveText(career::BriefingHeader(mode, language), career::BriefingInfo(mode, language));
}

void CareerMenu::SetMonstersImgAndText(int howManyCar) {
    const std::vector<int> trucks = career::OpponentTrucks(_level);
    const Ref<engine::ui::Image> images[] = {monster1img, monster2img, monster3img};
    const Ref<engine::ui::Text> names[] = {monster1Text, monster2Text, monster3Text};
    // The loop stops at the requested count, at the three picture slots or at the end of the
    // level's list, whichever comes first. Level 7, a traffic race in cycle 2, puts trucks 2 and 3
    // in the first two slots and leaves the third as it was.
    for (int k = 0; k < howManyCar && k < 3 && k < static_cast<int>(trucks.size()); ++k) {
        const int truck = trucks[static_cast<std::size_t>(k)];
        ShowPicture(images[k], true);
        ShowTruckPicture(images[k], monsterSPs, truck);
        // OpponentTrucks returns indices 0 to 9, so the name list needs at least ten entries.
        SetLabel(names[k], TruckNames()[static_cast<std::size_t>(truck)]);
    }
}

void CareerMenu::SetObjectiveText(const std::string& header, const std::string& info) {
    SetLabel(objectiveHeaderText, header);
    SetLabel(objectiveInfoText, info);
}

// ---- buttons ----

void CareerMenu::WellDone(Ref<Animator> anim) {
    // The button handlers return at once; the coroutines do the work, so the wait after a press
    // does not hold up the frame.
    StartCoroutine(WellDoneRun(anim));
}
void CareerMenu::Forward(Ref<Animator> anim) {
    StartCoroutine(ForwardRun(anim));
}
void CareerMenu::Back(Ref<Animator> anim) {
    StartCoroutine(BackRun(anim));
}
void CareerMenu::Home(Ref<Animator> anim) {
    StartCoroutine(HomeRun(anim));
}
void CareerMenu::UpgradeYourCar(Ref<Animator> anim) {
    StartCoroutine(UpgradeYourCarRun(anim));
}

engine::Routine CareerMenu::WellDoneRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    // OffersWellDone reads this mark, so the gift menu does not open again for this level.
    engine::Prefs::SetInt(keys::WellDoneGiftTaken(_level), 1);
    DATA* data = DATA::I();
    // The gift is paid before the menu is looked up, so a missing menu or truck screen does not
    // cost the player the money.
    if (data) {
        data->SetIncreaseOrDecreaseMoney(WellDoneGift(_level));
        data->didComeBackFromCareer = false;
    }
    MenuController::Show(wellDoneMenu, false);
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    if (!menu->carsMenu) {
        // No truck screen to spend the gift on: the briefing stays.
        engine::Log::Warning("No truck screen in the menu: the career briefing stays");
        co_return;
    }
    menu->SetCameraState("CarsMenuCam");
    MenuController::Show(menu->carsMenu, true);
    menu->UnloadUI();
}

engine::Routine CareerMenu::ForwardRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    // DATA is looked up after the wait, so no pointer is held across it. The argument true marks a
    // start from the menu; a restart from the result screen passes false.
    if (DATA* data = DATA::I()) data->OpenCareerLevelGame(true);
}

engine::Routine CareerMenu::BackRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    // The camera moves only when the flag is set, and clearing the flag makes that happen once.
    // Otherwise only the screens change.
    if (DATA* data = DATA::I(); data && data->didComeBackFromCareer) {
        data->didComeBackFromCareer = false;
        menu->SetCameraState("GameModesMenuCam");
    }
    MenuController::Show(menu->gameModesMenu, true);
    menu->UnloadUI();
}

engine::Routine CareerMenu::HomeRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.3};
    MenuController* menu = MenuController::I();
    if (!menu) co_return;
    // The reverse of BackRun: a set flag is cleared and the camera left alone, while an unset flag
    // or missing DATA sends the camera to the start menu.
    if (DATA* data = DATA::I(); data && data->didComeBackFromCareer)
        data->didComeBackFromCareer = false;
    else
        menu->SetCameraState("StartMenuCam");
    MenuController::Show(menu->startMenu, true);
    menu->UnloadUI();
}

engine::Routine CareerMenu::UpgradeYourCarRun(Ref<Animator> anim) {
    MenuButtonPress(anim);
    co_await engine::Wait::Seconds{0.2};
    // The argument is what sets this call apart from the endless screen's, which passes
    // upgradeFromEndless.
    if (MenuController* menu = MenuController::I()) menu->OpenUpgradeScreen(menu->upgradeFromCareer);
}

}  // namespace game

/*
 * Shows one truck at a time in the showroom and steps through the catalogue. CarMenuCarAtama
 * stores the index in DATA, puts the model on the platform and has CarsMenu refill its screen. The
 * arrow handlers call it with the neighbouring index and then drop the model left behind. Awake
 * must size allCars before Start shows the first truck.
 */
#include "garage/CarContainer.h"

#include <algorithm>

#include "ads/ReklamScript.h"
#include "data/DATA.h"
#include "data/PrefKeys.h"
#include "garage/CarsMenu.h"
#include "garage/MenuSound.h"
#include "garage/TruckCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "race/HudLinks.h"

namespace game {

using engine::Prefs;

namespace {
const engine::Vec3 kModelPosition(0.0f, 1.1f, 0.0f);
}

int CarContainer::CurrentTruck() {
    return DATA::I() ? DATA::I()->hangiCar : 0;
}

void CarContainer::PlayOnCar(int i, const std::string& trigger) {
    CarContainer* showroom = I();
    if (!showroom || i < 0 || i >= static_cast<int>(showroom->allCars.size())) return;
    hud::Fire(hud::AnimatorOf(showroom->allCars[i].get()), trigger);
}

void CarContainer::Awake() {
    // An instance that fails the claim keeps its list unsized, so the index checks below turn its
    // model calls into no-ops.
    if (!Claim(this)) return;
    allCars.assign(kGarageTruckCount, {});
}

void CarContainer::Start() {
    // On a first launch truck 0 becomes owned and best; the HasKey checks keep later progress from
    // being overwritten.
    if (!Prefs::HasKey(keys::CarOwned(0))) Prefs::SetInt(keys::CarOwned(0), 1);
    if (!Prefs::HasKey(keys::kMyBestCar)) Prefs::SetInt(keys::kMyBestCar, 0);
    myBestCar = Prefs::GetInt(keys::kMyBestCar, 0);
    nameArrayList = SplitNames(names, separateSembol.front().front());
    // Back from a race the player sees the truck they chose; at launch the best one they own.
    const ReklamScript* ads = ReklamScript::Instance();
    CarMenuCarAtama(ads && ads->isGameStart ? CurrentTruck() : myBestCar);
}

void CarContainer::CarMenuCarAtama(int i) {
    // The fallback comes before the index is stored, so hangiCar does not receive a value outside
    // the catalogue from here.
    if (i < 0 || i >= kGarageTruckCount) {
        engine::Log::Warning("Showroom: no truck " + std::to_string(i) + ", showing truck 0");
        i = 0;
    }
    if (DATA* data = DATA::I()) data->hangiCar = i;
    SetCarPlatformCar(i);
    if (CarsMenu* menu = CarsMenu::I()) menu->AbilityAta(i);
    // At either end the arrow that leads nowhere is hidden. It comes back in NextCar or
    // PreviousCar, when the player steps away from that end.
    if (i == 0) hud::Show(previousCar.get(), false);
    if (i == kGarageTruckCount - 1) hud::Show(nextCar.get(), false);
}

void CarContainer::SetCarPlatformCar(int i) {
    if (i < 0 || i >= static_cast<int>(allCars.size())) return;
    engine::GameObject* model = allCars[i].get();
    // A slot is empty on the first visit and again after DropModel, so the model is built from its
    // template; a live one is just switched on.
    if (!model) {
        if (i >= static_cast<int>(carTemplates.size()) || !carTemplates[i]) {
            engine::Log::Warning("Showroom: truck " + std::to_string(i) + " has no display model");
            return;
        }
        model = carTemplates[i]();
        allCars[i] = model;
    } else {
        model->SetActive(true);
    }
    if (carPlatform) model->transform().SetParent(&carPlatform->transform(), true);
    // Set after the parenting, so the model ends at this position whatever SetParent did to it.
    model->transform().SetPosition(kModelPosition);
}

void CarContainer::NextCar() {
    PlayMenuSound(MenuSound::Slide);
    hud::Fire(hud::AnimatorOf(nextCar.get()), "tikla");
    const int current = CurrentTruck();
    if (current == 0) hud::Show(previousCar.get(), true);
    // With ten trucks, stepping from 8 shows 9 and drops 8. A press at 9 shows 9 again and drops
    // the empty slot 8, so the truck on show survives.
    const int shown = std::min(current + 1, kGarageTruckCount - 1);
    CarMenuCarAtama(shown);
    DropModel(shown - 1);
}

void CarContainer::PreviousCar() {
    PlayMenuSound(MenuSound::Slide);
    hud::Fire(hud::AnimatorOf(previousCar.get()), "tikla");
    const int current = CurrentTruck();
    if (current == kGarageTruckCount - 1) hud::Show(nextCar.get(), true);
    const int shown = std::max(current - 1, 0);
    CarMenuCarAtama(shown);
    // Counted from the clamped index: at truck 0 this names slot 1, not the model on show.
    DropModel(shown + 1);
}

void CarContainer::DropModel(int i) {
    if (i < 0 || i >= static_cast<int>(allCars.size())) return;
    if (engine::GameObject* model = allCars[i].get()) engine::Destroy(model);
    // The emptied slot makes the next visit build a new model.
    allCars[i] = {};
}

}  // namespace game

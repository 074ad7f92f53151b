/*
 * Presents the daily gift and pays it out. OnEnable picks the full or empty chest from a flag in
 * DATA, GetBTN starts the coroutine that sets the flag, pays and closes the screen, and Close
 * starts one that just closes it. Because the flag lives in DATA, reopening the screen finds the
 * gift still taken.
 */
#include "garage/DailyChest.h"

#include "data/DATA.h"
#include "garage/MenuSound.h"
#include "garage/Wallet.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "race/HudLinks.h"

namespace game {

namespace {
bool GiftTaken() {
    return DATA::I() && DATA::I()->isDailyGiftTaken;
}
}  // namespace

void DailyChest::OnEnable() {
    // GetBtnRun closes the screen with the tick and the badge still on, so they are cleared at
    // each opening.
    hud::Show(okImg.get(), false);
    hud::Show(arti1000.get(), false);
    const bool taken = GiftTaken();
    // The two buttons are opposites: one of them is on offer, depending on whether the gift was
    // taken.
    hud::Show(getBtn.get(), !taken);
    hud::Show(closeBtn.get(), taken);
    hud::Show(chestFull.get(), !taken);
    hud::Show(chestEmpty.get(), taken);
}

void DailyChest::Start() {
    SetDailyGiftText();
}

void DailyChest::GetBTN(engine::ui::Animator* anim) {
    StartCoroutine(GetBtnRun(anim));
}

void DailyChest::Close(engine::ui::Animator* anim) {
    StartCoroutine(CloseRun(anim));
}

engine::Routine DailyChest::GetBtnRun(engine::Ref<engine::ui::Animator> anim) {
    // Taken at the press, so a second press while the chest opens pays nothing more.
    if (GiftTaken()) co_return;
    MenuButtonPress(anim);
    if (DATA* data = DATA::I()) data->isDailyGiftTaken = true;
    // Counted from the press, the chest opens at 0.3 s, the badge and money come at 0.5 s, the
    // tick at 0.9 s, and the screen closes at 1.9 s. The close button, hidden by OnEnable, is not
    // shown in between, so it cannot cut the run short before the money is added.
    co_await engine::Wait::Seconds{0.3};
    hud::Show(chestFull.get(), false);
    hud::Show(chestEmpty.get(), true);
    co_await engine::Wait::Seconds{0.2};
    hud::Show(arti1000.get(), true);
    hud::Show(getBtn.get(), false);
    PlayMenuSound(MenuSound::Gift);
    AddMoney(kGift);
    co_await engine::Wait::Seconds{0.4};
    hud::Show(okImg.get(), true);
    co_await engine::Wait::Seconds{1.0};
    gameObject().SetActive(false);
}

engine::Routine DailyChest::CloseRun(engine::Ref<engine::ui::Animator> anim) {
    MenuButtonPress(anim);
    // Leaves time for the press to be seen before the screen goes.
    co_await engine::Wait::Seconds{0.2};
    gameObject().SetActive(false);
}

std::string DailyChest::HeaderFor(engine::Language language) {
    using engine::Language;
    switch (language) {
        case Language::Turkish:
            return "GÜNLÜK ÖDÜL";
        case Language::Spanish:
            return "REGALO DIARIO";
        case Language::Portuguese:
            return "PRESENTE DIÁRIO";
        case Language::Indonesian:
            return "HADIAH HARIAN";
        case Language::German:
            return "TÄGLICHES GESCHENK";
        case Language::French:
            return "CADEAU QUOTIDIEN";
        case Language::Russian:
            return "ЕЖЕДНЕВНЫЙ ПОДАРОК";
        // English also serves languages without a case of their own, so the header is not left
        // blank.
        default:
            return "DAILY GIFT";
    }
}

void DailyChest::SetDailyGiftText() {
    hud::SetText(dailyChestText, HeaderFor(engine::Device::GetLanguage()));
}

}  // namespace game

/*
 * Drives the pause menu: it highlights the current control scheme, passes a new choice to
 * AllControl, and leaves by resuming, restarting or going home. The three ways out first restore
 * time and sound through AllGameUI. The highlight is refreshed from AllControl each time the menu
 * is enabled.
 */
#include "race/PauseMenu.h"

#include "data/DATA.h"
#include "drivers/AllControl.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "race/AllGameUI.h"

namespace game {

void PauseMenu::OnEnable() {
    const AllControl* control = AllControl::I();
    const int type = control ? control->controllerType : 0;
    // Without AllControl the type is 0, so classic is marked; any value other than 0 or 1 marks
    // gyro.
    if (type == 0)
        ClassicUIset();
    else if (type == 1)
        AlternativeUIset();
    else
        GyroUIset();
}

void PauseMenu::Mark(engine::GameObject* chosen) {
    const std::pair<engine::GameObject*, engine::GameObject*> choices[] = {
        {conClassic.get(), greenClassic.get()},
        {conAlternative.get(), greenAlternative.get()},
        {conGyro.get(), greenGyro.get()}};
    // All three choices are rewritten on each call, so the previous one shrinks back to scale 1
    // and loses its mark.
    for (auto [container, mark] : choices) {
        const bool isChosen = container == chosen;
        if (container)
            container->transform().SetLocalScale(isChosen ? engine::Vec3(1.2f, 1.2f, 1) : engine::Vec3(1));
        if (mark) mark->SetActive(isChosen);
    }
}

void PauseMenu::ClassicUIset() {
    Mark(conClassic.get());
}
void PauseMenu::AlternativeUIset() {
    Mark(conAlternative.get());
}
void PauseMenu::GyroUIset() {
    Mark(conGyro.get());
}

// If AllControl is absent, only the highlight moves and no scheme is changed.
void PauseMenu::SetClassic() {
    if (AllControl* control = AllControl::I()) control->SetClassic();
    ClassicUIset();
}
void PauseMenu::SetAlternative() {
    if (AllControl* control = AllControl::I()) control->SetAlternative();
    AlternativeUIset();
}
void PauseMenu::SetGyro() {
    if (AllControl* control = AllControl::I()) control->SetGyro();
    GyroUIset();
}

void PauseMenu::Resume() {
    AllGameUI::RestoreTimeAndSound();
    if (AllGameUI* host = AllGameUI::I()) host->isPaused = false;
    // Resuming destroys the menu object rather than hiding it, so isPaused is cleared on the host
    // beforehand.
    engine::Destroy(&gameObject());
}

void PauseMenu::Restart() {
    // Time and sound run again before the scene changes, so nothing is left stopped behind it.
    AllGameUI::RestoreTimeAndSound();
    if (DATA* data = DATA::I())
        data->Restart();
    else
        engine::Log::Warning("PauseMenu: no game data to restart the race with");
}

void PauseMenu::Home() {
    AllGameUI::RestoreTimeAndSound();
    if (DATA* data = DATA::I())
        data->OpenMainMenu();
    else
        engine::Log::Warning("PauseMenu: no game data to open the menu with");
}

}  // namespace game

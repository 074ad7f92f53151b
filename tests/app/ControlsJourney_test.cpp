// The controls page through the real program: from the start screen to the settings screen and
// its controls page, rebinding a key, switching to left-handed and calibrating the tilt.
#include <gtest/gtest.h>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

// One run walks through the whole page, so the steps depend on each other: the settings screen
// must be open before its Controls button exists for the player, and closing the page must lead
// back to it. Each change is checked as a stored preference, and most also as the text on screen.
TEST(ControlsJourney, RebindingSwitchAndCalibrationAreStoredFromTheSettingsScreen) {
    ScratchDir dir;
    const std::string script = dir / "controls.txt";
    // The tilt is set and held for half a second before SetLevel, so the calibration has a steady
    // value to take. It is stored as the raw 0.25 but shown as an angle: the arcsine of 0.25 is
    // about 14.5 degrees, which appears as 14°.
    WriteFile(script,
              "wait-until shown StartMenu/Settings timeout 5\n"
              "click StartMenu/Settings\n"
              "wait-until shown SettingsMenu/Panel/Controls timeout 3\n"
              "click SettingsMenu/Panel/Controls\n"
              "wait-until shown ControlsMenu/Panel/LeftHanded timeout 3\n"
              "expect text ControlsMenu/Panel/LeftHanded/Label \"OFF\"\n"
              "click ControlsMenu/Panel/LeftHanded\n"
              "wait 0.1\n"
              "expect text ControlsMenu/Panel/LeftHanded/Label \"ON\"\n"
              "expect pref leftHanded 1\n"
              "click Bindings/Brake/Key\n"
              "wait 0.1\n"
              "expect text Bindings/Brake/Key/Label \"PRESS…\"\n"
              "key tap B\n"
              "wait 0.1\n"
              "expect text Bindings/Brake/Key/Label \"B\"\n"
              "expect pref keyBrake 5\n"
              "tilt 0.25\n"
              "wait 0.5\n"
              "click ControlsMenu/Panel/SetLevel\n"
              "wait 0.1\n"
              "expect text ControlsMenu/Panel/Level \"14°\"\n"
              "expect pref tiltLevel 0.25\n"
              "click DeadZone/Next\n"
              "wait 0.1\n"
              "expect pref tiltDeadZone 0.025\n"
              "click ControlsMenu/Panel/Close\n"
              "wait 0.3\n"
              "expect hidden ControlsMenu\n"
              "expect shown SettingsMenu/Panel/Controls\n");
    // No scene is given, so the run opens on the start screen as a player's would. Every
    // expectation is in the script, which makes the exit status the whole verdict.
    auto r = RunMudline({"--headless", "--data-dir", dir / "data", "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

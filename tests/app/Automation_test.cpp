// Scripts played by the real mudline binary against the check scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own scratch folder and no
// stored preferences. Several runs inside one test share that folder.
class AutomationTest : public ::testing::Test {
  protected:
    // Writes the script over the previous one and runs it in ScriptCheck. The extra arguments go
    // after the fixed ones, and 2000 frames is the ceiling for a run that its script does not end
    // sooner.
    testing_support::ProcessResult Play(const std::string& script, std::vector<std::string> extra = {}) {
        const std::string file = dir_ / "script.txt";
        WriteFile(file, script);
        std::vector<std::string> args = {
            "--headless",  "--scene",  "ScriptCheck",        "--frames", "2000", "--data-dir",
            dir_ / "data", "--report", dir_ / "report.json", "--script", file};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunMudline(args);
    }
    // Parses with exceptions off, so malformed text gives a discarded value instead of throwing.
    // Check is_object() before reading deeply, as the race test does.
    json Report() { return json::parse(ReadFile(dir_ / "report.json"), nullptr, false); }
    ScratchDir dir_;
};

// The failing wait has to stay on the fourth line, counted from 1, because the timeout test looks
// for that number in the output.
const char* kTimeoutScript =
    "wait-until scene ScriptCheck timeout 5\n"
    "expect text Status \"Not pressed\"\n"
    "click PressMe\n"
    "wait-until log never-written-on-purpose timeout 0.2  # times out: a failure on line 4\n";

}  // namespace

// The button is clicked once by a longer path and once by its bare name. Both must reach the same
// object, which is why the counter ends at 2.
TEST_F(AutomationTest, AButtonClickChangesTheLabelAndWritesAPreference) {
    auto r = Play(
        "wait-until scene ScriptCheck timeout 5\n"
        "expect text Status \"Not pressed\"\n"
        "expect pref-absent scriptCheckClicks\n"
        "click Panel/PressMe\n"
        "wait 0.1\n"
        "expect text Status \"Pressed 1\"\n"
        "click PressMe\n"
        "wait 0.1\n"
        "expect pref scriptCheckClicks 2\n"
        "expect shown PressMe\n"
        "expect hidden HiddenPanel\n"
        "expect no-log \"failed\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Report()["preferences"]["scriptCheckClicks"], 2);
}

TEST_F(AutomationTest, OneWrongExpectationFailsWithItsLineNumber) {
    auto r = Play(
        "wait-until scene ScriptCheck timeout 5\n"
        "click PressMe\n"
        "wait 0.1\n"
        "expect text Status \"Pressed 7\"\n"
        "expect pref scriptCheckClicks 1\n");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("script line 4"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("script line 5"), std::string::npos) << "only the wrong line fails\n" << r.output;
}

// Each case must fail for its own reason, so the output is searched for the reason as well as the
// exit status.
TEST_F(AutomationTest, ClicksThatAFingerCouldNotMakeFail) {
    struct Case {
        const char* target;
        const char* reason;
    };
    const Case cases[] = {
        {"Disabled", "is disabled"},
        {"Covered", "is covered by Canvas/Panel/Cover"},
        {"HiddenPanel", "is hidden"},
        {"Nowhere", "no object at Nowhere"},
    };
    for (const Case& c : cases) {
        auto r = Play(std::string("wait-until scene ScriptCheck timeout 5\nclick ") + c.target + "\n");
        EXPECT_EQ(r.exitCode, 1) << c.target;
        EXPECT_NE(r.output.find("script line 2: "), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    }
}

TEST_F(AutomationTest, TimeoutsFailAndTheRunStillEnds) {
    auto r = Play(kTimeoutScript);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("script line 4: timed out"), std::string::npos) << r.output;
    // Fewer than 2000 frames shows that the script ended the run and not the frame limit.
    EXPECT_LT(Report()["frames"]["count"].get<int>(), 2000);
}

TEST_F(AutomationTest, ScreenshotsAreWrittenHeadlessAsPng) {
    const std::string shot = dir_ / "shot.png";
    // Covers both ways to take a picture in one run: the script step writes shot.png and the
    // command line option writes exit.png.
    auto r = Play("wait-until scene ScriptCheck timeout 5\nscreenshot " + shot + "\n",
                  {"--screenshot", dir_ / "exit.png"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Compares the eight-byte PNG signature. A shorter file gives a shorter substr and fails the
    // comparison without throwing, unless it is empty, which also just compares unequal.
    for (const std::string& file : {shot, std::string(dir_ / "exit.png")})
        EXPECT_EQ(ReadFile(file).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << file;
}

// Calls the binary directly because Play fixes the scene to ScriptCheck and the run to 2000
// frames, while this script waits 9 and then 75 seconds in Level1.
TEST_F(AutomationTest, ACareerRaceStartedDirectlyIsDrivenToTheFinishAndReported) {
    const std::string file = dir_ / "race.txt";
    WriteFile(file,
              "wait-until scene Level1 timeout 5\n"
              "expect text Brake/Label \"BRAKE\"\n"
              "wait 9\n"
              "drive centre\n"
              "wait 75\n");
    auto r = RunMudline({"--headless", "--scene", "Level1", "--game-type", "career", "--data-dir",
                         dir_ / "data", "--report", dir_ / "report.json", "--script", file, "--seed", "3"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json race = Report()["race"];
    ASSERT_TRUE(race.is_object()) << Report().dump();
    EXPECT_EQ(race["scene"], "Level1");
    EXPECT_EQ(race["gameType"], "career");
    EXPECT_EQ(race["level"], 1);
    EXPECT_EQ(race["finishReason"], "finish-line");
    EXPECT_GT(race["remainingTime"].get<double>(), 0.0);
    // Asserted before the first entry is read, since indexing an empty list would not give a
    // usable row.
    ASSERT_EQ(race["standings"].size(), 1u);
    EXPECT_EQ(race["standings"][0]["name"], "YOU");
}

// Status 2 means the command line was refused before playing, as opposed to status 1 for a script
// that ran and failed.
TEST_F(AutomationTest, GameTypeOnlyGoesWithARaceScene) {
    auto r = RunMudline({"--headless", "--scene", "ScriptCheck", "--game-type", "league", "--frames", "1",
                         "--data-dir", dir_ / "data"});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--game-type applies to race scenes only"), std::string::npos) << r.output;
}

TEST_F(AutomationTest, ScriptsThatCannotRunAreRefusedWithStatusTwo) {
    const std::string big = dir_ / "big.txt";
    // 1024 * 1024 + 1 is 1048577 bytes, one more than 1 MiB, so the file is just over the limit.
    WriteFile(big, std::string(1024 * 1024 + 1, '\n'));
    const std::string values = dir_ / "values.txt";
    WriteFile(values, "wait 1\npref set money 1e39\nexpect pref money 1e-50\nwait nan\n");
    struct Case {
        std::string script;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"/dev/zero", {"not a regular file"}},
        {dir_.path(), {"is actually a directory"}},
        {big, {"larger than 1 MiB"}},
        {values, {"values.txt:2:", "values.txt:3:", "values.txt:4:"}},
    };
    for (const Case& c : cases) {
        // Passes the path itself as the script, which Play cannot do because it always writes a
        // file of its own.
        auto r = RunMudline({"--headless", "--scene", "ScriptCheck", "--frames", "10", "--data-dir",
                             dir_ / "data", "--script", c.script});
        EXPECT_EQ(r.exitCode, 2) << c.script << "\n" << r.output;
        for (const std::string& m : c.mentions) EXPECT_NE(r.output.find(m), std::string::npos) << r.output;
    }
}

TEST_F(AutomationTest, FailedWritesFailTheRunAndDevicesAreNeverReplaced) {
    // A screenshot step onto a full disk fails its line; the report still goes to a device in place.
    auto r = Play("wait-until scene ScriptCheck timeout 5\nscreenshot /dev/full\n");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("script line 2: could not write /dev/full"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Screenshot written"), std::string::npos) << r.output;
    // This run has no script, so its status 1 can come only from the picture taken at exit.
    auto atExit = RunMudline({"--headless", "--scene", "ScriptCheck", "--frames", "3", "--data-dir",
                              dir_ / "data", "--screenshot", "/dev/full", "--report", "/dev/null"});
    // Writing to a temporary file and renaming it over the target would leave a regular file here,
    // so this shows that the device was written in place.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(atExit.exitCode, 1) << atExit.output;
    EXPECT_NE(atExit.output.find("not written"), std::string::npos) << atExit.output;
}

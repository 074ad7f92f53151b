// The real mudline binary, run headless.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/prefs/Prefs.h"
#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

using engine::Prefs;
using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

namespace {

// Gives a test its own scratch folder, since the framework builds a new fixture object for each
// test. Paths for the data folder and the report are derived from it, so runs within one test
// share them while different tests do not.
class ProgramTest : public ::testing::Test {
  protected:
    // Names the folder without creating it. The tests rely on that: one checks that a refused run
    // leaves it absent, and another creates it itself to plant a broken database.
    std::string Data() const { return dir_ / "data"; }
    std::string ReportFile() const { return dir_ / "report.json"; }
    // A headless run with its own data folder and a report; returns the parsed report.
    json RunForReport(std::vector<std::string> extra, int expectedExit = 0) {
        // The extra arguments go after the common ones, so a caller adds only what its test is
        // about.
        std::vector<std::string> args = {"--headless", "--data-dir", Data(), "--report", ReportFile()};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = RunMudline(args);
        // A wrong exit status is recorded but does not stop the helper, so the caller still gets
        // whatever report was written.
        EXPECT_EQ(r.exitCode, expectedExit) << r.output;
        last_ = r.output;
        // With exceptions switched off, a missing or broken report gives a discarded value instead
        // of a throw. Callers see that as is_object() being false.
        return json::parse(ReadFile(ReportFile()), nullptr, false);
    }
    ScratchDir dir_;
    // Printed output of the latest RunForReport call, kept here because the return value is
    // already taken by the report.
    std::string last_;
};

}  // namespace

TEST_F(ProgramTest, BadCommandLinesExitTwoWithUsageAndWriteNothing) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "minus"},
        {"--quality", "5"},
        {"--script", dir_ / "missing.txt"},
        {"--scene", "NoSuchScene"},
        {"--ads", "maybe"},
    };
    // The row is copied because valid flags are appended to it. Those flags are accepted elsewhere
    // in these tests, so the refusal must come from the row's own arguments.
    for (auto args : cases) {
        SCOPED_TRACE(args[0]);
        args.insert(args.end(),
                    {"--headless", "--frames", "1", "--data-dir", Data(), "--report", ReportFile()});
        auto r = RunMudline(args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find("Usage: mudline"), std::string::npos) << r.output;
        // Neither path is created by the test, so finding one means the refused run made it. This
        // also holds from one row to the next, as they share both paths.
        EXPECT_FALSE(std::filesystem::exists(ReportFile()));
        EXPECT_FALSE(std::filesystem::exists(Data())) << "a refused run touched the data folder";
    }
}

TEST_F(ProgramTest, AShortHeadlessRunReportsTheMenuScene) {
    json report = RunForReport({"--frames", "3"});
    ASSERT_TRUE(report.is_object()) << ReadFile(ReportFile());
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_EQ(report["frames"]["count"], 3);
    EXPECT_TRUE(report["preferences"].is_object());
    EXPECT_TRUE(std::filesystem::exists(Data() + "/" + Prefs::kFileName));
}

TEST_F(ProgramTest, StoredPreferencesAppearInTheReportWithTheirTypes) {
    Prefs::Open(Data());
    // The values cover what could be lost on the way: zero, a negative number, a float with no
    // exact binary form, a float with a whole value, and a key holding both kinds of quote mark.
    Prefs::SetInt("money", 125000);
    Prefs::SetInt("hangiCar", 0);
    Prefs::SetFloat("musicVolume", 0.1f);
    Prefs::SetFloat("whole", 2.0f);
    Prefs::SetInt("it's \"quoted\"", -7);
    // The folder must be released before the program starts. While this process holds it, a
    // bounded run would get only read access, as the test of a second game shows.
    Prefs::Close();

    json report = RunForReport({"--frames", "2"});
    const json& prefs = report["preferences"];
    ASSERT_TRUE(prefs.is_object()) << report.dump();
    EXPECT_TRUE(prefs["money"].is_number_integer());
    EXPECT_EQ(prefs["money"], 125000);
    EXPECT_EQ(prefs["hangiCar"], 0);
    EXPECT_TRUE(prefs["musicVolume"].is_number_float());
    EXPECT_EQ(prefs["musicVolume"].get<double>(), 0.1);  // shortest form, not 0.100000001490116
    // A float of 2.0 must not turn into the integer 2 in the report, or a reader could no longer
    // tell the stored type.
    EXPECT_TRUE(prefs["whole"].is_number_float());
    EXPECT_EQ(prefs["it's \"quoted\""], -7);

    // The run left them as they were.
    Prefs::Open(Data());
    EXPECT_EQ(Prefs::GetInt("money"), 125000);
    EXPECT_EQ(Prefs::GetFloat("musicVolume"), 0.1f);
    Prefs::Close();
}

TEST_F(ProgramTest, LanguageAndQualityFlagsWinOverTheEnvironment) {
    struct Case {
        std::vector<std::string> args;
        std::string localeEnv;
        const char* language;
        int quality;
    };
    // The first row shows what the environment alone gives, and the next two show flags overriding
    // it. In the last, the unknown language xx ends as en although LANG says de, so a bad flag
    // does not fall back to the environment. Quality is 2 wherever no flag sets it.
    const Case cases[] = {
        {{}, "LANG=tr_TR.UTF-8", "tr", 2},
        {{"--lang", "pt_BR"}, "LANG=tr_TR.UTF-8", "pt", 2},
        {{"--lang", "zh_CN", "--quality", "0"}, "LANG=C", "zh", 0},
        {{"--lang", "xx"}, "LANG=de_DE", "en", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localeEnv);
        std::vector<std::string> args = {"--headless", "--frames", "1",         "--data-dir",
                                         Data(),       "--report", ReportFile()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // LC_ALL and LC_MESSAGES take precedence over LANG, so they are emptied here. Otherwise
        // the settings of the machine running the tests would decide the language.
        auto r = RunMudline(args, {"LC_ALL=", "LC_MESSAGES=", c.localeEnv});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        json report = json::parse(ReadFile(ReportFile()), nullptr, false);
        EXPECT_EQ(report["device"]["language"], c.language);
        EXPECT_EQ(report["device"]["quality"], c.quality);
    }
}

TEST_F(ProgramTest, WithoutDataDirTheDatabaseGoesUnderXdgDataHome) {
    const std::string xdg = dir_ / "xdg";
    auto r = RunMudline({"--headless", "--frames", "1"}, {"XDG_DATA_HOME=" + xdg});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    struct stat st {};
    ASSERT_EQ(::stat((xdg + "/mudline").c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries. The
    // folder must be open to its owner alone: 0700 gives no rights to group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(xdg + "/mudline/" + Prefs::kFileName));
}

TEST_F(ProgramTest, ADamagedDatabaseIsSetAsideAndTheRunGoesOn) {
    // The folder does not exist yet, and the bad file has to be in place before the program first
    // opens it.
    std::filesystem::create_directories(Data());
    WriteFile(Data() + "/" + Prefs::kFileName, "these bytes are not a database");
    json report = RunForReport({"--frames", "2"});
    EXPECT_EQ(report["scene"], "MainMenu");
    EXPECT_TRUE(report["preferences"].is_object());
    EXPECT_NE(last_.find("moved it to"), std::string::npos) << last_;
    // The warning is in the report's log too.
    bool reported = false;
    // Looks through the whole log, because other lines may come before or after the warning. The
    // level is compared first, and the text is read only for lines that are warnings.
    for (const json& line : report["log"])
        reported |= line["level"] == "warning" &&
                    line["text"].get<std::string>().find("moved it to") != std::string::npos;
    EXPECT_TRUE(reported) << report["log"].dump();
    // A working database took its place.
    EXPECT_EQ(ReadFile(Data() + "/" + Prefs::kFileName).substr(0, 16), std::string("SQLite format 3\0", 16));
    // The old file is looked for by its content, as the test does not fix the name it was moved
    // to. Finding the same bytes also proves that nothing in them was changed.
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(Data()))
        keptAside |= ReadFile(e.path().string()) == "these bytes are not a database";
    EXPECT_TRUE(keptAside);
}

TEST_F(ProgramTest, AScriptDecidesTheExitStatusAndItsPreferencesReachTheReport) {
    struct Case {
        const char* name;
        std::string script;
        int exitCode;
        // Text the output must contain. An empty string is found in any output, so the successful
        // row makes no demand here.
        const char* printed;
    };
    // The statuses separate the outcomes: 0 when the script completes, 1 when an expectation fails
    // or the run ends too early, 2 when the script cannot be parsed. In the last row the 600
    // frames of the command below run out before the 100 seconds of waiting do.
    const Case cases[] = {
        {"every expectation holds", "wait-until scene MainMenu\npref set money 900\nexpect pref money 900\n",
         0, ""},
        {"an expectation fails", "wait 0.1\nexpect scene Level1\n", 1, "script line 2"},
        {"a malformed line", "wait 0.1\nfly to the moon\n", 2, ":2:"},
        {"cut short by the frame limit", "wait 100\n", 1, "stopped before its last step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = dir_ / "script.txt";
        WriteFile(script, c.script);
        // The rows share one report path, so the previous report is removed. Otherwise a run that
        // wrote none could pass on the file left by an earlier row.
        std::filesystem::remove(ReportFile());
        auto r = RunMudline({"--headless", "--frames", "600", "--data-dir", Data(), "--report", ReportFile(),
                             "--script", script});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.printed), std::string::npos) << r.output;
        if (c.exitCode == 0) {
            json report = json::parse(ReadFile(ReportFile()), nullptr, false);
            EXPECT_EQ(report["preferences"]["money"], 900);
            EXPECT_LT(report["frames"]["count"].get<int>(), 600) << "the run should end with its script";
        }
    }
}

TEST_F(ProgramTest, TerminatingAnEndlessRunStillWritesTheReport) {
    // Neither a frame limit nor a script is given, so nothing in these arguments would end the run
    // by itself.
    auto r = RunMudline({"--headless", "--data-dir", Data(), "--report", ReportFile()}, {},
                        "Scene loaded: MainMenu");
    // Rules out an end forced by the time limit, which would say nothing about an orderly stop.
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    json report = json::parse(ReadFile(ReportFile()), nullptr, false);
    EXPECT_EQ(report["scene"], "MainMenu");
}

TEST_F(ProgramTest, WithoutADisplayAGameRefusesToStartAndABoundedRunGoesHeadless) {
    // Emptied so that a display or a video driver setting on the test machine cannot count as a
    // place to open a window.
    const std::vector<std::string> noDisplay = {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="};
    // Without --frames this is a game meant for a player, and having nowhere to show it is an
    // error. The bounded run below asks for three frames and can do its work unseen, so it goes on
    // with a notice.
    auto game = RunMudline({"--data-dir", Data()}, noDisplay);
    EXPECT_EQ(game.exitCode, 1) << game.output;
    EXPECT_NE(game.output.find("no display"), std::string::npos) << game.output;

    auto bounded = RunMudline({"--frames", "3", "--data-dir", Data(), "--report", ReportFile()}, noDisplay);
    EXPECT_EQ(bounded.exitCode, 0) << bounded.output;
    EXPECT_NE(bounded.output.find("No display: running headless"), std::string::npos) << bounded.output;
}

TEST_F(ProgramTest, ASecondGameOnTheSameFolderSaysSoAndABoundedRunOnlyReadsIt) {
    // This test plays the first game: it holds the folder while the others start.
    Prefs::Open(Data());
    Prefs::SetInt("money", 450);

    // Has neither a frame limit nor a script, so it counts as a second game and is refused even
    // though it is headless.
    auto second = RunMudline({"--headless", "--data-dir", Data()});
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;

    const std::string script = dir_ / "read.txt";
    // The first step proves that the reader sees the stored 450. The second changes the value to 9
    // and must succeed for the script, yet must not reach the folder.
    WriteFile(script, "expect pref money 450\npref set money 9\n");
    auto reader = RunMudline({"--headless", "--data-dir", Data(), "--script", script});
    EXPECT_EQ(reader.exitCode, 0) << reader.output;
    EXPECT_NE(reader.output.find("read-only"), std::string::npos) << reader.output;

    // Closed and opened again so that the check reads what the folder holds after the reader has
    // finished.
    Prefs::Close();
    Prefs::Open(Data());
    EXPECT_EQ(Prefs::GetInt("money"), 450);  // the reader's change stayed in its own memory
    Prefs::Close();
}

// The endless traffic run through the real program: a scripted drive, then the report's traffic
// section says what the pool did.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

// Runs one script in one scene and returns the parsed report. The seed is fixed, so the traffic is
// the same each time. A failed run is recorded but still returns, and an unreadable report comes
// back as a discarded value.
json RunScene(const ScratchDir& dir, const std::string& scene, const std::string& script) {
    const std::string scriptPath = dir / "drive.txt", report = dir / "report.json";
    WriteFile(scriptPath, script);
    auto run = RunMudline({"--headless", "--scene", scene, "--seed", "5", "--data-dir", dir / "data",
                           "--script", scriptPath, "--report", report});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return json::parse(ReadFile(report), nullptr, false);
}

// Drives for half a minute after a nine-second wait, then reads the pool's state at the end. The
// distance check asks for at least six waves' worth, 180 * 6 = 1080 m.
TEST(TrafficRun, WavesAreOnTheRoadAheadAfterHalfAMinuteOfDriving) {
    ScratchDir dir;
    json r = RunScene(dir, "EndlessTraffic",
                      "wait-until scene EndlessTraffic timeout 5\n"
                      "wait 9\n"
                      "drive centre\n"
                      "wait 30\n"
                      "expect no-log \"could not be loaded\"\n");
    ASSERT_TRUE(r["traffic"].is_object()) << r.dump();
    const json& t = r["traffic"];
    EXPECT_EQ(t["pooled"], 9);
    EXPECT_EQ(t["filled"], true);
    // How many cars are out at the last frame depends on where the waves stand, so a range is
    // checked: at least two, and no more than the pool holds.
    EXPECT_GE(t["onRoad"].get<int>(), 2);
    EXPECT_LE(t["onRoad"].get<int>(), 9);
    // A wave every 180 m: the player has covered well over a kilometre.
    EXPECT_GE(t["nextSpawnDist"].get<double>(), 180.0 * 6);
    for (const json& car : t["cars"]) {
        // Cars waiting in the pool have no place on the road to check, so only active ones must
        // lie within 7 units of the centre.
        if (!car["onRoad"].get<bool>()) continue;
        const double lane = car["lane"].get<double>();
        EXPECT_LE(std::fabs(lane), 7.0) << car.dump();
    }
}

TEST(TrafficRun, ScenesWithoutTrafficReportNone) {
    ScratchDir dir;
    json r = RunScene(dir, "EndlessOffroad", "wait-until scene EndlessOffroad timeout 5\nwait 1\n");
    // Must come before the lookup. Indexing this object with a missing key would insert a null,
    // and the next check would then pass without the report having the section.
    EXPECT_TRUE(r.contains("traffic"));
    EXPECT_TRUE(r["traffic"].is_null());
}

}  // namespace

// The centre-line test driver, which steers only through the player's buttons, finishes the
// generated offroad road with its crests, jumps and bends without the truck ever being put back
// on the road: the barriers hold it and every crest lands on straight road.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

TEST(HoldsTheRoad, TheTestDriverFinishesLevel1WithNoRecoveryAtThreeSeeds) {
    ScratchDir dir;
    const std::string script = dir / "drive.txt";
    WriteFile(script,
              "wait 9\n"
              "drive centre\n"
              "wait 80\n"
              "expect no-log \"Araç kurtarılıyor\"\n");
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        const std::string report = dir / ("report" + std::to_string(seed) + ".json");
        auto run =
            RunMudline({"--headless", "--scene", "Level1", "--seed", std::to_string(seed), "--data-dir",
                        dir / ("data" + std::to_string(seed)), "--script", script, "--report", report});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        json race = json::parse(ReadFile(report), nullptr, false)["race"];
        ASSERT_TRUE(race.is_object());
        EXPECT_EQ(race["finishReason"], "finish-line");
    }
}

}  // namespace

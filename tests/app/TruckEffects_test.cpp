// The real program's race: braking lights the brake lamps, smokes the front tyres and lays skid
// marks that stay on the road once the brake is let go.
#include <gtest/gtest.h>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

namespace {

using testing_support::RunMudline;
using testing_support::ScratchDir;
using testing_support::WriteFile;

TEST(TruckEffectsRun, BrakingLightsTheLampsAndLeavesSkidMarks) {
    ScratchDir dir;
    const std::string file = dir / "brake.txt";
    WriteFile(file,
              "wait-until scene Level1 timeout 5\n"
              "wait 9\n"
              "drive centre\n"
              "wait 4\n"
              "expect hidden YOU/frenLamba\n"
              "key down S\n"
              "wait 0.8\n"
              "expect shown YOU/frenLamba\n"
              "expect shown YOU/WheelFL/WheelPose/WheelEffects/SkidTrail\n"
              "expect shown YOU/WheelFR/WheelPose/WheelEffects/SkidTrail\n"
              "key up S\n"
              "wait 0.5\n"
              "expect hidden YOU/frenLamba\n"
              "expect shown \"Skid Trails - Detached/SkidTrail\"\n");
    auto r = RunMudline({"--headless", "--scene", "Level1", "--game-type", "career", "--frames", "1500",
                         "--data-dir", dir / "data", "--script", file, "--seed", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace

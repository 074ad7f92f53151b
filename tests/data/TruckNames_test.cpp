/*
 * Checks the truck name table, whose order matters because callers pick names by index, the
 * upper-case league key made from a name, and the splitting of "<"-separated lists.
 */
#include "data/TruckNames.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TruckNames, TenNamesInIndexOrder) {
    const auto& names = TruckNames();
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "Bull Frog");
    EXPECT_EQ(names[2], "Mac FLY");
    EXPECT_EQ(names[3], "Drift King");
    EXPECT_EQ(names[9], "Ranger");
    EXPECT_EQ(LeaguePointsKey(names[2]), "MAC FLY");
    EXPECT_EQ(LeaguePointsKey(names[0]), "BULL FROG");
}

TEST(TruckNames, SplitDropsEmptyEntries) {
    // Spaces are kept, so "b c" stays one name.
    EXPECT_EQ(SplitNames("<a<<b c<"), (std::vector<std::string>{"a", "b c"}));
    EXPECT_TRUE(SplitNames("").empty());
    EXPECT_TRUE(SplitNames("<<").empty());
}

}  // namespace
}  // namespace game

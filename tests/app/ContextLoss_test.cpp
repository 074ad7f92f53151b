// The real program losing its GL context, as a phone takes it in the background, and drawing the
// same frame again in a new one: in the middle of a race, and on the career screen with its truck
// pictures and text.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/JourneyFixture.h"
#include "support/PixelCompare.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

Picture Load(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

// Pixels in a box whose colour passes `keep`.
template <class Keep>
int Count(const Picture& p, int x0, int y0, int x1, int y1, Keep keep) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* px = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            n += keep(px[0], px[1], px[2]);
        }
    return n;
}

class ContextLossJourney : public testing_support::JourneyTest {
  protected:
    // Plays `script` (whose shots are "before.png" and "after.png" in the test's folder) and
    // compares the two pictures.
    void ExpectTheSamePicture(const std::string& script, std::vector<std::string> extra = {}) {
        auto r = Play(script, std::move(extra));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        before_ = Load(dir_ / "before.png");
        after_ = Load(dir_ / "after.png");
        ASSERT_GT(before_.width, 0) << r.output;
        ASSERT_EQ(before_.width, after_.width);
        ASSERT_EQ(before_.height, after_.height);
        EXPECT_EQ(testing_support::DifferingPixels(before_.rgba, after_.rgba, 2), 0)
            << "the same frame, drawn in a new context";
        if (const char* dir = std::getenv("MUDLINE_TEST_SHOTS")) {
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            testing_support::WriteFile(std::string(dir) + "/" + info->name() + ".png",
                                       testing_support::ReadFile(dir_ / "after.png"));
        }
    }
    std::string Shots() const {
        return "screenshot " + std::string(dir_ / "before.png") +
               "\n"
               "release-context\n"
               "screenshot " +
               std::string(dir_ / "after.png") +
               "\n"
               "expect log \"GL context made again\"\n";
    }
    Picture before_, after_;
};

TEST_F(ContextLossJourney, InTheMiddleOfARaceTheViewComesBackUnchanged) {
    ExpectTheSamePicture(
        "wait-until scene Level1 timeout 5\n"
        "wait 9\n"
        "drive centre\n"
        "wait 3\n" +
            Shots() +
            "wait 1\n"  // and the race goes on drawing
            "screenshot " +
            std::string(dir_ / "later.png") + "\n",
        {"--scene", "Level1", "--game-type", "career", "--seed", "3"});
    EXPECT_GT(Load(dir_ / "later.png").width, 0);
}

TEST_F(ContextLossJourney, TheCareerScreenKeepsItsTruckPicturesAndText) {
    ExpectTheSamePicture(
        "wait-until shown StartMenu timeout 5\n"
        "click Play\n"
        "wait-until shown CarsMenu timeout 2\n"
        "click CarsMenu/Forward\n"
        "wait-until shown GameModesMenu timeout 2\n"
        "click Career\n"
        "wait-until shown UI_CareerMenu timeout 3\n"
        "wait 1\n" +
        Shots());
    ASSERT_EQ(after_.width, 1280);
    // Bull Frog's picture in the "YOU" panel: bright green, found nowhere else on this screen.
    auto brightGreen = [](int r, int g, int b) { return g > 150 && r < 140 && b < 100; };
    EXPECT_GT(Count(after_, 720, 410, 870, 510, brightGreen), 300);
    // The "CAREER" title in white letters.
    auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
    EXPECT_GT(Count(after_, 500, 40, 780, 100, white), 1500);
}

}  // namespace

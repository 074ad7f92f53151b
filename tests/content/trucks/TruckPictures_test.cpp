// Truck pictures rendered from the trucks' own models, and the display model they are made from.
#include "content/trucks/TruckPictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"
#include "vehicle/DriveNew.h"

namespace content {
namespace {

class TruckPicturesTest : public testing_support::EngineTest {};

// Share of opaque pixels, and the mean colour of them.
struct Coverage {
    // From 0 to 1, over the whole picture.
    double opaque = 0;
    // Channels from 0 to 1. Stays black when no pixel is opaque.
    engine::Vec3 mean{0.0f};
};
Coverage Measure(const engine::Texture& t) {
    Coverage c;
    const auto& px = t.pixels();
    long n = 0;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        // Pixels less than half opaque are left out entirely, so soft edges neither add to the
        // share nor tint the mean.
        if (px[i + 3] < 128) continue;
        ++n;
        c.mean += engine::Vec3(px[i], px[i + 1], px[i + 2]) / 255.0f;
    }
    // Divides by all pixels, not just the opaque ones, so the texture must have at least one.
    c.opaque = double(n) / double(px.size() / 4);
    if (n) c.mean /= float(n);
    return c;
}

TEST_F(TruckPicturesTest, PictureFillsWhenTheRendererNextDrawsAndKeepsItsTexture) {
    auto frog = TruckPicture(0);
    ASSERT_TRUE(frog);
    EXPECT_EQ(frog->width(), kTruckPictureWidth);
    // Has to be measured before the ReadPixels call below, which makes the renderer draw and so
    // fills the picture.
    EXPECT_EQ(Measure(*frog).opaque, 0.0) << "nothing is drawn before the renderer draws";
    auto& renderer = engine().System<engine::Renderer>();
    if (renderer.ReadPixels().empty()) GTEST_SKIP() << "no OpenGL context here";
    const Coverage c = Measure(*frog);
    // The truck fills a good part of the picture, and the corners stay see-through.
    EXPECT_GT(c.opaque, 0.15);
    EXPECT_LT(c.opaque, 0.8);
    // Byte 3 is the alpha of the first pixel, which is the bottom left corner because rows run
    // bottom up.
    EXPECT_LT(frog->pixels()[3], 10);
    EXPECT_GT(c.mean.y, c.mean.z) << "Bull Frog is green";
    EXPECT_EQ(TruckPicture(0), frog) << "one texture per truck for the run";
    if (const char* dir = std::getenv("MUDLINE_PICTURE_DIR")) {
        engine::Image out{frog->width(), frog->height(), {}};
        const auto& px = frog->pixels();
        // Copies whole rows from the last to the first, which turns the picture the right way up
        // for the PNG.
        for (int y = frog->height() - 1; y >= 0; --y)  // texture rows run bottom up
            out.rgba.insert(out.rgba.end(), px.begin() + y * frog->width() * 4,
                            px.begin() + (y + 1) * frog->width() * 4);
        engine::Renderer::WritePng(out, std::string(dir) + "/truck0.png");
    }
}

TEST_F(TruckPicturesTest, DisplayModelNeitherDrivesNorFalls) {
    engine::GameObject* model = BuildTruckDisplayModel(3);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(model->GetComponent<game::DriveNew>()->enabled());
    // Placed in mid-air with nothing beneath it, so a body that gravity still acted on would have
    // left this height after a second.
    model->transform().SetPosition({0, 5, 0});
    Seconds(1);
    EXPECT_NEAR(model->transform().position().y, 5.0f, 1e-4f);
    // One past the last truck, as the ten are numbered 0 to 9.
    EXPECT_EQ(TruckPicture(10), nullptr);
}

}  // namespace
}  // namespace content

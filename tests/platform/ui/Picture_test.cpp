// Pictures painted in code: anti-aliased shapes blended over each other, handed to textures.
#include <gtest/gtest.h>

#include "platform/render/Texture.h"
#include "platform/ui/Picture.h"

namespace {

TEST(PictureTest, ShapesAreAntiAliasedAndBlendedOver) {
    engine::ui::Picture p(64, 64);
    p.FillCircle({32, 32}, 20.5f, {1, 0, 0, 1});
    EXPECT_EQ(p.At(32, 32), engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(p.At(2, 2).w, 0.0f);
    float edge = p.At(52, 32).w;  // the pixel the rim runs through
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);

    p.FillRect({0, 0}, {64, 32}, {0, 0, 1, 0.5f});  // half-transparent blue over the top half
    engine::Vec4 mixed = p.At(32, 20);
    EXPECT_NEAR(mixed.x, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.z, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.w, 1.0f, 0.01f);
    EXPECT_NEAR(p.At(2, 2).w, 0.5f, 0.01f);

    // An arrow polygon: the head's tip is filled, the notch beside the shaft is not.
    engine::ui::Picture a(64, 64);
    a.FillPolygon({{4, 24}, {36, 24}, {36, 8}, {60, 32}, {36, 56}, {36, 40}, {4, 40}}, {1, 1, 1, 1});
    EXPECT_GT(a.At(56, 32).w, 0.9f);
    EXPECT_EQ(a.At(20, 12).w, 0.0f);
    EXPECT_GT(a.At(10, 32).w, 0.9f);
    a.Line({0, 63}, {63, 63}, 2, {0, 1, 0, 1});
    EXPECT_GT(a.At(32, 63).y, 0.9f);

    // Textures keep rows bottom-up: the picture's top row is the texture's last.
    engine::ui::Picture strip(2, 2);
    strip.FillRect({0, 0}, {2, 1}, {1, 1, 1, 1});
    auto tex = strip.MakeTexture();
    EXPECT_EQ(tex->pixels()[3], 0);
    EXPECT_EQ(tex->pixels()[2 * 2 * 4 - 1], 255);
}

}  // namespace

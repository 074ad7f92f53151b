// Pictures painted in code: anti-aliased shapes blended over each other, handed to textures.
#include <gtest/gtest.h>

#include "platform/log/Log.h"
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

// Pictures and textures are painted when first read, not when drawn: the same pixels whichever
// way they are read, in the order drawn, and a texture's picture is fixed when it is made.
TEST(PictureTest, PaintsWhenFirstReadInTheOrderDrawn) {
    engine::ui::Picture p(8, 8);
    p.FillRect({0, 0}, {8, 8}, {1, 0, 0, 1});
    auto before = p.MakeTexture();
    p.FillRect({0, 0}, {8, 8}, {0, 0, 1, 1});  // drawn after the texture was made
    EXPECT_EQ(p.At(4, 4), engine::Vec4(0, 0, 1, 1));
    EXPECT_EQ(before->pixels()[0], 255);  // still the red it was made from
    EXPECT_EQ(before->pixels()[2], 0);
    p.Clear({0, 1, 0, 1});
    EXPECT_EQ(p.At(0, 0), engine::Vec4(0, 1, 0, 1));
    p.FillCircle({4, 4}, 2, {1, 1, 1, 1});  // more shapes after a read still paint over it
    EXPECT_EQ(p.At(4, 4), engine::Vec4(1, 1, 1, 1));

    int made = 0;
    auto deferred = engine::Texture::Deferred(2, 1, [&made] {
        ++made;
        return std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(deferred->width(), 2);
    EXPECT_EQ(deferred->pixels()[4], 5);
    EXPECT_EQ(deferred->pixels().size(), 8u);
    EXPECT_EQ(made, 1);

    engine::Log::Clear();
    auto wrong = engine::Texture::Deferred(2, 2, [] { return std::vector<std::uint8_t>(3, 9); });
    ASSERT_EQ(wrong->pixels().size(), 16u);
    EXPECT_EQ(wrong->pixels()[0], 0);
    EXPECT_TRUE(engine::Log::Contains("leaving it transparent"));

    auto blank = engine::Texture::Create(3, 2);
    EXPECT_EQ(blank->pixels(), std::vector<std::uint8_t>(3 * 2 * 4, 0));
}

}  // namespace

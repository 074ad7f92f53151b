#include <gtest/gtest.h>

#include "support/RenderFixture.h"

namespace {

using engine::Vec3;
using engine::Vec4;
using testing_support::RenderTest;

class RendererPixels : public RenderTest {};

TEST_F(RendererPixels, RedBoxFillsTheCentre) {
    AddCamera();
    AddBox({0, 0, 5}, {1, 0, 0, 1});
    engine::Image img = Shot();
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    Vec4 c = img.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(c.x, 0.95f);
    EXPECT_LT(c.y, 0.05f);
    EXPECT_LT(c.z, 0.05f);
    Vec4 corner = img.At(2, 2);
    EXPECT_LT(corner.x, 0.05f);
}

}  // namespace

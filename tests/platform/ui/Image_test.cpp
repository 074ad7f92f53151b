// Images cover the right part of their rectangle: plain, nine-sliced, and filled part way.
#include "platform/render/Texture.h"
#include "support/UIFixture.h"

namespace {
using engine::Vec2;
using engine::ui::Image;

// Whether a point (canvas units) is covered by any triangle of the frame's mesh.
bool Covered(const engine::ui::UIMesh& mesh, Vec2 canvasPoint) {
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // Testing i + 2 against the size leaves out an incomplete triple and also handles an empty
    // mesh, where subtracting from the unsigned size would wrap around.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Twice the signed area of the triangle p, q, r: the sign tells on which side of the line
        // from p to q the point r lies.
        auto side = [](Vec2 p, Vec2 q, Vec2 r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        // If all three corners coincide, the three sides below are 0 for any point, which would
        // count as covered.
        if (std::fabs(side(a, b, c)) < 1e-6f) continue;  // a sliver of no area covers nothing
        float d1 = side(a, b, canvasPoint), d2 = side(b, c, canvasPoint), d3 = side(c, a, canvasPoint);
        // Inside, the three signs agree, whichever way the triangle winds. A zero means on an edge
        // line and spoils neither case, so edges count as covered.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

class ImageTest : public testing_support::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // 200x200 centred: x 540..740, y 260..460 (screen pixels equal canvas units here).
        img_ = Box("Gauge", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    }
    bool At(float x, float y) {
        // Rebuilt on each call so that fields the test has just changed show in the mesh.
        ui().BuildMesh();
        return Covered(ui().mesh(), {x, y});
    }
    Image* img_;
};

TEST_F(ImageTest, FillAmountCoversTheRightShare) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        // Its meaning depends on the method: 0 is the left edge for horizontal but the bottom for
        // vertical and radial, 1 is the right edge for horizontal, and 2 is the top for radial.
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> inside, outside;
    };
    // The points sit close to the expected borders. A quarter of 200 is 50, so filling from the
    // left ends at x 590: 585 is inside and 600 outside. Half the height ends at y 360. A
    // clockwise quarter from the top is the upper right square. At 0.99 the gap is 3.6 degrees
    // just left of the top, and (638, 455), 2 left and 95 up from the centre, is about 1.2 degrees
    // from it.
    const Case cases[] = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         0,
         true,
         0.25f,
         {{545, 360}, {585, 300}},
         {{600, 360}, {735, 360}}},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {{735, 360}},
         {{545, 360}, {680, 360}}},
        {"vertical from the bottom",
         Image::FillMethod::Vertical,
         0,
         true,
         0.5f,
         {{640, 265}, {640, 355}},
         {{640, 370}, {640, 455}}},
        {"radial from the top, clockwise, a quarter",
         Image::FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{660, 440}, {720, 380}},
         {{620, 440}, {720, 340}, {560, 300}}},
        {"radial from the bottom, anticlockwise, three quarters",
         Image::FillMethod::Radial360,
         0,
         false,
         0.75f,
         {{700, 300}, {700, 420}, {580, 420}},
         {{580, 300}}},
        {"radial nearly full leaves a sliver",
         Image::FillMethod::Radial360,
         2,
         true,
         0.99f,
         {{620, 440}, {560, 300}},
         {{638, 455}}},
        {"nothing at zero", Image::FillMethod::Horizontal, 0, true, 0.0f, {}, {{545, 360}, {640, 360}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same image serves all the cases, so each one sets all five fields and inherits
        // nothing from the one before.
        img_->type = Image::Type::Filled;
        img_->fillMethod = c.method;
        img_->fillOrigin = c.origin;
        img_->fillClockwise = c.clockwise;
        img_->fillAmount = c.amount;
        for (Vec2 p : c.inside) EXPECT_TRUE(At(p.x, p.y)) << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(At(p.x, p.y)) << p.x << "," << p.y;
    }
}

TEST_F(ImageTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    engine::ui::Picture pic(64, 64);
    pic.FillRoundedRect({0, 0}, {64, 64}, 16, {1, 1, 1, 1});
    img_->texture = pic.MakeTexture();
    img_->type = Image::Type::Sliced;
    img_->border = engine::Vec4(20);
    img_->rectTransform()->sizeDelta = {400, 100};
    ui().BuildMesh();
    const auto& v = ui().mesh().vertices();
    // Four vertices for each quad, none shared between neighbours.
    ASSERT_EQ(v.size(), 36u);  // nine quads
    std::vector<float> xs;
    for (auto& vert : v) xs.push_back(vert.position.x);
    // unique drops only neighbouring repeats, so the values must be sorted first. The 36 x values
    // shrink to four column edges: 440, 460, 820 and 840.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end(), [](float a, float b) { return std::fabs(a - b) < 1e-3f; }),
             xs.end());
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_NEAR(xs[1] - xs[0], 20, 1e-3f);  // the corner keeps its 20 pixels
    EXPECT_NEAR(xs[3] - xs[2], 20, 1e-3f);
    // The corner quad shows the corner of the picture: u from 0 to 20/64.
    float maxU = 0;
    for (auto& vert : v)
        if (vert.position.x <= xs[1] + 1e-3f) maxU = std::max(maxU, vert.uv.x);
    EXPECT_NEAR(maxU, 20.0f / 64.0f, 1e-4f);

    // The borders need 20 + 20 = 40 units but have 20, so nothing may stick out of the rectangle,
    // which now spans 630..650.
    img_->rectTransform()->sizeDelta = {20, 20};  // smaller than both corners: they shrink together
    ui().BuildMesh();
    for (auto& vert : ui().mesh().vertices()) {
        EXPECT_GE(vert.position.x, 630 - 1e-3f);
        EXPECT_LE(vert.position.x, 650 + 1e-3f);
    }
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInside) {
    img_->texture = engine::Texture::Create(100, 50);
    img_->preserveAspect = true;
    // The 100 by 50 picture grows to 200 by 100, covering y 310..410 at full width, so this point
    // near the left edge is covered and y 300 is just below it.
    EXPECT_TRUE(At(545, 360));
    EXPECT_FALSE(At(640, 300));  // a 2:1 picture in a square leaves bands above and below
}

}  // namespace

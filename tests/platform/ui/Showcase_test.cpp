// A test screen with every widget, drawn off-screen in English and in Arabic; the pictures are
// written out (MUDLINE_TEST_SHOTS, else the temp folder) so a person can look at them, and a few
// pixels are checked so a broken pipeline fails here.
#include <unistd.h>
#include <cstdlib>

#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMesh.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "support/UIFixture.h"

namespace {
using engine::Vec2;
using engine::Vec4;

// The pixel checks lean on these colours. Over the sky the panel's channels sum to about 0.85 *
// 0.427 + 0.15 * 1.706 = 0.62, well under the 1.2 limit, where bare sky gives 1.7; kOrange's green
// is the 0.54 expected of the play button.
const Vec4 kPanel{0.106f, 0.133f, 0.188f, 0.85f};
const Vec4 kOrange{1.0f, 0.541f, 0.122f, 1};
const Vec4 kBlue{0.184f, 0.502f, 0.929f, 1};
const Vec4 kGreen{0.180f, 0.800f, 0.443f, 1};
const Vec4 kRed{0.906f, 0.298f, 0.235f, 1};
const Vec4 kGold{1.0f, 0.784f, 0.239f, 1};

// Filled by position, so both language tables must keep this order. The pointers refer to string
// literals, which live as long as the program.
struct Strings {
    const char* title;
    const char* play;
    const char* garage;
    const char* buy;
    const char* locked;
    const char* volume;
    const char* suggestion;
    const char* restart;
};
const Strings kEnglish{"SELECT ENDLESS MODE",
                       "PLAY",
                       "GARAGE",
                       "BUY",
                       "LOCKED",
                       "VOLUME",
                       "Upgrade your truck to race better.",
                       "RESTART"};
const Strings kArabic{
    "اختر وضع اللعب", "العب", "المرآب", "شراء", "مقفل", "الصوت", "قم بترقية شاحنتك لتتسابق بشكل أفضل.",
    "إعادة التشغيل"};

class ShowcaseTest : public testing_support::UITest {
  protected:
    // The base set-up runs first because engine() is used right after it. The off-screen picture
    // is 1280x720, the size at which one canvas unit is one pixel, so the tests can turn layout
    // positions straight into pixels. The camera's clear colour is the sky they compare against.
    void SetUp() override {
        UITest::SetUp();
        auto& r = engine().System<engine::Renderer>();
        r.SetOffscreenSize(1280, 720);
        r.SetQualityLevel(0);
        auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
        cam->backgroundColor = {0.29f, 0.565f, 0.851f, 1};
        panelTex_ = RoundedTexture(64, 20);
    }

    // Painted white so that the image's own colour decides the tint. A radius of half the size, as
    // in 64 and 32, turns the square into a disc, which the dial and the slider handle use.
    static std::shared_ptr<engine::Texture> RoundedTexture(int size, float radius) {
        engine::ui::Picture p(size, size);
        p.FillRoundedRect({0, 0}, {float(size), float(size)}, radius, {1, 1, 1, 1});
        return p.MakeTexture();
    }
    // The border of 24 is wider than the texture's corner radius of 20, so the whole curve lies in
    // the corner slices and keeps its shape when the panel is stretched.
    engine::ui::Image* Panel(engine::ui::RectTransform* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                             Vec4 color) {
        auto* img = Box("Panel", parent, anchor, pos, size, color);
        img->texture = panelTex_;
        img->type = engine::ui::Image::Type::Sliced;
        img->border = Vec4(24);
        img->borderScale = 0.8f;
        return img;
    }
    // The image and the rectangle are fetched from the button's own object and used without a null
    // check, so this relies on MakeButton having added them. The label is a child of the button
    // and moves with it.
    engine::ui::Button* Btn(engine::ui::RectTransform* parent, const char* label, Vec2 pos, Vec4 color,
                            bool enabled = true) {
        auto* b = MakeButton("Button", parent, {0.5f, 0.5f}, pos, {240, 80}, nullptr, color);
        auto* img = b->GetComponent<engine::ui::Image>();
        img->texture = panelTex_;
        img->type = engine::ui::Image::Type::Sliced;
        img->border = Vec4(24);
        b->interactable = enabled;
        Label("Label", b->GetComponent<engine::ui::RectTransform>(), label, 36)->bold = true;
        return b;
    }
    // Coordinates start at the top-left with y down, and later shapes cover earlier ones, so the
    // order matters: the keyhole must follow the lock's body and the star the coin. A kind outside
    // 0 to 2 paints the coin.
    std::shared_ptr<engine::Texture> Icon(int kind) {
        engine::ui::Picture p(128, 128);
        switch (kind) {
            case 0:  // cup
                p.FillRoundedRect({30, 16}, {98, 70}, 24, kGold);
                p.FillArc({30, 40}, 22, 12, 90, 270, kGold);
                p.FillArc({98, 40}, 22, 12, -90, 90, kGold);
                p.FillRect({56, 68}, {72, 96}, kGold);
                p.FillRoundedRect({36, 94}, {92, 112}, 6, kGold);
                break;
            case 1:  // lock
                // The two radii give the legs below their edges: 64 - 30 = 34 and 64 - 19 = 45 on
                // the left, 83 and 94 on the right. The legs start at 50, above the arc's centre
                // line at 52, and end at 62, inside the body that starts at 60, so no gap shows at
                // either joint.
                p.FillArc({64, 52}, 30, 19, 180, 360, {0.85f, 0.85f, 0.9f, 1});
                p.FillRect({34, 50}, {45, 62}, {0.85f, 0.85f, 0.9f, 1});
                p.FillRect({83, 50}, {94, 62}, {0.85f, 0.85f, 0.9f, 1});
                p.FillRoundedRect({24, 60}, {104, 116}, 12, kGold);
                p.FillCircle({64, 84}, 8, {0.2f, 0.15f, 0.05f, 1});
                p.Line({64, 84}, {64, 102}, 7, {0.2f, 0.15f, 0.05f, 1});
                break;
            case 2:  // arrow
                p.FillPolygon({{20, 50}, {70, 50}, {70, 20}, {112, 64}, {70, 108}, {70, 78}, {20, 78}},
                              {1, 1, 1, 1});
                break;
            default:  // coin
                p.FillCircle({64, 64}, 54, {0.85f, 0.6f, 0.1f, 1});
                p.FillCircle({64, 64}, 44, kGold);
                // Ten points alternating between tips and notches, mirrored about x = 64. The
                // farthest tip is about 34 from the centre, so the star stays within the gold disc
                // of radius 44.
                p.FillPolygon({{64, 34},
                               {72, 56},
                               {94, 56},
                               {76, 70},
                               {83, 92},
                               {64, 78},
                               {45, 92},
                               {52, 70},
                               {34, 56},
                               {56, 56}},
                              {1, 0.93f, 0.6f, 1});
                break;
        }
        return p.MakeTexture();
    }

    // The panel is made first and everything else goes under it, so the test can find it as the
    // canvas's first child and clear the screen by destroying the canvas's children. Positions are
    // relative to the panel, mostly to its centre, with y up.
    void Build(const Strings& s) {
        auto* rootRt = &root();
        auto* panel = Panel(rootRt, {0.5f, 0.5f}, {0, -20}, {1180, 600}, kPanel);
        auto* prt = panel->rectTransform();
        auto* title = Label("Title", prt, s.title, 56);
        // Anchored to the panel's top middle, so the -20 leaves a gap of 20 units below the upper
        // edge.
        title->rectTransform()->Place({0.5f, 1}, {0, -20}, {1000, 80});
        title->bold = true;
        title->outlineWidth = 3;
        title->shadowOffset = {3, -4};

        // Buttons are 240 wide and 270 apart, which leaves gaps of 30. The row runs from -520 to
        // 530, inside the panel's half width of 590.
        Btn(prt, s.play, {-400, 150}, kOrange);
        Btn(prt, s.garage, {-130, 150}, kBlue);
        Btn(prt, s.buy, {140, 150}, kGreen);
        Btn(prt, s.locked, {410, 150}, kRed, false);

        // Volume slider with fill and handle.
        auto* sliderRt = engine::ui::RectTransform::Create("Slider", prt);
        sliderRt->Place({0.5f, 0.5f}, {-180, 30}, {560, 28});
        auto* bg = sliderRt->gameObject().AddComponent<engine::ui::Image>();
        bg->color = {0, 0, 0, 0.5f};
        bg->texture = panelTex_;
        bg->type = engine::ui::Image::Type::Sliced;
        bg->border = Vec4(24);
        bg->borderScale = 0.5f;
        auto* fill = engine::ui::RectTransform::Create("Fill", sliderRt);
        // Stretched with no insets, because the slider sizes the fill by moving its anchor; an
        // inset would add to or take from the width at every value.
        fill->Stretch();
        auto* fillImg = fill->gameObject().AddComponent<engine::ui::Image>();
        fillImg->color = kGreen;
        fillImg->texture = panelTex_;
        fillImg->type = engine::ui::Image::Type::Sliced;
        fillImg->border = Vec4(24);
        fillImg->borderScale = 0.5f;
        auto* handle = engine::ui::RectTransform::Create("Handle", sliderRt);
        handle->sizeDelta = {44, 20};
        auto* handleImg = handle->gameObject().AddComponent<engine::ui::Image>();
        handleImg->texture = RoundedTexture(64, 32);
        auto* slider = sliderRt->gameObject().AddComponent<engine::ui::Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        // With the default range of 0 to 1 the fill becomes 0.65 * 560 = 364 units wide.
        slider->SetValue(0.65f);
        auto* vol = Label("Volume", prt, s.volume, 30);
        vol->rectTransform()->Place({0.5f, 0.5f}, {-180, 75}, {560, 40});

        // Gauges: a radial rev dial and a horizontal fuel bar.
        auto* dialBack = Box("DialBack", prt, {0.5f, 0.5f}, {300, 10}, {150, 150}, {0, 0, 0, 0.4f});
        dialBack->texture = RoundedTexture(64, 32);
        // Same place and size as DialBack and created after it, so it lies on top. At 0.7 the
        // orange covers 252 degrees and the dark disc shows through the rest.
        auto* dial = Box("Dial", prt, {0.5f, 0.5f}, {300, 10}, {150, 150}, kOrange);
        dial->texture = RoundedTexture(64, 32);
        dial->type = engine::ui::Image::Type::Filled;
        dial->fillMethod = engine::ui::Image::FillMethod::Radial360;
        dial->fillOrigin = 2;
        dial->fillAmount = 0.7f;
        auto* bar = Box("Fuel", prt, {0.5f, 0.5f}, {470, 10}, {140, 30}, kRed);
        bar->type = engine::ui::Image::Type::Filled;
        // 0.4 of 140 leaves 56 units of red.
        bar->fillAmount = 0.4f;

        // Icons painted in code.
        for (int i = 0; i < 4; ++i) {
            auto* icon = Box("Icon", prt, {0.5f, 0.5f}, {-470.0f + i * 120.0f, -110}, {100, 100});
            icon->texture = Icon(i);
        }
        // Wrapped and shrunk texts in framed boxes.
        auto* wrapBox = Box("WrapBox", prt, {0.5f, 0.5f}, {140, -110}, {300, 110}, {1, 1, 1, 0.12f});
        auto* wrapped = Label("Wrapped", wrapBox->rectTransform(), s.suggestion, 30);
        wrapped->alignment = engine::ui::TextAlign::Center;
        auto* shrinkBox = Box("ShrinkBox", prt, {0.5f, 0.5f}, {430, -110}, {220, 60}, {1, 1, 1, 0.12f});
        auto* shrunk = Label("Shrunk", shrinkBox->rectTransform(), s.restart, 60);
        // At size 60 the word may be wider than the 220 unit box. With wrapping off, smaller type
        // is the only way left to make it fit.
        shrunk->shrinkToFit = true;
        shrunk->wrap = false;
        shrunk->color = kGold;

        // One line per script the game shows.
        const char* lines[] = {"Русский: УЛУЧШИТЬ · Türkçe: SONSUZ MODU SEÇ İĞŞ",
                               "日本語: トラックを強化して  한국어: 재시작  中文: 重新开始"};
        for (int i = 0; i < 2; ++i) {
            auto* l = Label("Scripts", prt, lines[i], 26);
            l->rectTransform()->Place({0.5f, 0}, {0, 70.0f - i * 40.0f}, {1100, 40});
        }
    }

    // MUDLINE_TEST_SHOTS, else a folder of this run's own under the temp folder.
    std::string ShotPath(const std::string& name) {
        // The process id keeps runs at the same time from overwriting each other's pictures; a
        // folder given in the variable is shared, and equal names there are replaced.
        // create_directories also makes missing parents, accepts a folder that already exists and
        // throws when it cannot make one.
        const char* dir = std::getenv("MUDLINE_TEST_SHOTS");
        std::filesystem::path p =
            dir ? std::filesystem::path(dir)
                : std::filesystem::temp_directory_path() / ("mudline-ui-shots-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return (p / (name + ".png")).string();
    }

    std::shared_ptr<engine::Texture> panelTex_;
};

TEST_F(ShowcaseTest, EveryWidgetDrawsInEnglishAndArabic) {
    struct Case {
        const char* name;
        const Strings* strings;
    };
    for (const Case& c : {Case{"ui_showcase_en", &kEnglish}, Case{"ui_showcase_ar", &kArabic}}) {
        SCOPED_TRACE(c.name);
        // The Arabic pass must start from an empty canvas, since GetChild(0) below has to find the
        // new panel and not the English one. A frame runs between Destroy and Build for that.
        for (auto* t : root().transform().children()) engine::Destroy(&t->gameObject());
        Frames(1);
        Build(*c.strings);
        Frames(2);
        auto& r = engine().System<engine::Renderer>();
        engine::Image img = r.ReadPixels();
        // Asserted, not just expected: the pixel reads below need an image with pixels in it.
        ASSERT_FALSE(img.empty()) << "no off-screen context";
        EXPECT_TRUE(engine::Renderer::WritePng(img, ShotPath(c.name)));
        // Sky shows outside the panel; the panel darkens the middle; the play button is orange.
        Vec4 sky = img.At(10, 10);
        EXPECT_NEAR(sky.z, 0.85f, 0.05f);
        // This point is 20 units below the panel's centre, between the slider and the icons, so
        // only panel and sky are mixed here.
        Vec4 panel = img.At(640, 400);
        EXPECT_LT(panel.x + panel.y + panel.z, 1.2f);
        // Samples 100 units right of the button's centre to miss the label, still 20 inside its
        // edge. The panel's centre is (640, 340) in canvas units, so the point is (340, 490),
        // which is pixel (340, 230) once y is turned over.
        Vec2 play = ToScreen(
            CenterOf(root().transform().GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>()) +
            Vec2(-400 + 100, 150));
        Vec4 orange = img.At(int(play.x), int(play.y));
        EXPECT_NEAR(orange.x, 1.0f, 0.1f);
        EXPECT_NEAR(orange.y, 0.54f, 0.1f);
        EXPECT_GT(ui().mesh().batches().size(), 1u);
        // Read after the drawing, because texts are shaped only when the mesh is built.
        for (auto* t : root().gameObject().GetComponentsInChildren<engine::ui::Text>())
            EXPECT_EQ(t->missingGlyphs(), 0) << t->text;
    }
}

TEST_F(ShowcaseTest, PictureRenderedFromACameraShowsUprightInAnImage) {
    // A red box above a green one, rendered to a texture, then shown by an Image.
    auto& r = engine().System<engine::Renderer>();
    auto* camGo = engine::GameObject::Create("PictureCamera");
    camGo->transform().SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
    cam->backgroundColor = {0, 0, 0, 0};
    // Switched off so that it does not draw into the normal frames; RenderToTexture is handed the
    // camera directly.
    cam->SetEnabled(false);
    auto box = [](engine::Vec3 at, Vec4 color) {
        auto* go = engine::GameObject::Create("Box");
        go->transform().SetPosition(at);
        auto mat = engine::Material::Create(color);
        // Without lighting the boxes keep their pure colours, which the 0.8 and 0.2 limits below
        // depend on.
        mat->EnableKeyword("UNLIT");
        go->AddComponent<engine::MeshRenderer>(engine::ProceduralMesh::Box({4, 2, 1}), mat);
    };
    box({0, 1.5f, 0}, {1, 0, 0, 1});
    box({0, -1.5f, 0}, {0, 1, 0, 1});
    auto picture = r.RenderToTexture(*cam, 128, 128, true);
    ASSERT_TRUE(picture);
    auto* img = Box("TruckPicture", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    img->texture = picture;
    Frames(1);
    engine::Image shot = r.ReadPixels();
    ASSERT_FALSE(shot.empty());
    // The image covers 440 to 840 across and 160 to 560 down, so these points are 60 pixels above
    // and below its middle. Rows handed over upside down would swap red and green.
    Vec4 upper = shot.At(640, 360 - 60), lower = shot.At(640, 360 + 60);
    EXPECT_GT(upper.x, 0.8f);
    EXPECT_LT(upper.y, 0.2f);
    EXPECT_GT(lower.y, 0.8f);
    EXPECT_LT(lower.x, 0.2f);
    // Ten pixels inside the image's corner, past both boxes, where the picture's alpha is 0.
    Vec4 corner = shot.At(640 - 190, 360 - 190);  // transparent background: the sky shows through
    EXPECT_NEAR(corner.z, 0.85f, 0.05f);
}

}  // namespace

// Every script the game shows draws without missing glyphs; Arabic reads right to left and joins;
// long labels wrap or shrink inside their rectangle; unchanged labels cost no work.
#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/ShapedText.h"
#include "support/UIFixture.h"

namespace {
using engine::Vec2;
using engine::ui::ShapedText;
using engine::ui::Text;

class TextTest : public testing_support::UITest {
  protected:
    // The layout pass comes before Refresh because the text is fitted to the label's rectangle,
    // which must be up to date by then. The returned label is laid out and current, so tests can
    // read layout() or take rebuildCount() as a base.
    Text* Sized(const std::string& text, Vec2 size, float fontSize = 32) {
        auto* t = Label("Label", nullptr, text, fontSize);
        t->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, size);
        ui().Layout();
        t->Refresh();
        return t;
    }
};

// Checks each script twice over, that no glyph is missing and that the letters come from the named
// font, in regular and in bold, since the two may pick different faces.
TEST_F(TextTest, EverySampleScriptHasAllItsGlyphs) {
    struct Case {
        const char* language;
        const char* text;
        const char* family;  // of the font that draws its letters
    };
    const Case cases[] = {
        {"English", "Upgrade your truck to race better.", "DejaVu Sans"},
        {"French", "SÉLECTIONNEZ LE MODE SANS FIN", "DejaVu Sans"},
        {"German", "HÖCHSTPUNKTZAHL · AUFRÜSTEN", "DejaVu Sans"},
        {"Indonesian", "KENDARAI SEJAUH MUNGKIN SELAMA MASIH ADA BENSIN", "DejaVu Sans"},
        {"Portuguese", "Prêmio pela distância percorrida", "DejaVu Sans"},
        {"Spanish", "PUNTUACIÓN MÁXIMA", "DejaVu Sans"},
        {"Russian", "ЕДЬТЕ КАК МОЖНО ДАЛЬШЕ, ПОКА ЕСТЬ БЕНЗИН", "DejaVu Sans"},
        {"Turkish", "BENZİNİN VARKEN GİDEBİLDİĞİN KADAR UZAĞA GİT", "DejaVu Sans"},
        {"Arabic", "قم بترقية شاحنتك لتتسابق بشكل أفضل.", "DejaVu Sans"},
        {"Japanese", "トラックを強化して、もっと速く走ろう。", "WenQuanYi Micro Hei"},
        {"Korean", "트럭을 업그레이드하여 더 잘 달리세요.", "WenQuanYi Micro Hei"},
        {"Chinese", "升级你的卡车以更好地比赛。", "WenQuanYi Micro Hei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        for (bool bold : {false, true}) {
            auto shaped = ShapedText::Shape(c.text, bold);
            EXPECT_EQ(shaped->missingGlyphs, 0);
            // None of the samples has a line feed, so each must be one paragraph; the index below
            // depends on it.
            ASSERT_EQ(shaped->paragraphs.size(), 1u);
            const auto& p = shaped->paragraphs[0];
            int letters = 0, drawnByFamily = 0;
            for (const auto& run : p.runs)
                for (const auto& g : run.glyphs) {
                    // Glyph 0 is the font's own "missing" box by convention.
                    EXPECT_NE(g.glyph, 0u);
                    // Spaces and ASCII characters are left out, as a fallback font may draw them
                    // within any script. The cluster is an index into the paragraph's characters.
                    // The English row is all ASCII, so both counts stay 0 there.
                    if (p.space[g.cluster] || p.chars[g.cluster] < 0x80) continue;
                    ++letters;
                    drawnByFamily += run.face->family() == c.family;
                }
            EXPECT_EQ(drawnByFamily, letters) << "letters drawn by another font than " << c.family;
        }
    }
}

// The literal is split after \xB8 because a hex escape takes in every hex digit that follows, and
// B is one. CD B8 is U+0378 in UTF-8.
TEST_F(TextTest, MissingGlyphsAreCounted) {
    // U+0378 is unassigned: no font draws it, so the label would show a box.
    EXPECT_EQ(ShapedText::Shape("A\xCD\xB8"
                                "B",
                                false)
                  ->missingGlyphs,
              1);
    // FF and FE never occur in valid UTF-8.
    EXPECT_EQ(ShapedText::Shape("\xFF\xFE", false)->missingGlyphs, 0);  // bad bytes draw the replacement mark
}

TEST_F(TextTest, ArabicLineIsShapedRightToLeft) {
    const std::string line = "قم بترقية شاحنتك لتتسابق بشكل أفضل.";
    // 1200 units keep the sentence on one line. On two, the front glyph would no longer be the
    // last character and the first letter need not be rightmost.
    auto* t = Sized(line, {1200, 80});
    auto shaped = ShapedText::Shape(line, false);
    const auto& p = shaped->paragraphs[0];
    EXPECT_TRUE(p.rightToLeft);
    const auto& glyphs = t->layout().glyphs;
    ASSERT_FALSE(glyphs.empty());
    // Display order is left to right: the sentence's first letter sits at the right end and the
    // full stop (last in memory) at the left end.
    auto first = std::find_if(glyphs.begin(), glyphs.end(), [](auto& g) { return g.cluster == 0; });
    ASSERT_NE(first, glyphs.end());
    // Clusters count in memory order and glyphs are listed in display order, so right to left
    // means that cluster 0 has the largest x and the highest cluster comes first.
    for (auto& g : glyphs) EXPECT_LE(g.origin.x, first->origin.x + 1e-3f);
    EXPECT_EQ(glyphs.front().cluster, static_cast<int>(p.chars.size()) - 1);
    // Joining: the first letter (qaf) takes its initial form, not the glyph of the bare letter.
    EXPECT_NE(first->glyph, first->face->GlyphIndex(p.chars[0]));
}

// Collects the ASCII letters in display order. Reversing the whole line along with the Arabic
// would give ENILDUM. The rectangle is wide enough for a single line, so display order is one
// sweep from left to right.
TEST_F(TextTest, MixedDirectionsKeepEachRunInItsOwnOrder) {
    // An English word inside an Arabic sentence reads left to right in its place.
    auto shaped = ShapedText::Shape("العب MUDLINE الآن", false);
    auto layout = engine::ui::LayOutText(*shaped, {}, {1000, 100});
    std::string latinInDisplayOrder;
    for (auto& g : layout.glyphs) {
        char32_t c = shaped->paragraphs[0].chars[g.cluster];
        if (c < 0x80 && c != U' ') latinInDisplayOrder += static_cast<char>(c);
    }
    EXPECT_EQ(latinInDisplayOrder, "MUDLINE");
    EXPECT_TRUE(shaped->paragraphs[0].rightToLeft);
}

TEST_F(TextTest, LongLabelsWrapOrShrinkInsideTheirRectangle) {
    // minLines is a lower bound and maxFontSize an upper one, because exact breaks and sizes
    // depend on the font's metrics. In rows that do not shrink, maxFontSize is simply the starting
    // size.
    struct Case {
        const char* name;
        const char* text;
        Vec2 rect;
        float fontSize;
        bool wrap, shrink;
        int minLines;
        bool fits;
        float maxFontSize;
    };
    const Case cases[] = {
        {"English wraps at spaces",
         "Prize for the distance you travel and then some more",
         {300, 200},
         30,
         true,
         false,
         3,
         true,
         30},
        {"Japanese wraps between letters",
         "トラックを強化して、もっと速く走ろう。",
         {200, 300},
         30,
         true,
         false,
         3,
         true,
         30},
        {"a word too long breaks inside",
         "HÖCHSTPUNKTZAHLHÖCHSTPUNKTZAHL",
         {200, 300},
         30,
         true,
         false,
         2,
         true,
         30},
        {"line feeds start paragraphs", "ONE\nTWO\nTHREE", {600, 300}, 30, true, false, 3, true, 30},
        {"one line shrinks to the width",
         "SELECCIONA EL MODO INFINITO",
         {200, 60},
         40,
         false,
         true,
         1,
         true,
         16},
        {"wrapped text shrinks to the height",
         "CONDUCE TAN LEJOS COMO PUEDAS MIENTRAS TENGAS GASOLINA",
         {300, 90},
         40,
         true,
         true,
         2,
         true,
         27},
        {"shrinking stops at the minimum",
         "ВЫБЕРИТЕ БЕСКОНЕЧНЫЙ РЕЖИМ ВЫБЕРИТЕ БЕСКОНЕЧНЫЙ РЕЖИМ",
         {60, 20},
         40,
         true,
         true,
         1,
         false,
         10},
        {"too long and not shrinking overflows", "SONSUZ MODU SEÇ", {60, 40}, 40, false, false, 1, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The label starts out empty so that wrap and shrinkToFit are set before the real text is
        // laid out; Refresh then works with all three.
        auto* t = Sized("", c.rect, c.fontSize);
        t->wrap = c.wrap;
        t->shrinkToFit = c.shrink;
        t->text = c.text;
        const auto& r = t->Refresh();
        EXPECT_GE(r.lineCount, c.minLines);
        EXPECT_EQ(r.fits, c.fits);
        EXPECT_LE(r.fontSize, c.maxFontSize);
        // Together with the upper limit this brackets the size: the one-line row must end between
        // 4 and 16, the wrapped one between 15 and 27. Without it, shrinking straight to the
        // minimum would pass.
        if (c.shrink && c.fits) {
            EXPECT_GE(r.fontSize, c.maxFontSize - 12);  // the largest size that fits, not any
        }
        // Half a unit of slack covers rounding. Rows that are meant to overflow skip these checks.
        if (c.fits) {
            EXPECT_LE(r.textSize.x, c.rect.x + 0.5f);
            EXPECT_LE(r.textSize.y, c.rect.y + 0.5f);
            for (auto& g : r.glyphs) {
                EXPECT_GE(g.origin.x, -0.5f);
                EXPECT_LE(g.origin.x, c.rect.x + 0.5f);
            }
        }
        // Destroyed only after its layout has been read, with a frame run before the next case
        // makes its own label.
        engine::Destroy(&t->gameObject());
        Frames(1);
    }
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    struct Case {
        engine::ui::TextAlign align;
        engine::ui::TextVerticalAlign vertical;
        float left, baselineFromTop;  // expected first pen x, and the first baseline below the top
    };
    // Shaped once and laid out three times: the shaped advances are per unit of font size, so they
    // are multiplied by 40 here, and so are the face's ascender and descender.
    auto shaped = ShapedText::Shape("HI", false);
    auto* face = shaped->primary;
    float width = shaped->paragraphs[0].advance[0] * 40 + shaped->paragraphs[0].advance[1] * 40;
    // The descender lies below the baseline and is negative, so subtracting it adds to the height.
    // With an ascent of 37 and a height of 47, text at the bottom has its baseline 200 - 47 + 37 =
    // 190 below the top.
    float asc = face->ascender() * 40, height = (face->ascender() - face->descender()) * 40;
    const Case cases[] = {
        {engine::ui::TextAlign::Left, engine::ui::TextVerticalAlign::Top, 0, asc},
        {engine::ui::TextAlign::Right, engine::ui::TextVerticalAlign::Bottom, 400 - width,
         200 - height + asc},
        {engine::ui::TextAlign::Center, engine::ui::TextVerticalAlign::Middle, (400 - width) / 2,
         (200 - height) / 2 + asc},
    };
    for (const Case& c : cases) {
        engine::ui::TextStyle style;
        style.fontSize = 40;
        style.align = c.align;
        style.verticalAlign = c.vertical;
        auto r = engine::ui::LayOutText(*shaped, style, {400, 200});
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_NEAR(r.glyphs[0].origin.x, c.left, 1e-3f);
        // Glyph origins are measured from the rectangle's bottom with y up, so the distance from
        // the top is 200 minus y.
        EXPECT_NEAR(200 - r.glyphs[0].origin.y, c.baselineFromTop, 1e-3f);
    }
}

// Headless frames draw nothing, so they shape no text; the first look at the mesh does.
TEST_F(TextTest, FramesNobodyDrawsLayNoTextOut) {
    // Sized has already laid out "SCORE", so the count taken next is a settled base. Ten frames
    // with a changed text leave it alone, and the first call to mesh() then brings it up by
    // exactly one.
    auto* t = Sized("SCORE", {300, 60});
    const int base = t->rebuildCount();
    t->text = "HIGHSCORE";
    Frames(10);
    EXPECT_EQ(t->rebuildCount(), base);
    EXPECT_FALSE(ui().mesh().vertices().empty());
    EXPECT_EQ(t->rebuildCount(), base + 1);
}

TEST_F(TextTest, UnchangedLabelsAreNotLaidOutAgain) {
    auto* t = Sized("SCORE", {300, 60});
    // Frames drawn on screen: each builds the UI mesh.
    auto drawn = [this](int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            // Asking for the mesh is what makes it be built; Frames alone would leave the counter
            // still and the checks below would prove nothing.
            ui().mesh();
        }
    };
    // Lets the label settle before the base count is taken, so a rebuild on the first drawn frames
    // is not held against the ones that follow.
    drawn(10);
    int base = t->rebuildCount();
    drawn(10);
    EXPECT_EQ(t->rebuildCount(), base);
    // Position and colour change the vertices but not the line breaks or glyph places, so the
    // stored layout is used again.
    t->rectTransform()->anchoredPosition = {100, 50};  // moving costs nothing
    t->color = {1, 0, 0, 1};
    drawn(2);
    EXPECT_EQ(t->rebuildCount(), base);
    t->text = "HIGHSCORE";
    drawn(2);
    // One rebuild for two drawn frames: the second finds the text unchanged.
    EXPECT_EQ(t->rebuildCount(), base + 1);
    t->rectTransform()->sizeDelta = {200, 60};  // a new width may break lines differently
    drawn(2);
    EXPECT_EQ(t->rebuildCount(), base + 2);
}

}  // namespace

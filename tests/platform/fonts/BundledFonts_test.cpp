// The game draws every script it shows with its own fonts, even where fontconfig finds nothing
// (a phone has no fontconfig at all).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/assets/AssetFolder.h"
#include "platform/ui/text/FontLibrary.h"
#include "platform/ui/text/ShapedText.h"
#include "support/PrefsFixture.h"

namespace {

using engine::ui::ShapedText;

// Runs only inside the child process the test below starts, with fontconfig pointed at an
// empty configuration.
TEST(BundledFontsChild, ShapesEnglishArabicAndChineseFromTheAssetFolder) {
    // In an ordinary run this skips, and a skipped test still exits with 0. The parent therefore
    // has to set this variable in the child, or its check would pass with nothing shaped.
    if (!std::getenv("MUDLINE_FONTS_CHILD")) GTEST_SKIP() << "run by BundledFonts.* in a child process";
    const std::string folder = engine::AssetFolder();
    ASSERT_FALSE(folder.empty());
    for (const char* text : {"Career", "السباق", "联赛", "リーグ", "리그"}) {
        SCOPED_TRACE(text);
        auto shaped = ShapedText::Shape(text, false);
        ASSERT_TRUE(shaped->primary);
        EXPECT_EQ(shaped->missingGlyphs, 0);
        for (const auto& paragraph : shaped->paragraphs)
            for (const auto& run : paragraph.runs) {
                ASSERT_TRUE(run.face);
                // rfind with position 0 can match only at the start, so this asks whether the
                // font's path begins with the asset folder. Glyph 0 is the font's "missing" glyph.
                EXPECT_EQ(run.face->path().rfind(folder, 0), 0u) << run.face->path();
                for (const auto& glyph : run.glyphs) EXPECT_NE(glyph.glyph, 0u);
            }
    }
    EXPECT_TRUE(ShapedText::Shape("السباق", false)->paragraphs[0].rightToLeft);
}

// The test program starts itself again because fontconfig reads its settings once per process, and
// this one may already have loaded them.
TEST(BundledFonts, TextShapesWithoutFontconfig) {
    testing_support::ScratchDir dir;
    const std::string config = dir / "empty.conf";
    testing_support::WriteFile(config, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
        ::setenv("FONTCONFIG_PATH", dir.path().c_str(), 1);
        ::setenv("MUDLINE_FONTS_CHILD", "1", 1);
        char self[4096];
        // readlink adds no terminator, so one byte is kept back for it.
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        // The codes 3 and 4 tell a failed start from failed checks, and _exit skips the exit
        // handlers inherited from the parent.
        if (n <= 0) ::_exit(3);
        self[n] = '\0';
        std::string filter = "--gtest_filter=BundledFontsChild.*";
        char* argv[] = {self, filter.data(), nullptr};
        ::execv(self, argv);
        ::_exit(4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's shaping checks failed (run it alone to see why)";
}

}  // namespace

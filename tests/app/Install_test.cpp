// The installed game: `cmake --install` into a scratch prefix lays out the binary, the launcher,
// the icons and the asset folder, and the installed binary runs from there alone.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>

#include "support/MudlineProcess.h"
#include "support/PrefsFixture.h"

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::ScratchDir;

TEST(Install, PutsTheGameItsLauncherIconsAndAssetsUnderThePrefix) {
    ScratchDir dir;
    const fs::path prefix = dir / "prefix";
    auto install = RunProgram(MUDLINE_CMAKE, {"--install", MUDLINE_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.output;

    const fs::path binary = prefix / "bin" / "mudline";
    EXPECT_TRUE(fs::is_regular_file(binary));
    const std::string desktop = ReadFile(prefix / "share" / "applications" / "mudline.desktop");
    EXPECT_NE(desktop.find("Exec=mudline"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("Icon=mudline"), std::string::npos);
    for (int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string s = std::to_string(size);
        const fs::path icon = prefix / "share" / "icons" / "hicolor" / (s + "x" + s) / "apps" / "mudline.png";
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(icon.c_str(), &w, &h, &n, 4);
        ASSERT_TRUE(pixels) << icon;
        EXPECT_EQ(w, size);
        EXPECT_EQ(h, size);
        // The truck fills the middle; the corners stay see-through.
        const auto alpha = [&](int x, int y) { return pixels[(y * w + x) * 4 + 3]; };
        EXPECT_GT(alpha(size / 2, size / 2), 200);
        EXPECT_EQ(alpha(0, 0), 0);
        stbi_image_free(pixels);
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "mudline" / "fonts" / "DejaVuSans.ttf"));

    // Run from the prefix: the fonts come from its share folder, not from the build (the
    // screenshot draws the start screen's texts).
    auto run = RunProgram(binary.string(), {"--headless", "--frames", "100", "--data-dir", dir / "data",
                                            "--screenshot", dir / "start.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("from " + (prefix / "share" / "mudline").string()), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(MUDLINE_BUILD_DIR), std::string::npos) << run.output;
}

/*
 * Checks how a report is assembled from named sections, written to disk and filled with stored
 * preferences. Add registers a function that runs when the report is built, while Set stores a
 * finished value; both share one set of names. Write reports failure through its return value and
 * an error string, and the tests look at the folder afterwards to see what was left there.
 */
#include "app/Report.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/ReportSections.h"
#include "platform/prefs/Prefs.h"
#include "support/PrefsFixture.h"

using app::Report;
using nlohmann::json;

TEST(ReportTest, SectionsAreFilledWhenBuiltAndReplacedByName) {
    Report report;
    int calls = 0;
    int value = 1;
    report.Add("counter", [&] {
        ++calls;
        return json(value);
    });
    report.Set("fixed", json{{"a", 1}});
    // Adding a section must not run its function. The value changes from 1 to 5 before Build, so
    // the 5 expected below shows that the section is computed at build time.
    EXPECT_EQ(calls, 0);
    value = 5;
    EXPECT_EQ(report.Build(), (json{{"counter", 5}, {"fixed", {{"a", 1}}}}));
    // Reuses a name that was registered with a function. The fixed value takes over and the count
    // stays at two sections, so no duplicate remains.
    report.Set("counter", "replaced");
    EXPECT_EQ(report.Build()["counter"], "replaced");
    EXPECT_EQ(report.Build().size(), 2u);
    EXPECT_TRUE(report.Has("fixed"));
    EXPECT_FALSE(report.Has("race"));
}

TEST(ReportTest, WriteReplacesTheFileWholeOrLeavesItAlone) {
    testing_support::ScratchDir dir;
    const std::string path = dir / "report.json";
    testing_support::WriteFile(path, "old");
    Report report;
    report.Set("scene", "MainMenu");
    std::string error;
    ASSERT_TRUE(report.Write(path, error)) << error;
    EXPECT_EQ(json::parse(testing_support::ReadFile(path)), (json{{"scene", "MainMenu"}}));

    // A failing section leaves the old report in place and no temporary file behind.
    report.Add("broken", []() -> json { throw std::runtime_error("section failed"); });
    EXPECT_FALSE(report.Write(path, error));
    EXPECT_NE(error.find("section failed"), std::string::npos);
    EXPECT_EQ(json::parse(testing_support::ReadFile(path)), (json{{"scene", "MainMenu"}}));
    // Counts the folder's entries: one means that report.json is alone there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    EXPECT_FALSE(report.Write(dir / "no/such/folder/r.json", error));
    EXPECT_FALSE(error.empty());
}

TEST(ReportTest, PreferencesKeepTheirTypesAndReadableFloats) {
    testing_support::ScratchDir dir;
    engine::Prefs::Open(dir.path());
    engine::Prefs::SetInt("count", 3);
    engine::Prefs::SetFloat("third", 1.0f / 3.0f);
    engine::Prefs::SetFloat("volume", 0.7f);
    engine::Prefs::SetFloat("far", std::numeric_limits<float>::infinity());
    // The byte 0xff cannot occur in UTF-8, and the JSON library throws by default when asked to
    // print such a string. The write at the end must cope with it.
    engine::Prefs::SetInt(std::string("bad\xff utf8"), 1);
    json prefs = app::PreferencesJson();
    engine::Prefs::Close();

    EXPECT_TRUE(prefs["count"].is_number_integer());
    EXPECT_EQ(prefs["volume"].dump(), "0.7");
    // Read back as a float, the number is the stored float exactly.
    EXPECT_EQ(static_cast<float>(prefs["third"].get<double>()), 1.0f / 3.0f);
    // JSON has no notation for infinity, so the section holds null in its place.
    EXPECT_TRUE(prefs["far"].is_null());
    // Bytes that are not UTF-8 still give a report.
    Report report;
    report.Set("preferences", prefs);
    std::string error;
    EXPECT_TRUE(report.Write(dir / "r.json", error)) << error;
}

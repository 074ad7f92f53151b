/*
 * Runs script text through ParseScript and checks the steps or errors it returns; nothing is
 * executed. Good lines become ScriptStep entries with a kind, a target, a value and numbers, while
 * bad lines become errors with a line number and a message. The tests move from one line per step
 * kind, through number types, comments and quoting, to a script in which nearly all lines are
 * wrong.
 */
#include <gtest/gtest.h>

#include "app/automation/Script.h"

using app::ParseScript;
using app::ScriptStep;
using Kind = ScriptStep::Kind;

TEST(ScriptParser, EveryStepKind) {
    struct Case {
        const char* line;
        Kind kind;
        const char* target;
        const char* value;
        // The first number of the step, or 0 if it has none. A drag's second number and a wait's
        // timeout live in fields of their own, which the next test covers; that is why the timeout
        // 5 row expects 0 here.
        double number;
    };
    // A new step kind needs a row here. Quoted rows show that the quotes are removed and the
    // spaces inside kept, and the Turkish words show that bytes beyond ASCII pass through
    // unchanged.
    const Case cases[] = {
        {"click FinishCareer/Forward", Kind::Click, "FinishCareer/Forward", "", 0},
        {"press Brake", Kind::Press, "Brake", "", 0},
        {"release Brake", Kind::Release, "Brake", "", 0},
        {"drag Platform -120 4.5", Kind::Drag, "Platform", "", -120},
        {"key down A", Kind::KeyDown, "A", "", 0},
        {"key up Space", Kind::KeyUp, "Space", "", 0},
        {"key tap Escape", Kind::KeyTap, "Escape", "", 0},
        {"tilt -0.35", Kind::Tilt, "", "", -0.35},
        {"wait 2.5", Kind::Wait, "", "", 2.5},
        {"wait-until scene Level1", Kind::WaitUntilScene, "Level1", "", 0},
        {"wait-until shown Canvas/Go timeout 5", Kind::WaitUntilShown, "Canvas/Go", "", 0},
        {"wait-until hidden Loading", Kind::WaitUntilHidden, "Loading", "", 0},
        {"wait-until log \"Scene loaded: Level1\"", Kind::WaitUntilLog, "Scene loaded: Level1", "", 0},
        {"pref set money 5000", Kind::PrefSet, "money", "5000", 0},
        {"pref set musicVolume 0.5", Kind::PrefSet, "musicVolume", "0.5", 0},
        {"pref delete money", Kind::PrefDelete, "money", "", 0},
        {"expect pref money 5000", Kind::ExpectPref, "money", "5000", 0},
        {"expect pref-absent gift", Kind::ExpectPrefAbsent, "gift", "", 0},
        {"expect text Hud/Speed \"120 km/h\"", Kind::ExpectText, "Hud/Speed", "120 km/h", 0},
        {"expect shown Pause", Kind::ExpectShown, "Pause", "", 0},
        {"expect hidden Pause", Kind::ExpectHidden, "Pause", "", 0},
        {"expect scene MainMenu", Kind::ExpectScene, "MainMenu", "", 0},
        {"expect log Düzeltme", Kind::ExpectLog, "Düzeltme", "", 0},
        {"expect no-log \"Kamyon yüklenemedi\"", Kind::ExpectNoLog, "Kamyon yüklenemedi", "", 0},
        {"screenshot out/menu.png", Kind::Screenshot, "out/menu.png", "", 0},
        {"release-context", Kind::ReleaseContext, "", "", 0},
        {"drive centre", Kind::DriveCentre, "", "", 0},
        {"drive off", Kind::DriveOff, "", "", 0},
        {"drive skilled 0.7", Kind::DriveSkilled, "", "", 0.7},
        {"drive skilled 0", Kind::DriveSkilled, "", "", 0},
    };
    for (const Case& c : cases) {
        // The line has no newline at its end, so this also shows that the last line of a script
        // may go without one.
        auto result = ParseScript(c.line);
        // The message after << is evaluated only when the assert fails, so errors[0] is not
        // touched while the list is empty.
        ASSERT_TRUE(result.errors.empty()) << c.line << ": " << result.errors[0].message;
        ASSERT_EQ(result.script.steps.size(), 1u) << c.line;
        const ScriptStep& s = result.script.steps[0];
        EXPECT_EQ(s.kind, c.kind) << c.line;
        EXPECT_EQ(s.target, c.target) << c.line;
        EXPECT_EQ(s.value, c.value) << c.line;
        EXPECT_DOUBLE_EQ(s.number, c.number) << c.line;
    }
}

TEST(ScriptParser, ValuesTimeoutsAndTypes) {
    auto r = ParseScript("drag P 3 -4\nwait-until shown X timeout 7.5\npref set a 3\npref set b 3.0\n");
    ASSERT_EQ(r.script.steps.size(), 4u);
    EXPECT_DOUBLE_EQ(r.script.steps[0].number2, -4);
    EXPECT_DOUBLE_EQ(r.script.steps[1].timeout, 7.5);
    // The spelling decides the type: 3 is stored as an integer, while 3.0 is a float although the
    // values are equal.
    EXPECT_FALSE(r.script.steps[2].valueIsFloat);
    EXPECT_EQ(r.script.steps[2].intValue, 3);
    EXPECT_TRUE(r.script.steps[3].valueIsFloat);
    EXPECT_FLOAT_EQ(r.script.steps[3].floatValue, 3.0f);
    // An integer beyond int is still a number the store can hold, as a float.
    auto big = ParseScript("pref set a 99999999999\npref set b -2147483648\npref set c 1e-40\n");
    ASSERT_TRUE(big.errors.empty());
    // 1e-40 is below the smallest normal float, about 1.2e-38, but can still be held with less
    // precision. It must not be flushed to zero or refused.
    EXPECT_GT(big.script.steps[2].floatValue, 0.0f);  // a float below the normal range still holds it
    // 99999999999 exceeds the largest int, 2147483647, so the step falls back to a float. The
    // second step holds the smallest int, -2147483648, which still fits and keeps its integer
    // form.
    EXPECT_TRUE(big.script.steps[0].valueIsFloat);
    EXPECT_FLOAT_EQ(big.script.steps[0].floatValue, 99999999999.0f);
    EXPECT_EQ(big.script.steps[1].intValue, -2147483648);
}

TEST(ScriptParser, AByteOrderMarkBeforeTheFirstStepIsSkipped) {
    // These three bytes are the UTF-8 byte order mark that some editors put at the start of a
    // file. Left in place, they would become part of the first word and make the step unknown.
    auto r = ParseScript("\xEF\xBB\xBFwait 1\nwait 2\n");
    ASSERT_TRUE(r.errors.empty());
    ASSERT_EQ(r.script.steps.size(), 2u);
    EXPECT_DOUBLE_EQ(r.script.steps[0].number, 1);
}

TEST(ScriptParser, CommentsBlankLinesAndQuotes) {
    // Once C++ has read the literal, the script holds \" inside the quoted text, which stands for
    // a plain quote mark. A # inside quotes belongs to the text, while one outside starts a
    // comment.
    auto r = ParseScript(
        "# a whole-line comment\n"
        "\n"
        "   \n"
        "expect text Label \"say \\\"hi\\\" # not a comment\"  # a trailing comment\n"
        "wait 1 # seconds\n");
    ASSERT_TRUE(r.errors.empty());
    ASSERT_EQ(r.script.steps.size(), 2u);
    EXPECT_EQ(r.script.steps[0].value, "say \"hi\" # not a comment");
    EXPECT_EQ(r.script.steps[0].line, 4);
    EXPECT_EQ(r.script.steps[1].line, 5);
    // An empty pair of quotes is a value in its own right, not a missing argument.
    auto empty = ParseScript("expect text Label \"\"");
    ASSERT_EQ(empty.script.steps.size(), 1u);
    EXPECT_EQ(empty.script.steps[0].value, "");
}

TEST(ScriptParser, MalformedLinesAreAllReportedWithTheirLineNumbers) {
    struct Case {
        const char* line;
        const char* messagePart;
    };
    // Some rows mark the edge of what is accepted. 1e39 is above the largest float, about 3.4e38,
    // and 1e-50 is below the smallest one above zero, about 1.4e-45, so both are out of range
    // although 1e-40 is taken. A skill of 1.5 or -0.1 lies outside 0 to 1.
    const Case cases[] = {
        {"jump Start", "unknown step"},
        {"click", "expected"},
        {"click A B", "expected"},
        {"wait soon", "not a finite number"},
        {"wait nan", "not a finite number"},
        {"wait inf", "not a finite number"},
        {"tilt nan", "not a finite number"},
        {"tilt -inf", "not a finite number"},
        {"wait-until shown X timeout nan", "timeout"},
        {"wait-until shown X timeout inf", "timeout"},
        {"drag P nan 3", "numbers"},
        {"pref set money 1e39", "out of the range"},
        {"expect pref money 1e-50", "out of the range"},
        {"pref set money nan", "neither an integer"},
        {"wait -1", "negative"},
        {"key hold A", "down, up or tap"},
        {"wait-until scene", "expected"},
        {"wait-until dawn X", "scene, shown, hidden or log"},
        {"wait-until shown X timeout", "timeout"},
        {"wait-until shown X after 5", "timeout"},
        {"pref set money lots", "neither an integer"},
        {"pref get money", "set or delete"},
        {"expect text Label \"open", "unterminated quote"},
        {"expect colour Label red", "unknown expectation"},
        {"drag P left 3", "numbers"},
        {"release-context now", "expected: release-context"},
        {"drive fast", "centre or off"},
        {"drive skilled", "centre or off"},
        {"drive skilled 1.5", "skill from 0 to 1"},
        {"drive skilled -0.1", "skill from 0 to 1"},
        {"drive skilled nan", "skill from 0 to 1"},
        {"drive skilled well", "skill from 0 to 1"},
    };
    std::string script = "wait 1\n";
    for (const Case& c : cases) script += std::string(c.line) + "\n";
    auto r = ParseScript(script);
    // The sizes must match exactly. Parsing has to go on after an error, and a bad line may give
    // no more than one, or the pairs compared below would slip out of step.
    ASSERT_EQ(r.errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(r.errors[i].line, static_cast<int>(i) + 2) << cases[i].line;
        EXPECT_NE(r.errors[i].message.find(cases[i].messagePart), std::string::npos)
            << cases[i].line << " -> " << r.errors[i].message;
    }
}

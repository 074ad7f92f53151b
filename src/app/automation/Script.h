#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One step of an automation script, as parsed from its line.
struct ScriptStep {
    enum class Kind {
        Click,
        Press,
        Release,
        Drag,
        KeyDown,
        KeyUp,
        KeyTap,
        Tilt,
        Wait,
        WaitUntilScene,
        WaitUntilShown,
        WaitUntilHidden,
        WaitUntilLog,
        PrefSet,
        PrefDelete,
        ExpectPref,
        ExpectPrefAbsent,
        ExpectText,
        ExpectShown,
        ExpectHidden,
        ExpectScene,
        ExpectLog,
        ExpectNoLog,
        Screenshot,
        ReleaseContext,
        DriveCentre,
        DriveSkilled,
        DriveOff,
        Ads,
    };
    Kind kind;
    int line = 0;
    std::string text;           // the line as written, for messages
    std::string target;         // path, key name, scene name, pref key, file, log text or ads mode
    std::string value;          // expected text or value, as written
    double number = 0;          // seconds, tilt, drag dx
    double number2 = 0;         // drag dy
    double timeout = 30;        // wait-until, game seconds
    bool valueIsFloat = false;  // pref set / expect pref
    int intValue = 0;           // the value as parsed, when it is an integer
    float floatValue = 0;       // the value as parsed, when it is a number
};

struct Script {
    std::vector<ScriptStep> steps;
};

struct ScriptError {
    int line;
    std::string message;
};

// Parses a whole script; every malformed line is reported (nothing runs when any is).
struct ParseResult {
    Script script;
    std::vector<ScriptError> errors;
};
ParseResult ParseScript(const std::string& source);

// Splits a line into words: spaces separate, double quotes group ("a b"), \" and \\ escape inside quotes.
// Returns nothing for an unterminated quote.
std::optional<std::vector<std::string>> SplitWords(const std::string& line);

}  // namespace app

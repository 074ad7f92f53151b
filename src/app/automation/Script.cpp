/*
 * Turns the text of an automation script into a list of steps, one line at a time. ParseScript
 * cuts off the comment, SplitWords breaks the rest into words, and LineParser picks a rule by the
 * first word and fills one ScriptStep. A rule answers with an error message or an empty string. A
 * bad line is recorded with its number and parsing goes on, so one pass reports the errors of the
 * whole script. A step is kept only if its rule succeeded, so half-filled steps never reach the
 * result.
 */
#include "app/automation/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <string_view>

namespace app {
namespace {

using Kind = ScriptStep::Kind;

// A finite number: "nan" and "inf" parse as doubles but no step can use them.
bool ParseNumber(const std::string& word, double& out) {
    // from_chars ignores the locale and stops at the first character it cannot use, so ptr must
    // equal end for the whole word to count: "5s" stops after the 5 and is refused. It takes no
    // leading plus sign either. The out value may already be overwritten when this returns false.
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Refuses "1.5", because parsing stops at the dot, and also numbers too large for an int.
// PrefValue relies on this refusal to try the word as a floating-point number next.
bool ParseInteger(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The store keeps floats: a number beyond their range, or so small it would read as 0, would
// not be the value the script wrote.
bool FitsStoredFloat(double d) {
    const float f = static_cast<float>(d);
    // With IEEE floats, 1e39 turns into infinity and 1e-50 into 0, so both are refused. A zero
    // that was written as zero passes through the d == 0 test.
    return std::isfinite(f) && (d == 0 || f != 0);
}

// A parse of one line: sets the step or returns an error message.
class LineParser {
  public:
    LineParser(std::vector<std::string> words, ScriptStep& step) : w_(std::move(words)), step_(step) {}

    // Needs at least one word, since the verb is read without a size check. ParseScript skips
    // blank lines before it gets here.
    std::string Parse() {
        const std::string& verb = w_[0];
        if (verb == "click") return Path(Kind::Click);
        if (verb == "press") return Path(Kind::Press);
        if (verb == "release") return Path(Kind::Release);
        if (verb == "drag") return Drag();
        if (verb == "key") return Key();
        if (verb == "tilt") return Number(Kind::Tilt, "tilt X (sideways acceleration in g)");
        if (verb == "wait") return Number(Kind::Wait, "wait SECONDS", true);
        if (verb == "wait-until") return WaitUntil();
        if (verb == "pref") return Pref();
        if (verb == "expect") return Expect();
        if (verb == "screenshot") return Path(Kind::Screenshot, "screenshot FILE");
        if (verb == "release-context") return Bare(Kind::ReleaseContext, "release-context");
        if (verb == "drive") return Drive();
        if (verb == "ads") return Ads();
        return "unknown step '" + verb + "'";
    }

  private:
    // The count includes the verb itself, so "click PATH" needs 2. Extra words are an error just
    // like missing ones.
    std::string Need(std::size_t count, const char* usage) {
        return w_.size() == count ? "" : std::string("expected: ") + usage;
    }
    std::string Path(Kind kind, const char* usage = nullptr) {
        // Without a usage text the message is built from the verb, for example "press PATH", so
        // one rule can serve several verbs.
        std::string u = usage ? usage : w_[0] + " PATH";
        if (auto e = Need(2, u.c_str()); !e.empty()) return e;
        step_.kind = kind;
        step_.target = w_[1];
        return "";
    }
    std::string Bare(Kind kind, const char* usage) {
        if (auto e = Need(1, usage); !e.empty()) return e;
        step_.kind = kind;
        return "";
    }
    // Only "wait" asks for nonNegative. A tilt may be negative, as its sign gives the direction.
    std::string Number(Kind kind, const char* usage, bool nonNegative = false) {
        if (auto e = Need(2, usage); !e.empty()) return e;
        if (!ParseNumber(w_[1], step_.number)) return "'" + w_[1] + "' is not a finite number";
        if (nonNegative && step_.number < 0) return "seconds cannot be negative";
        step_.kind = kind;
        return "";
    }
    std::string Drag() {
        if (auto e = Need(4, "drag PATH DX DY"); !e.empty()) return e;
        if (!ParseNumber(w_[2], step_.number) || !ParseNumber(w_[3], step_.number2))
            return "drag distances must be numbers";
        step_.kind = Kind::Drag;
        step_.target = w_[1];
        return "";
    }
    std::string Key() {
        if (auto e = Need(3, "key down|up|tap NAME"); !e.empty()) return e;
        static const std::map<std::string, Kind> kinds{
            {"down", Kind::KeyDown}, {"up", Kind::KeyUp}, {"tap", Kind::KeyTap}};
        auto it = kinds.find(w_[1]);
        if (it == kinds.end()) return "key takes down, up or tap, not '" + w_[1] + "'";
        step_.kind = it->second;
        step_.target = w_[2];
        return "";
    }
    // The argument is the index of the first word after the required ones. With from = 3,
    // "wait-until scene Race" has 3 words and keeps the default timeout, while "wait-until scene
    // Race timeout 5" has 5 words and reads the number from index 4. Any other length is an error.
    std::string Timeout(std::size_t from) {
        if (w_.size() == from) return "";
        if (w_.size() != from + 2 || w_[from] != "timeout") return "expected: ... [timeout SECONDS]";
        if (!ParseNumber(w_[from + 1], step_.timeout) || step_.timeout < 0)
            return "timeout must be a finite number of seconds";
        return "";
    }
    std::string WaitUntil() {
        // Guards the reads of w_[1] and w_[2] below. The optional tail is left to Timeout, so no
        // exact count is checked here.
        if (w_.size() < 3) return "expected: wait-until scene|shown|hidden|log ARG [timeout S]";
        static const std::map<std::string, Kind> kinds{{"scene", Kind::WaitUntilScene},
                                                       {"shown", Kind::WaitUntilShown},
                                                       {"hidden", Kind::WaitUntilHidden},
                                                       {"log", Kind::WaitUntilLog}};
        auto it = kinds.find(w_[1]);
        if (it == kinds.end()) return "wait-until takes scene, shown, hidden or log, not '" + w_[1] + "'";
        step_.kind = it->second;
        step_.target = w_[2];
        return Timeout(3);
    }
    // Integers are tried first, which makes the spelling decide the stored type: "5" is an integer
    // and "5.0" a float. An integer too large for an int, such as 3000000000, falls through and
    // becomes a float.
    std::string PrefValue(const std::string& word) {
        if (ParseInteger(word, step_.intValue)) {
            step_.valueIsFloat = false;
        } else if (double d; ParseNumber(word, d)) {
            if (!FitsStoredFloat(d)) return "'" + word + "' is out of the range a stored number can hold";
            // The failed integer attempt may have left digits in intValue, such as the 1 of "1.5".
            // Readers must therefore check valueIsFloat before choosing a field.
            step_.valueIsFloat = true;
            step_.floatValue = static_cast<float>(d);
        } else {
            return "'" + word + "' is neither an integer nor a finite number";
        }
        // The original spelling is kept as well, so failure messages can quote the value as the
        // script has it.
        step_.value = word;
        return "";
    }
    std::string Pref() {
        if (w_.size() >= 2 && w_[1] == "set") {
            if (auto e = Need(4, "pref set KEY VALUE"); !e.empty()) return e;
            step_.kind = Kind::PrefSet;
            step_.target = w_[2];
            return PrefValue(w_[3]);
        }
        if (w_.size() >= 2 && w_[1] == "delete") {
            if (auto e = Need(3, "pref delete KEY"); !e.empty()) return e;
            step_.kind = Kind::PrefDelete;
            step_.target = w_[2];
            return "";
        }
        return "pref takes set or delete";
    }
    std::string Expect() {
        if (w_.size() < 2) return "expect needs what to check";
        const std::string& what = w_[1];
        if (what == "pref") {
            if (auto e = Need(4, "expect pref KEY VALUE"); !e.empty()) return e;
            step_.kind = Kind::ExpectPref;
            step_.target = w_[2];
            return PrefValue(w_[3]);
        }
        if (what == "text") {
            if (auto e = Need(4, "expect text PATH \"TEXT\""); !e.empty()) return e;
            step_.kind = Kind::ExpectText;
            step_.target = w_[2];
            // The expected text must be a single word, so text with spaces needs quotes. A pair of
            // quotes with nothing between them expects an empty label.
            step_.value = w_[3];
            return "";
        }
        static const std::map<std::string, Kind> single{{"pref-absent", Kind::ExpectPrefAbsent},
                                                        {"shown", Kind::ExpectShown},
                                                        {"hidden", Kind::ExpectHidden},
                                                        {"scene", Kind::ExpectScene},
                                                        {"log", Kind::ExpectLog},
                                                        {"no-log", Kind::ExpectNoLog}};
        auto it = single.find(what);
        if (it == single.end()) return "unknown expectation '" + what + "'";
        if (auto e = Need(3, ("expect " + what + " ARG").c_str()); !e.empty()) return e;
        step_.kind = it->second;
        step_.target = w_[2];
        return "";
    }
    std::string Drive() {
        // The three-word form is tested before the two-word check below, which would otherwise
        // refuse it. Both ends of the skill range are allowed.
        if (w_.size() == 3 && w_[1] == "skilled") {
            step_.kind = Kind::DriveSkilled;
            if (!ParseNumber(w_[2], step_.number) || step_.number < 0 || step_.number > 1)
                return "drive skilled takes a skill from 0 to 1";
            return "";
        }
        if (auto e = Need(2, "drive centre|off|skilled S"); !e.empty()) return e;
        if (w_[1] == "centre" || w_[1] == "center") {
            step_.kind = Kind::DriveCentre;
            return "";
        }
        if (w_[1] == "off") {
            step_.kind = Kind::DriveOff;
            return "";
        }
        return "drive takes centre or off, or skilled S";
    }
    std::string Ads() {
        if (auto e = Need(2, "ads fill|nofill|offline"); !e.empty()) return e;
        // The mode stays a plain word in the step. It is turned into a network setting only when
        // the step runs.
        if (w_[1] != "fill" && w_[1] != "nofill" && w_[1] != "offline")
            return "ads takes fill, nofill or offline";
        step_.kind = Kind::Ads;
        step_.target = w_[1];
        return "";
    }

    std::vector<std::string> w_;
    // Refers to the caller's step, which must outlive the parser.
    ScriptStep& step_;
};

}  // namespace

// Walks the line once with two flags: whether it is inside quotes and whether a word has begun.
// Quotes group characters without ending a word, so a"b c"d gives the single word ab cd.
std::optional<std::vector<std::string>> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string current;
    bool inQuotes = false, hasWord = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            // A backslash is special only inside quotes and only before a quote or another
            // backslash. Elsewhere it is kept as an ordinary character, so "a\b" keeps its
            // backslash.
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                current += line[++i];
            } else if (c == '"') {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == '"') {
            inQuotes = true;
            // The word counts from its opening quote, even if nothing follows. Testing current for
            // emptiness instead would lose the word "".
            hasWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (hasWord) words.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it must be cleared before the next
            // word is collected.
            current.clear();
            hasWord = false;
        } else {
            current += c;
            hasWord = true;
        }
    }
    if (inQuotes) return std::nullopt;
    // The last word usually has no separator after it and would be lost without this.
    if (hasWord) words.push_back(std::move(current));
    return words;
}

ParseResult ParseScript(const std::string& source) {
    ParseResult result;
    // A UTF-8 byte-order mark, as some editors write, is not part of the first step.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(source.starts_with(kByteOrderMark) ? source.substr(kByteOrderMark.size()) : source);
    std::string line;
    // The counter advances in the loop header, so blank, comment and faulty lines count too and
    // the numbers match those in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        auto words = SplitWords(line);
        if (!words) {
            result.errors.push_back({number, "unterminated quote"});
            continue;
        }
        if (words->empty()) continue;
        ScriptStep step{};
        step.line = number;
        // The text is taken after the comment was cut, so messages show the step without it.
        step.text = line;
        LineParser parser(std::move(*words), step);
        if (std::string error = parser.Parse(); !error.empty())
            result.errors.push_back({number, error});
        else
            result.script.steps.push_back(std::move(step));
    }
    return result;
}

}  // namespace app

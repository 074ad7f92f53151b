#pragma once
#include <functional>
#include <optional>
#include <string>

namespace app {

// What a script does to the game beyond scenes, preferences and the log: the program wires these
// to the UI, input and renderer. Each returns an error message, or "" when it worked.
struct ScriptActions {
    std::function<std::string(const std::string& path)> press;    // pointer down on the button
    std::function<std::string(const std::string& path)> release;  // pointer up on the button
    std::function<std::string(const std::string& path, double dx, double dy)> drag;
    std::function<std::string(const std::string& key, bool down)> key;
    std::function<std::string(double g)> tilt;
    std::function<std::optional<std::string>(const std::string& path)> text;  // the label's text
    std::function<std::string(const std::string& file)> screenshot;
    std::function<std::string()> releaseContext;  // the GL context, as a phone in the background
    std::function<std::string(bool on)> drive;    // the centre-line test driver
    // How the test ad network answers from now on: "fill", "nofill" or "offline".
    std::function<std::string(const std::string& mode)> ads;
    std::function<std::string(double skill)> driveSkilled;  // the skilled test driver, skill 0..1
};

}  // namespace app

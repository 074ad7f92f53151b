/*
 * Plays a parsed script against the running game. Begin loads the steps, and each call of
 * PollInput then carries out as many as it can, stopping at the first one that has to wait. Run
 * handles a single step and may be called for it many times, with stepStart_ and phase_
 * remembering its progress between calls. A failed step is recorded and the script goes on with
 * the next. After the last step the engine is told to quit.
 */
#include "app/automation/ScriptRunner.h"

#include <cmath>
#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace app {

using Kind = ScriptStep::Kind;

void ScriptRunner::Begin(Script script, ScriptActions actions) {
    script_ = std::move(script);
    actions_ = std::move(actions);
    next_ = 0;
    started_ = true;
    finished_ = false;
    failures_.clear();
}

// Keeps the failure for the caller and also writes it to the error stream and the log. It does not
// stop the script.
void ScriptRunner::Fail(const ScriptStep& step, const std::string& reason) {
    failures_.push_back({step.line, reason});
    std::cerr << "script line " << step.line << ": " << reason << "  [" << step.text << "]\n";
    engine::Log::Warning("script line " + std::to_string(step.line) + " failed: " + reason);
}

// Steps that finish at once share a call: for "pref set", "expect pref" and "wait 1" in a row, the
// first two complete together and the call returns at the wait. An empty script quits on the first
// call.
void ScriptRunner::PollInput() {
    if (!started_ || finished_) return;
    while (next_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[next_];
        // A negative stepStart_ marks a step that has not been tried yet. The clock is read only
        // on the first try, so later calls measure from the same moment.
        if (stepStart_ < 0) stepStart_ = engine::Time::time();
        if (Run(step) == Progress::Waiting) return;
        ++next_;
        // Both values belong to the step just finished. Without the reset, the next wait would
        // count from the old start and the next click would skip its press.
        stepStart_ = -1;
        phase_ = 0;
    }
    finished_ = true;
    engine::Engine::Get().Quit();
}

namespace {
// Calling an empty std::function throws, so Run checks each action first and turns a missing one
// into an ordinary step failure with this text.
std::string Missing(const char* what) {
    return std::string(what) + " is not available in this run";
}

// std::to_string prints floats with six decimals, so 0.5 appears in messages as 0.500000.
std::string FormatValue(const engine::Prefs::Entry& e) {
    return e.isFloat ? std::to_string(e.floatValue) : std::to_string(e.intValue);
}
}  // namespace

// Waiting asks for the same step to be run again on the next poll. Done moves on, whether the step
// succeeded or failed.
ScriptRunner::Progress ScriptRunner::Run(const ScriptStep& step) {
    const double elapsed = engine::Time::time() - stepStart_;
    // The condition is tested before the time limit, so one that comes true on the very poll that
    // passes the limit still succeeds. A timeout of 0 therefore checks exactly once. The message
    // drops fractions: 2.5 seconds is shown as 2.
    auto waitUntil = [&](bool condition, const std::string& what) {
        if (condition) return Progress::Done;
        if (elapsed >= step.timeout) {
            Fail(step, "timed out after " + std::to_string(static_cast<int>(step.timeout)) +
                           " s waiting for " + what);
            return Progress::Done;
        }
        return Progress::Waiting;
    };
    auto check = [&](bool ok, const std::string& reason) {
        if (!ok) Fail(step, reason);
        return Progress::Done;
    };
    auto act = [&](const std::string& error) { return check(error.empty(), error); };
    auto shown = [&](const std::string& path) { return engine::GameObject::Find(path) != nullptr; };

    switch (step.kind) {
        case Kind::Click:
            // Press this frame, release the next, as a finger would.
            if (!actions_.press || !actions_.release) return act(Missing("clicking"));
            if (phase_ == 0) {
                // A failed press ends the step here, so no release is sent for a button that was
                // never pressed.
                if (std::string e = actions_.press(step.target); !e.empty()) return act(e);
                phase_ = 1;
                return Progress::Waiting;
            }
            return act(actions_.release(step.target));
        case Kind::Press:
            return act(actions_.press ? actions_.press(step.target) : Missing("pressing"));
        case Kind::Release:
            return act(actions_.release ? actions_.release(step.target) : Missing("releasing"));
        case Kind::Drag:
            return act(actions_.drag ? actions_.drag(step.target, step.number, step.number2)
                                     : Missing("dragging"));
        case Kind::KeyDown:
            return act(actions_.key ? actions_.key(step.target, true) : Missing("keys"));
        case Kind::KeyUp:
            return act(actions_.key ? actions_.key(step.target, false) : Missing("keys"));
        case Kind::KeyTap:
            if (!actions_.key) return act(Missing("keys"));
            // A tap also takes two polls, so the game has a chance to see the key held down before
            // it goes up.
            if (phase_ == 0) {
                if (std::string e = actions_.key(step.target, true); !e.empty()) return act(e);
                phase_ = 1;
                return Progress::Waiting;
            }
            return act(actions_.key(step.target, false));
        case Kind::Tilt:
            return act(actions_.tilt ? actions_.tilt(step.number) : Missing("tilt"));
        case Kind::Wait:
            // The small margin absorbs rounding in the subtraction. In doubles 1.0 - 0.9 is
            // 0.09999999999999998, which would make "wait 0.1" last one poll too long.
            return elapsed >= step.number - 1e-9 ? Progress::Done : Progress::Waiting;
        case Kind::WaitUntilScene:
            return waitUntil(engine::SceneManager::ActiveSceneName() == step.target, "scene " + step.target);
        case Kind::WaitUntilShown:
            return waitUntil(shown(step.target), step.target + " to be shown");
        case Kind::WaitUntilHidden:
            return waitUntil(!shown(step.target), step.target + " to be hidden");
        case Kind::WaitUntilLog:
            return waitUntil(engine::Log::Contains(step.target), "log line '" + step.target + "'");
        case Kind::PrefSet:
            if (step.valueIsFloat)
                engine::Prefs::SetFloat(step.target, step.floatValue);
            else
                engine::Prefs::SetInt(step.target, step.intValue);
            return Progress::Done;
        case Kind::PrefDelete:
            engine::Prefs::DeleteKey(step.target);
            return Progress::Done;
        case Kind::ExpectPref: {
            for (const auto& e : engine::Prefs::All()) {
                if (e.key != step.target) continue;
                // Used only against a stored float, where an integer in the script is allowed too:
                // "5" matches a stored 5.0.
                const float expected =
                    step.valueIsFloat ? step.floatValue : static_cast<float>(step.intValue);
                // The float tolerance is 0.0001 up to a magnitude of 1 and grows with the stored
                // value beyond that, so a stored 2000 accepts a difference of about 0.2. A stored
                // integer must match exactly and needs an integer in the script, so "5.0" fails
                // against a stored 5.
                bool ok = e.isFloat ? std::fabs(e.floatValue - expected) <=
                                          1e-4f * std::max(1.0f, std::fabs(e.floatValue))
                                    : !step.valueIsFloat && e.intValue == step.intValue;
                return check(ok,
                             "pref " + step.target + " is " + FormatValue(e) + ", expected " + step.value);
            }
            // Reached only when no entry has the key.
            return check(false, "pref " + step.target + " is not set, expected " + step.value);
        }
        case Kind::ExpectPrefAbsent:
            return check(!engine::Prefs::HasKey(step.target), "pref " + step.target + " is set");
        case Kind::ExpectText: {
            if (!actions_.text) return act(Missing("reading labels"));
            std::optional<std::string> text = actions_.text(step.target);
            // A missing label gets its own message, so it is not mistaken for a label with empty
            // text.
            if (!text) return check(false, "no label at " + step.target);
            return check(*text == step.value,
                         step.target + " shows \"" + *text + "\", expected \"" + step.value + "\"");
        }
        case Kind::ExpectShown:
            return check(shown(step.target), step.target + " is not shown");
        case Kind::ExpectHidden:
            return check(!shown(step.target), step.target + " is shown");
        case Kind::ExpectScene:
            return check(engine::SceneManager::ActiveSceneName() == step.target,
                         "scene is " + engine::SceneManager::ActiveSceneName() + ", expected " + step.target);
        case Kind::ExpectLog:
            return check(engine::Log::Contains(step.target), "no log line contains '" + step.target + "'");
        case Kind::ExpectNoLog:
            return check(!engine::Log::Contains(step.target), "a log line contains '" + step.target + "'");
        case Kind::Screenshot:
            return act(actions_.screenshot ? actions_.screenshot(step.target) : Missing("screenshots"));
        case Kind::ReleaseContext:
            return act(actions_.releaseContext ? actions_.releaseContext()
                                               : Missing("releasing the context"));
        case Kind::DriveCentre:
            return act(actions_.drive ? actions_.drive(true) : Missing("the test driver"));
        case Kind::DriveSkilled:
            return act(actions_.driveSkilled ? actions_.driveSkilled(step.number)
                                             : Missing("the test driver"));
        case Kind::DriveOff:
            return act(actions_.drive ? actions_.drive(false) : Missing("the test driver"));
        case Kind::Ads:
            return act(actions_.ads ? actions_.ads(step.target) : Missing("the test ad network"));
    }
    // Each kind listed above returns inside the switch. This line gives the function a result
    // after it.
    return Progress::Done;
}

}  // namespace app

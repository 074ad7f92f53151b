/*
 * Builds the table of functions through which a script plays the game, each turning plain words
 * and numbers into a call on the UI, input, renderer, ads or test drivers. Building the table
 * touches no engine, because the lambdas look up what they need when they are called. Except for
 * the label reader, each reports its outcome as text, where an empty string means success. Press
 * and drag first pass through Reach, which refuses targets that a finger could not touch.
 */
#include "app/automation/GameScriptActions.h"

#include "drivers/CentreLineDriver.h"
#include "drivers/SkilledDriver.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace app {
namespace {

engine::ui::UI& Ui() {
    return engine::Engine::Get().System<engine::ui::UI>();
}

// The object a pointer step aims at, or why it cannot be reached as a finger would reach it:
// absent, hidden, a disabled button, or covered by another element at its centre.
std::string Reach(const std::string& path, engine::GameObject*& out) {
    // The flag makes Find return hidden objects too, so that the next check can tell "hidden" from
    // "absent".
    engine::GameObject* go = engine::GameObject::Find(path, true);
    if (!go) return "no object at " + path;
    if (!go->activeInHierarchy()) return path + " is hidden";
    if (auto* button = go->GetComponent<engine::ui::Button>();
        button && (!button->interactable || !button->enabled()))
        return path + " is disabled";
    // ScreenCenterOf fills centre only as part of a successful call, so the raycast must come
    // after this check.
    engine::Vec2 centre;
    if (!Ui().ScreenCenterOf(go, centre)) return path + " is not on a shown canvas";
    engine::GameObject* top = Ui().Raycast(centre);
    // A hit on a descendant still counts as reaching the target, for example a button's caption
    // lying over its image. No hit at all is accepted as well, so only a foreign element in front
    // blocks the step.
    if (top && top != go && !top->transform().IsChildOf(&go->transform()))
        return path + " is covered by " + top->Path();
    // The caller's pointer is set only on success. On an error it keeps the null it started with.
    out = go;
    return "";
}

}  // namespace

ScriptActions MakeScriptActions() {
    ScriptActions actions;
    actions.press = [](const std::string& path) {
        engine::GameObject* go = nullptr;
        if (std::string e = Reach(path, go); !e.empty()) return e;
        return Ui().Press(go) ? std::string() : path + " could not be pressed";
    };
    // Release does not go through Reach: a button that was hidden or covered after its press can
    // still be let go.
    actions.release = [](const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path, true);
        if (!go) return "no object at " + path;
        return Ui().Release(go) ? std::string() : path + " could not be released";
    };
    actions.drag = [](const std::string& path, double dx, double dy) {
        engine::GameObject* go = nullptr;
        if (std::string e = Reach(path, go); !e.empty()) return e;
        return Ui().Drag(go, {static_cast<float>(dx), static_cast<float>(dy)})
                   ? std::string()
                   : path + " could not be dragged";
    };
    // The return type is spelled out because the body returns both a string literal and a
    // std::string, which a lambda cannot deduce.
    actions.key = [](const std::string& name, bool down) -> std::string {
        if (engine::Input::KeyFromName(name) == SDL_SCANCODE_UNKNOWN) return "no key named " + name;
        if (down)
            engine::Input::InjectKeyDown(name);
        else
            engine::Input::InjectKeyUp(name);
        return "";
    };
    actions.tilt = [](double g) {
        engine::Input::InjectTilt(static_cast<float>(g));
        return std::string();
    };
    // A missing object or one without a Text component gives nullopt, while a label that shows
    // nothing gives an empty string. The runner reports the two differently.
    actions.text = [](const std::string& path) -> std::optional<std::string> {
        engine::GameObject* go = engine::GameObject::Find(path, true);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        if (!text) return std::nullopt;
        return text->text;
    };
    // One test driver at the wheel at a time; off takes either off.
    actions.drive = [](bool on) {
        // The skilled driver is released first whatever is asked for, and if that fails the
        // centre-line driver is left as it was. With on false, both calls disengage.
        if (std::string e = game::SkilledDriver::Engage(false); !e.empty()) return e;
        return game::CentreLineDriver::Engage(on);
    };
    actions.driveSkilled = [](double skill) {
        return game::SkilledDriver::Engage(true, static_cast<float>(skill));
    };
    actions.ads = [](const std::string& mode) -> std::string {
        // An unknown mode returns before SetFill, so the ad network keeps its current behaviour.
        std::optional<engine::ads::Fill> fill = engine::ads::ParseFill(mode);
        if (!fill) return "no ads mode '" + mode + "'";
        engine::Engine::Get().System<engine::ads::TestAdNetwork>().SetFill(*fill);
        return "";
    };
    actions.screenshot = [](const std::string& file) -> std::string {
        // Screens that appeared this frame are laid out before the picture is taken.
        Ui().BuildMesh();
        return engine::Engine::Get().System<engine::Renderer>().Screenshot(file) ? ""
                                                                                 : "could not write " + file;
    };
    actions.releaseContext = [] {
        engine::Engine::Get().System<engine::Renderer>().ReleaseContext();
        return std::string();
    };
    return actions;
}

}  // namespace app

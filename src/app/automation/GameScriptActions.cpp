#include "app/automation/GameScriptActions.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace app {

ScriptActions MakeScriptActions() {
    ScriptActions actions;
    actions.screenshot = [](const std::string& file) -> std::string {
        return engine::Engine::Get().System<engine::Renderer>().Screenshot(file) ? ""
                                                                                 : "could not write " + file;
    };
    return actions;
}

}  // namespace app

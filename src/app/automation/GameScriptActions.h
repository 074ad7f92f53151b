#pragma once
#include "app/automation/ScriptActions.h"

namespace app {

// Script actions wired to the running game's renderer, UI and input.
ScriptActions MakeScriptActions();

}  // namespace app

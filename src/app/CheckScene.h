#pragma once

namespace app {

// "ScriptCheck": a small scene for checking the automation path end to end — a button that
// changes a label and counts its clicks in the preferences, a disabled button, a covered button
// and a hidden panel.
void RegisterCheckScene();

}  // namespace app

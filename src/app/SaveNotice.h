#pragma once
#include <string>

namespace app {

// When the save cannot be kept (read-only, refused, in memory only), a notice over the first
// screen says so until the player presses OK ("SaveNoticeOk") or leaves `firstScene`. Does
// nothing while every change is saved.
void ShowSaveNoticeIfNeeded(const std::string& firstScene);

}  // namespace app

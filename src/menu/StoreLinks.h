#pragma once

namespace game {

// Addresses set with the build: the game's store page (rating prompts) and its privacy policy
// (settings screen). Both are opened in the system's browser.
inline constexpr const char* kStorePageUrl = "https://www.example.com/mudline/store";
inline constexpr const char* kPrivacyPolicyUrl = "https://www.example.com/mudline/privacy";

}  // namespace game

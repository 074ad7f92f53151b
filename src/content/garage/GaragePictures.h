#pragma once
#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace content {

// The garage's pictures, painted in code and kept for the run: "lock" (a padlock), "lockedForward"
// (the way on, barred: a dim arrow under a small padlock), "chestFull" and "chestEmpty" (the daily
// gift), "steps" (ten rounded cells of an ability bar), "burst" (a gold starburst behind +1000).
// An unknown name logs a warning and gives an empty picture.
std::shared_ptr<engine::Texture> GaragePicture(const std::string& name);

inline constexpr int kAbilitySteps = 10;

}  // namespace content

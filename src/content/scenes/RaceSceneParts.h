#pragma once
#include <string>

namespace engine {
class GameObject;
class Transform;
class SplinePath;
}  // namespace engine

namespace game {
class AllControl;
class AllGameUI;
class CameraFollow;
class GameManager;
class GameUI;
class SesGame;
class TileStartFinish;
}  // namespace game

namespace content {

// The managers and cameras every race scene holds, before its road is added.
struct RaceScene {
    game::GameManager* manager = nullptr;
    game::GameUI* ui = nullptr;
    game::AllControl* control = nullptr;
    game::AllGameUI* menus = nullptr;
    game::CameraFollow* camera = nullptr;
    game::TileStartFinish* gantry = nullptr;
    game::SesGame* sounds = nullptr;
};

// Sun, race camera, minimap camera, managers, input, sounds, the pickup effect and the HUD.
RaceScene BuildRaceFrame(const std::string& sceneName);

// The start gantry with its lamps, flames and fireworks, and the two start-line decorations.
void PlaceStartGantryOnGeneratedRoad(RaceScene& scene);
void PlaceStartGantry(RaceScene& scene, engine::Transform& parent, const engine::SplinePath& path,
                      bool circuit);

// The volume kept behind the player that retires traffic cars.
void AddTrafficDestroyer(RaceScene& scene);

}  // namespace content

#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Renderer;
class Texture;
}  // namespace engine

namespace content {

// A truck as a display model: its own look with the drive, the race record and the physics
// switched off (a kinematic body), for showrooms and pictures. Call outside a scene build to have
// it drawn at once; inside one it wakes with the build.
engine::GameObject* BuildTruckDisplayModel(int index);

// The picture of truck `index` (0-9) for the garage, briefing and league screens: rendered from
// its own model in a three-quarter view on a transparent background, 384x256. The texture is
// handed out at once and stays the same object for the whole run; it is transparent until the
// renderer next draws a frame or a picture (so runs that draw nothing pay nothing), then holds
// the truck.
std::shared_ptr<engine::Texture> TruckPicture(int index);
// All ten, by truck index (what the screens keep as their truck pictures).
std::vector<std::shared_ptr<engine::Texture>> TruckPictures();

// The same view, square, `size` pixels wide, written as a PNG at `path` (the desktop icon);
// false with an error line when it could not be drawn or written.
bool WriteTruckIcon(engine::Renderer& renderer, int index, int size, const std::string& path);

inline constexpr int kTruckPictureWidth = 384;
inline constexpr int kTruckPictureHeight = 256;

}  // namespace content

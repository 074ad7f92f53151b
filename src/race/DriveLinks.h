#pragma once
// What the drive model asks of the race scene around it: the HUD's nitro gauges and gear label,
// the endless run's fuel, the chase camera's distance and the race sounds. Each does nothing
// when the scene has no such part (a truck on a test track, the garage).

namespace game {

class DriveNew;

namespace drive_links {

// The player's nitro charge on the gauges of the current layout, with their "Full" glow.
void ShowNitro(float nosTime);
// The player's gear on the HUD's gear label (0 for the lowest gear).
void ShowGear(int gear);
// The endless run's fuel is used up.
bool OutOfGas();
// One frame of the camera zoom of the player's truck over `frameTime` seconds; false when the
// scene has no race camera.
bool ZoomCamera(DriveNew& drive, float frameTime);
// The exhaust-pop sound of the player's truck.
void PlayExhaustPop();
// The player holds the brake (button or key).
bool PlayerBraking();
// The player's steering input, -1 full left .. 1 full right (0 without controls).
float InputSteering();

}  // namespace drive_links
}  // namespace game

#pragma once

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine
namespace game {
class WheelEffects;
}

namespace content {

struct TruckDesign;

// A wheel's smoke, skid mark and skid sound on an object that rides with the wheel: the effects
// sit at the bottom of the tyre. Returns the wheel's effects component.
game::WheelEffects* AddWheelEffects(engine::GameObject& wheelPose, engine::Rigidbody& body,
                                    const TruckDesign& d);
// The scrape played when `sparkAudio` is shown.
void AddScrapeSound(engine::GameObject& sparkAudio);
// The four engine loops crossfaded by revs and throttle.
void AddEngineSound(engine::GameObject& truck);

// The smoke puffed by a skidding tyre, and the dark mark it lays.
engine::GameObject* BuildTyreSmoke();
engine::GameObject* BuildSkidTrail(float width);

}  // namespace content

#pragma once

namespace engine {
class GameObject;
}
namespace game {
class ObjectPooler;
}

namespace content {

// Copies of the spark made before the race; enough that several trucks grinding into each other
// and the traffic at once do not run the pool dry.
inline constexpr int kSparkPoolSize = 64;

// A short burst of bright yellow-white streaks thrown back and up from where it is shown, gone
// within half a second. Tagged "Spark".
engine::GameObject* BuildSpark();

// Registers the "Spark" asset.
void RegisterSparkPrefab();

// The race scene's object pool with its kinds (the sparks a truck's contacts throw).
game::ObjectPooler* AddObjectPooler();

}  // namespace content

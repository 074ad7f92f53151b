#include "content/pools/SparkPrefab.h"

#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEmitter.h"
#include "race/ObjectPooler.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// Throws its streaks the moment the spark is shown; a hidden spark keeps none for next time.
class SparkBurst : public engine::Component {
  public:
    engine::Ref<engine::ParticleEmitter> emitter;
    int count = 14;

  protected:
    void OnEnable() override {
        if (!emitter) return;
        emitter->Clear();
        emitter->Emit(count);
    }
    void OnDisable() override {
        if (emitter) emitter->Clear();
    }
};

}  // namespace

GameObject* BuildSpark() {
    GameObject* root = GameObject::Create("Spark");
    root->tag = "Spark";
    GameObject* streaks = GameObject::Create("Streaks", &root->transform());
    // Placed with the truck's rotation: the streaks fly back along the truck and up.
    streaks->transform().SetLocalRotation(engine::math::Euler(-35, 180, 0));
    auto* e = streaks->AddComponent<engine::ParticleEmitter>();
    e->emissionRate = 0;
    e->spreadAngle = 55;
    e->speedMin = 5;
    e->speedMax = 12;
    e->lifetimeMin = 0.15f;
    e->lifetimeMax = 0.4f;  // all gone before the pool takes the spark back
    e->startSizeMin = 0.06f;
    e->startSizeMax = 0.12f;
    e->startColor = Vec4(1.0f, 0.97f, 0.82f, 1.0f);
    e->colorOverLife = {
        {0.0f, Vec4(1.0f)}, {0.5f, Vec4(1.0f, 0.85f, 0.35f, 1.0f)}, {1.0f, Vec4(1.0f, 0.55f, 0.1f, 0.0f)}};
    e->gravity = Vec3(0, -9.8f, 0);
    e->drag = 1.5f;
    e->additive = true;
    e->velocityStretch = 0.035f;
    e->maxParticles = 32;
    auto* burst = root->AddComponent<SparkBurst>();
    burst->emitter = e;
    return root;
}

void RegisterSparkPrefab() {
    engine::Assets::Register("Spark", [] { return BuildSpark(); });
}

game::ObjectPooler* AddObjectPooler() {
    auto* pooler = GameObject::Create("ObjectPooler")->AddComponent<game::ObjectPooler>();
    pooler->itemsToPool.push_back({[] { return BuildSpark(); }, "Spark", kSparkPoolSize, true});
    return pooler;
}

}  // namespace content

/*
 * Builds what a truck's wheels and body sound like and leave behind: tyre smoke, skid marks, the
 * squeal, the scrape and the engine loops. Each wheel gets an effects object under its moving
 * pose, and that object holds two factories which make smoke and marks on demand. The scrape and
 * engine functions only attach and set up components on objects the caller already has. Sounds are
 * looked up by name in SoundLibrary, so the names here must match the ones it knows.
 */
#include "content/trucks/TruckEffects.h"

#include "content/audio/SoundLibrary.h"
#include "content/trucks/TruckDesign.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TrailRenderer.h"
#include "vehicle/CarAudio.h"
#include "vehicle/WheelEffects.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

// Makes a new, parentless object on each call; whoever calls it places it.
GameObject* BuildTyreSmoke() {
    GameObject* go = GameObject::Create("SkidSmoke");
    auto* smoke = go->AddComponent<engine::ParticleEmitter>();
    go->transform().SetRotation(engine::math::Euler(-90, 0, 0));  // puffs rise
    smoke->emissionRate = 0;  // one puff per skidding step, emitted by the wheel
    smoke->spreadAngle = 70;
    smoke->speedMin = 0.4f;
    smoke->speedMax = 1.6f;
    smoke->lifetimeMin = 0.9f;
    smoke->lifetimeMax = 1.6f;
    smoke->startSizeMin = 0.7f;
    smoke->startSizeMax = 1.1f;
    smoke->startRadius = 0.25f;
    smoke->sizeOverLife = engine::ResponseCurve::Flat({{0, 0.6f}, {0.3f, 1.6f}, {1, 3.2f}});
    // Grey-brown dust that thins out as it spreads.
    smoke->startColor = Vec4(0.62f, 0.57f, 0.5f, 1.0f);
    // The alpha starts at zero and peaks at 8% of the lifetime, roughly a tenth of a second, so a
    // puff swells into view instead of popping up; it ends at zero for the same reason.
    smoke->colorOverLife = {{0, Vec4(1, 1, 1, 0.0f)},
                            {0.08f, Vec4(1, 1, 1, 0.55f)},
                            {0.5f, Vec4(0.95f, 0.95f, 0.95f, 0.3f)},
                            {1, Vec4(0.9f, 0.9f, 0.9f, 0.0f)}};
    // Positive y, so this gravity lifts the dust instead of pulling it down.
    smoke->gravity = Vec3(0, 0.5f, 0);
    smoke->drag = 1.2f;
    smoke->maxParticles = 120;
    smoke->seed = 4242u;
    return go;
}

GameObject* BuildSkidTrail(float width) {
    GameObject* go = GameObject::Create("SkidTrail");
    auto* mark = go->AddComponent<engine::TrailRenderer>();
    mark->width = width;
    mark->color = Vec4(0.07f, 0.06f, 0.05f, 0.7f);
    mark->minVertexDistance = 0.4f;
    // Each stretch of mark lasts ten seconds, fading over its last three.
    mark->time = game::WheelEffects::kMarkSeconds;
    mark->fadeTime = 3.0f;
    // Raised three centimetres so the mark does not lie in the same plane as the road.
    mark->lift = 0.03f;
    return go;
}

game::WheelEffects* AddWheelEffects(GameObject& wheelPose, engine::Rigidbody& body, const TruckDesign& d) {
    // The wheel's effects object stands a quarter metre above the tyre's contact patch, where
    // the smoke and the mark are put a quarter metre below it.
    GameObject* at = GameObject::Create("WheelEffects", &wheelPose.transform());
    // For a wheel radius of 0.95 this is y = -0.7, and a quarter metre lower is -0.95, the bottom
    // of the tyre. The parent is the pose and not the spinning tyre, so the point stays below the
    // wheel.
    at->transform().SetLocalPosition(Vec3(0, 0.25f - d.wheelRadius, 0));
    auto* squeal = at->AddComponent<engine::AudioSource>();
    squeal->SetClip(SoundLibrary::Get("Skid"));
    squeal->SetLoop(true);
    squeal->SetVolume(0.55f);
    auto* effects = at->AddComponent<game::WheelEffects>();
    effects->rbWheel = &body;
    effects->skidSmokeTemplate = [] { return BuildTyreSmoke(); };
    // Computed here and captured by value, because the factory runs later and must not depend on
    // the reference `d`. A tyre 0.8 wide leaves a mark of 0.68.
    const float width = d.wheelWidth * 0.85f;
    effects->skidTrailTemplate = [width] { return BuildSkidTrail(width); };
    return effects;
}

void AddScrapeSound(GameObject& sparkAudio) {
    auto* scrape = sparkAudio.AddComponent<engine::AudioSource>();
    scrape->SetClip(SoundLibrary::Get("Scrape"));
    // BuildMonster hides this object before the source is added, so the sound waits until the
    // object is shown.
    scrape->playOnAwake = true;
    scrape->SetSpatialBlend(1);
    scrape->SetMinDistance(6);
    scrape->SetMaxDistance(150);
}

void AddEngineSound(GameObject& truck) {
    auto* engineSound = truck.AddComponent<game::CarAudio>();
    engineSound->lowAccelClip = SoundLibrary::Get("EngineLowAccel");
    engineSound->lowDecelClip = SoundLibrary::Get("EngineLowDecel");
    engineSound->highAccelClip = SoundLibrary::Get("EngineHighAccel");
    engineSound->highDecelClip = SoundLibrary::Get("EngineHighDecel");
}

}  // namespace content

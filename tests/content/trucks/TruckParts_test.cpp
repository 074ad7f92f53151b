// The truck assets' effects and parts at work on a flat road: a block smashed at speed, the
// sounds and effects every truck carries.
#include <gtest/gtest.h>

#include "content/roads/RoadProps.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "support/TruckTrackFixture.h"
#include "vehicle/Block.h"
#include "vehicle/CarAudio.h"
#include "vehicle/Ghost.h"
#include "vehicle/Suspension.h"
#include "vehicle/WheelEffects.h"

namespace game {
namespace {

using engine::Vec3;

class TruckPartsTest : public testing_support::TruckTrackTest {};

// Every truck carries its engine sound, four wheels' effects with the skid sound, the scrape, a
// wheel follower per wheel and a ghost-able body.
TEST_F(TruckPartsTest, EveryTruckCarriesItsEffects) {
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        DriveNew* d = SpawnTruck(i, false, Vec3(i * 10.0f, 2, 0));
        auto* audio = d->GetComponent<CarAudio>();
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(audio->lowAccelClip && audio->lowDecelClip && audio->highAccelClip &&
                    audio->highDecelClip);
        for (auto& w : d->m_WheelEffects) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->skidParticles);
            EXPECT_TRUE(w->m_SkidSound && w->m_SkidSound->clip());
            EXPECT_EQ(w->rbWheel.get(), d->rb.get());
        }
        auto* scrape = d->sparkAudio->GetComponent<engine::AudioSource>();
        ASSERT_NE(scrape, nullptr);
        EXPECT_TRUE(scrape->playOnAwake);
        EXPECT_EQ(d->gameObject().GetComponentsInChildren<Suspension>(true).size(), 4u);
        auto* ghost = d->gameObject().GetComponentInChildren<Ghost>(true);
        ASSERT_NE(ghost, nullptr);
        EXPECT_TRUE(ghost->bodyRenderer);
    }
}

// A truck at speed smashes a road block and drives on, upright, with about half its speed.
TEST_F(TruckPartsTest, TruckSmashesThroughABlock) {
    engine::GameObject* road = engine::GameObject::Create("Props");
    engine::RoadSample at;
    at.position = Vec3(0, 0, 120);
    engine::GameObject* blockObject = content::MakeBlock(road->transform(), at);
    Block* block = blockObject->GetComponent<Block>();
    ASSERT_NE(block, nullptr);
    DriveNew* d = SpawnTruck(0, true);
    d->gameObject().tag = "Player";
    manager->isRace = false;
    Seconds(1.5);
    manager->isRace = true;
    d->rb->SetVelocity(Vec3(0, 0, 100 / 3.6f));
    d->vertical = 1;
    while (d->transform().position().z < 100 && engine::Time::time() < 20) Frames(1);
    const float before = d->speedKmH;
    while (d->transform().position().z < 130 && engine::Time::time() < 25) Frames(1);
    EXPECT_GT(d->transform().position().z, 130);
    EXPECT_FALSE(block->blockFull->activeSelf());
    EXPECT_TRUE(block->blockExploded->activeSelf());
    EXPECT_FALSE(block->bc->enabled());
    EXPECT_GT(d->speedKmH, 0.4f * before);  // the hit costs about half the speed, no more
    EXPECT_GT(d->transform().up().y, 0.9f);
}

}  // namespace
}  // namespace game

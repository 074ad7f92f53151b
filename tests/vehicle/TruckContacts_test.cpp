// A truck's collision contacts: the scrape sound for hard hits of traffic, trucks and lamps (once a
// second at most, louder for harder hits) and a spark from the pool at every contact point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/SoundLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Contacts.h"
#include "race/ObjectPooler.h"
#include "support/DriveFixture.h"

namespace game {
namespace {

using engine::Vec3;

class TruckContactsTest : public testing_support::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        other = engine::GameObject::Create("Other");
    }
    // A pool of `sparks` plain spark objects that does not grow.
    void MakePool(int sparks) {
        engine::ConstructionScope scope;
        auto* pool = engine::GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->itemsToPool.push_back(
            {[] { return engine::GameObject::Create("Spark"); }, "Spark", sparks, false});
    }
    DriveNew* MakeScrapingTruck() {
        DriveNew* d = MakeTruck(true);
        d->sparkAudio = engine::GameObject::Create("sparkAudio", &d->transform());
        auto* scrape = d->sparkAudio->AddComponent<engine::AudioSource>();
        scrape->SetClip(content::SoundLibrary::Get("Scrape"));
        scrape->playOnAwake = true;
        d->sparkAudio->SetActive(false);
        Frames(1);  // the pool fills at its start
        return d;
    }
    engine::Collision Hit(const std::string& tag, float speed, int points) {
        other->tag = tag;
        engine::Collision c;
        c.gameObject = other;
        c.relativeVelocity = Vec3(speed, 0, 0);
        for (int i = 0; i < points; ++i) c.contacts.push_back({Vec3(1.0f * i, 0.5f, 3), Vec3(-1, 0, 0)});
        return c;
    }
    int SparksShown() {
        int n = 0;
        for (auto& s : ObjectPooler::Instance()->pooledObjects) n += s && s->activeSelf();
        return n;
    }
    engine::AudioSource* Scrape(DriveNew* d) { return d->sparkAudio->GetComponent<engine::AudioSource>(); }

    engine::GameObject* other = nullptr;
};

struct ScrapeCase {
    std::string tag;
    float speed;
    bool scrapes;
    float volume;
};

TEST_F(TruckContactsTest, HardHitsOfTrafficTrucksAndLampsScrapeByImpactSpeed) {
    const std::vector<ScrapeCase> cases = {
        {"TrafficCar", 26, true, 0.5f}, {"NPC", 2, true, 0.0f},  {"StreetLamb", 80, true, 1.0f},
        {"TrafficCar", 1.9f, false, 0}, {"Block", 30, false, 0}, {"Untagged", 30, false, 0},
        {"Player", 30, false, 0},
    };
    MakePool(8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag + " at " + std::to_string(c.speed));
        DriveNew* d = MakeScrapingTruck();
        d->OnCollisionEnter(Hit(c.tag, c.speed, 1));
        EXPECT_EQ(d->sparkAudio->activeSelf(), c.scrapes);
        EXPECT_EQ(d->hasPlayedSparkSound, c.scrapes);
        if (c.scrapes) {
            EXPECT_TRUE(Scrape(d)->isPlaying());
            EXPECT_NEAR(Scrape(d)->volume(), c.volume, 1e-5f);
        }
        EXPECT_EQ(SparksShown(), 1);  // every contact throws a spark, whatever it touched
        Seconds(1.1);                 // the spark and the scrape are over
    }
}

TEST_F(TruckContactsTest, TwoHitsWithinASecondScrapeOnceAndSparkAtEveryPoint) {
    MakePool(8);
    DriveNew* d = MakeScrapingTruck();
    d->OnCollisionEnter(Hit("TrafficCar", 14, 3));
    EXPECT_EQ(SparksShown(), 3);
    for (auto& s : ObjectPooler::Instance()->pooledObjects) {
        if (s->activeSelf()) {
            EXPECT_EQ(s->transform().rotation(), d->transform().rotation());
        }
    }
    Seconds(0.6);
    EXPECT_EQ(SparksShown(), 0);  // each spark goes back to the pool after half a second
    d->OnCollisionEnter(Hit("TrafficCar", 50, 2));
    EXPECT_NEAR(Scrape(d)->volume(), 0.25f, 1e-5f);  // still the first hit's scrape
    EXPECT_EQ(SparksShown(), 2);
    Seconds(0.5);
    EXPECT_FALSE(d->sparkAudio->activeSelf());  // a second after the first hit
    EXPECT_FALSE(d->hasPlayedSparkSound);
    d->OnCollisionEnter(Hit("NPC", 50, 1));
    EXPECT_TRUE(d->sparkAudio->activeSelf());
    EXPECT_NEAR(Scrape(d)->volume(), 1.0f, 1e-5f);
}

// With the pool used up a contact throws what is left and nothing else changes.
TEST_F(TruckContactsTest, ExhaustedPoolThrowsNoSparks) {
    MakePool(2);
    DriveNew* d = MakeScrapingTruck();
    d->OnCollisionEnter(Hit("TrafficCar", 26, 5));
    EXPECT_EQ(SparksShown(), 2);
    EXPECT_EQ(ObjectPooler::Instance()->pooledObjects.size(), 2u);
    EXPECT_TRUE(d->sparkAudio->activeSelf());
    d->OnCollisionEnter(Hit("Untagged", 26, 3));
    EXPECT_EQ(SparksShown(), 2);
    EXPECT_FALSE(engine::Log::Contains("ObjectPooler"));
    Seconds(1.1);
    EXPECT_EQ(SparksShown(), 0);
    EXPECT_FALSE(d->hasPlayedSparkSound);
}

}  // namespace
}  // namespace game

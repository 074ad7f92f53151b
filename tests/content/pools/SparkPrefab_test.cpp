// The spark a truck's contacts take from the race's object pool.
#include <gtest/gtest.h>

#include "content/pools/SparkPrefab.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEmitter.h"
#include "race/ObjectPooler.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class SparkPrefabTest : public testing_support::EngineTest {};

TEST_F(SparkPrefabTest, ShownItBurstsOnceAndIsSpentBeforeThePoolTakesItBack) {
    game::ObjectPooler* pool = content::AddObjectPooler();
    Frames(1);
    GameObject* spark = pool->GetPooledObject("Spark");
    ASSERT_NE(spark, nullptr);
    auto* streaks = spark->GetComponentInChildren<engine::ParticleEmitter>(true);
    ASSERT_NE(streaks, nullptr);
    EXPECT_EQ(streaks->particleCount(), 0) << "a pooled spark holds nothing";

    spark->transform().SetPosition(engine::Vec3(3, 1, 5));
    spark->SetActive(true);
    const int thrown = streaks->particleCount();
    EXPECT_GE(thrown, 8);
    for (const auto& p : streaks->particles())
        EXPECT_LT(glm::distance(p.position, engine::Vec3(3, 1, 5)), 0.01f);
    Frames(10);
    EXPECT_EQ(streaks->particleCount(), thrown) << "one burst, no stream";
    Seconds(0.45);  // the truck hides it after half a second
    EXPECT_EQ(streaks->particleCount(), 0);

    spark->SetActive(false);
    spark->SetActive(true);
    EXPECT_EQ(streaks->particleCount(), thrown) << "each showing bursts afresh";
}

TEST_F(SparkPrefabTest, ThePoolCoversAPileUpWithoutGrowing) {
    game::ObjectPooler* pool = content::AddObjectPooler();
    Frames(1);
    ASSERT_EQ(pool->pooledObjects.size(), static_cast<std::size_t>(content::kSparkPoolSize));
    // Four trucks, each grinding four contact points into traffic and each other three times
    // within the half second a spark lives.
    for (int i = 0; i < 4 * 4 * 3; ++i) {
        GameObject* spark = pool->GetPooledObject("Spark");
        ASSERT_NE(spark, nullptr);
        spark->SetActive(true);
    }
    EXPECT_EQ(pool->pooledObjects.size(), static_cast<std::size_t>(content::kSparkPoolSize));
}

}  // namespace

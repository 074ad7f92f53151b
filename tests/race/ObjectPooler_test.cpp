// The general object pool: copies made once at start, handed out hidden, found again by tag,
// growing only for kinds that may expand.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/GameObject.h"
#include "race/ObjectPooler.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using game::ObjectPooler;
using game::ObjectPoolItem;

class ObjectPoolerTest : public testing_support::EngineTest {
  protected:
    // Counts how many copies the templates have built. It is static so the lambda from Template
    // can reach it without capturing the fixture, and SetUp zeroes it because it outlives a single
    // test.
    static int built;
    // The lambda keeps the bare pointer, not a copy of the text, so name must outlive the pool.
    // String literals do.
    static engine::Prefab Template(const char* name) {
        return [name] {
            ++built;
            return GameObject::Create(name);
        };
    }
    // The items are assigned before the frame runs because the pool is filled at its start. Items
    // set after that frame would come too late for the first filling.
    ObjectPooler* MakePool(std::vector<ObjectPoolItem> items) {
        auto* pool = GameObject::Create("ObjectPooler")->AddComponent<ObjectPooler>();
        pool->itemsToPool = std::move(items);
        Frames(1);  // start fills it
        return pool;
    }
    void SetUp() override {
        EngineTest::SetUp();
        built = 0;
    }
};
int ObjectPoolerTest::built = 0;

TEST_F(ObjectPoolerTest, StartMakesEveryKindHiddenAndTaggedInOrder) {
    ObjectPooler* pool =
        MakePool({{Template("Spark"), "Spark", 3, true}, {Template("Smoke"), "Smoke", 2, false}});
    ASSERT_EQ(pool->pooledObjects.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        GameObject* go = pool->pooledObjects[i].get();
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(go->activeSelf());
        // With 3 Spark and 2 Smoke configured, indices 0 to 2 are Spark and 3 to 4 are Smoke, so
        // the list follows the order of the items.
        EXPECT_EQ(go->tag, i < 3 ? "Spark" : "Smoke");
    }
    EXPECT_EQ(ObjectPooler::Instance(), pool);
}

TEST_F(ObjectPoolerTest, HandsOutEachHiddenCopyOnceUntilItIsHiddenAgain) {
    ObjectPooler* pool = MakePool({{Template("Spark"), "Spark", 3, false}});
    std::set<GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = pool->GetPooledObject("Spark");
        ASSERT_NE(go, nullptr);
        EXPECT_FALSE(go->activeSelf());
        // Being shown is what marks a copy as taken. Without this line the next ask would find the
        // same hidden copy again and the set would end with one entry, not three.
        go->SetActive(true);  // the caller shows what it uses
        taken.insert(go);
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(pool->GetPooledObject("Spark"), nullptr) << "exhausted and may not grow";
    GameObject* back = *taken.begin();
    back->SetActive(false);  // given back
    EXPECT_EQ(pool->GetPooledObject("Spark"), back);
    // Three copies from the start and none since: neither the refused ask nor the reuse built
    // another.
    EXPECT_EQ(built, 3);
}

TEST_F(ObjectPoolerTest, AnExpandingKindGrowsByOneCopyPerAskWhenAllAreInUse) {
    // Smoke comes first and may not grow, so growth has to look up the setting of the asked kind
    // and not that of the first item. The pool starts with two copies, and one extra Spark makes
    // three.
    ObjectPooler* pool =
        MakePool({{Template("Smoke"), "Smoke", 1, false}, {Template("Spark"), "Spark", 1, true}});
    pool->GetPooledObject("Spark")->SetActive(true);
    GameObject* extra = pool->GetPooledObject("Spark");
    ASSERT_NE(extra, nullptr);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_EQ(extra->tag, "Spark");
    EXPECT_EQ(pool->pooledObjects.size(), 3u);
    EXPECT_EQ(pool->pooledObjects.back().get(), extra);
    // Not yet shown, so the next ask finds it instead of growing again.
    EXPECT_EQ(pool->GetPooledObject("Spark"), extra);
    EXPECT_EQ(pool->pooledObjects.size(), 3u);
    // Another kind's exhaustion does not borrow from the expanding one.
    pool->GetPooledObject("Smoke")->SetActive(true);
    EXPECT_EQ(pool->GetPooledObject("Smoke"), nullptr);
}

TEST_F(ObjectPoolerTest, AKindThatIsNotConfiguredGetsNone) {
    ObjectPooler* pool = MakePool({{Template("Spark"), "Spark", 2, true}});
    EXPECT_EQ(pool->GetPooledObject("Confetti"), nullptr);
    EXPECT_EQ(pool->GetPooledObject(""), nullptr);
    EXPECT_EQ(pool->pooledObjects.size(), 2u);
}

TEST_F(ObjectPoolerTest, ASecondPoolRemovesItselfAndTheFirstKeepsServing) {
    ObjectPooler* first = MakePool({{Template("Spark"), "Spark", 1, false}});
    auto* secondObject = GameObject::Create("ObjectPooler2");
    auto* second = secondObject->AddComponent<ObjectPooler>();
    // The second pool asks for five copies where the first asked for one. Had it filled itself
    // before going away, built would read 6.
    second->itemsToPool = {{Template("Spark"), "Spark", 5, false}};
    Frames(1);
    EXPECT_EQ(ObjectPooler::Instance(), first);
    EXPECT_EQ(GameObject::Find("ObjectPooler2", true), nullptr);
    EXPECT_EQ(built, 1) << "the removed pool made no copies";
}

}  // namespace

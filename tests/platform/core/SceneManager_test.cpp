/*
 * Exercises scene loading, objects kept across loads, prefab copies and bulk destruction. Scenes
 * are registered as named builder functions; a load request is carried out during later frames,
 * replacing the current objects and running the builder. The tests therefore ask first, run
 * frames, and then look objects up by name or through refs that go empty when their object is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {
// Copies the value into a second field on waking, so a test can tell whether the field was set
// before or after Awake. The starting -1 stands apart from a value left at 0.
struct Marker : Component {
    int awakeCount = 0;
    int value = 0;
    int valueAtAwake = -1;
    void Awake() override {
        ++awakeCount;
        valueAtAwake = value;
    }
};

void RegisterTestScenes() {
    // The value is assigned after AddComponent returns, so Awake can see the 7 only if waking is
    // put off until the builder has finished.
    SceneManager::Register("SceneA", [] { GameObject::Create("fromA")->AddComponent<Marker>()->value = 7; });
    SceneManager::Register("SceneB", [] { GameObject::Create("fromB"); });
}
}  // namespace

using SceneTest = EngineTest;

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndReplacesTheScene) {
    RegisterTestScenes();
    GameObject::Create("old");
    auto op = SceneManager::LoadSceneAsync("SceneA");
    EXPECT_FALSE(op->isDone);
    Frames(1);
    EXPECT_FALSE(op->isDone);  // not on the frame it was asked in
    EXPECT_NE(GameObject::Find("old"), nullptr);
    // The second frame does the swap: the old object goes and the new scene's object is there when
    // the operation reports done.
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneA");
    EXPECT_EQ(GameObject::Find("old"), nullptr);
    GameObject* a = GameObject::Find("fromA");
    ASSERT_NE(a, nullptr);
    // The builder's field was set before Awake ran.
    EXPECT_EQ(a->GetComponent<Marker>()->valueAtAwake, 7);
}

TEST_F(SceneTest, KeepAliveObjectsSurviveLoadsAndReloadRebuilds) {
    RegisterTestScenes();
    Ref<GameObject> kept = GameObject::Create("kept");
    GameObject::Create("child", &kept->transform());
    SceneManager::DontDestroyOnLoad(kept.get());
    SceneManager::LoadScene("SceneB");
    Frames(1);
    EXPECT_TRUE(kept);
    // The child was not marked itself; it survives because its parent was kept.
    EXPECT_NE(GameObject::Find("kept/child"), nullptr);
    // Held as a ref because the rebuilt scene has an object of the same name, and a search by name
    // could not tell the old one from the new.
    Ref<GameObject> b = GameObject::Find("fromB");
    SceneManager::ReloadActiveScene();
    Frames(1);
    EXPECT_FALSE(b);  // the old instance is gone
    EXPECT_NE(GameObject::Find("fromB"), nullptr);
    EXPECT_TRUE(kept);
}

TEST_F(SceneTest, UnknownSceneFailsWithALogLine) {
    auto op = SceneManager::LoadSceneAsync("NoSuchScene");
    Frames(2);
    EXPECT_TRUE(op->failed);
    // A failed load does not count as done, so code waiting on an operation has to look at both
    // flags.
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(Log::Contains("NoSuchScene"));
}

TEST_F(SceneTest, InstantiatePlacesAFreshCopyAndAwakesItConfigured) {
    Prefab prefab = [] {
        GameObject* go = GameObject::Create("Crate");
        GameObject::Create("Lid", &go->transform())->transform().SetLocalPosition({0, 1, 0});
        go->AddComponent<Marker>()->value = 3;
        return go;
    };
    // The builder runs anew for each call, and the copy wakes after its fields are set. The turn
    // is about the vertical axis, so the lid stays 1 above the crate.
    GameObject* a = Instantiate(prefab, {1, 0, 0}, math::Euler(0, 90, 0));
    GameObject* b = Instantiate(prefab, {5, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Marker>()->valueAtAwake, 3);
    EXPECT_NEAR(a->transform().Find("Lid")->position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(b->transform().position().x, 5.0f, 1e-5f);
}

namespace {
// Looks the scene over while it is being destroyed, as a closing component may.
class LooksAroundOnDestroy : public Component {
  public:
    std::vector<std::string>* seen = nullptr;

  protected:
    void OnDestroy() override {
        // Lists the roots in the middle of the destruction pass, when some doomed objects are gone
        // and others are still waiting.
        for (GameObject* root : SceneManager::ActiveScene()->RootObjects()) seen->push_back(root->name);
        // The result is dropped; the point is that a search by name runs while objects are being
        // removed.
        GameObject::Find("kept");
    }
};
}  // namespace

TEST_F(SceneTest, DestroyingManyObjectsKeepsTheRestInCreationOrder) {
    std::vector<std::string> seen;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 12; ++i) {
        GameObject* root =
            GameObject::Create(i % 2 ? "kept" + std::to_string(i) : "gone" + std::to_string(i));
        for (int c = 0; c < 3; ++c) GameObject::Create("child", &root->transform());
        roots.push_back(root);
    }
    // Sits on "gone4", so "gone0" and "gone2" are destroyed before its OnDestroy runs and "gone6"
    // after it.
    roots[4]->AddComponent<LooksAroundOnDestroy>()->seen = &seen;
    for (int i = 0; i < 12; i += 2) Destroy(roots[i]);
    Frames(1);

    Scene* scene = SceneManager::ActiveScene();
    // 12 roots with three children each make 48 objects. Six roots go and take their children
    // along, leaving 6 times 4, or 24.
    EXPECT_EQ(scene->objectCount(), 6u * 4u);
    std::vector<std::string> names;
    for (GameObject* root : scene->RootObjects()) names.push_back(root->name);
    EXPECT_EQ(names, (std::vector<std::string>{"kept1", "kept3", "kept5", "kept7", "kept9", "kept11"}));
    // Mid-way the destroyed ones before it are gone and the later ones still there.
    EXPECT_EQ(seen.front(), "kept1");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "gone0"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "gone6"), 1);

    GameObject* late = GameObject::Create("late");
    // A new object goes to the end of the roots, not into a gap left by a destroyed one.
    EXPECT_EQ(scene->RootObjects().back(), late);
    EXPECT_EQ(GameObject::Find("kept11/child")->transform().parent()->gameObject().name, "kept11");
    EXPECT_EQ(scene->objectCount(), 6u * 4u + 1u);
}

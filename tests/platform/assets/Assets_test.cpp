/*
 * Checks that objects are built by key through functions registered beforehand. A request returns
 * an operation at once, and its status and result are filled in on a later frame, so each test
 * steps a frame before reading them. The last test swaps the engine to show that registrations and
 * log lines end with it.
 */
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/core/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

using AssetsTest = EngineTest;

TEST_F(AssetsTest, InstantiateByKeyCompletesOnALaterFrame) {
    Assets::Register("TestCrate", [] {
        GameObject* go = GameObject::Create("crate");
        GameObject::Create("lid", &go->transform())->transform().SetLocalPosition({0, 2, 0});
        return go;
    });
    auto op = Assets::InstantiateAsync("TestCrate", {3, 0, 0}, Quat(1, 0, 0, 0));
    EXPECT_FALSE(op->isDone());
    Frames(1);
    ASSERT_EQ(op->status, AssetOperation::Status::Succeeded);
    EXPECT_EQ(op->result->name, "TestCrate");  // named by its key
    // The lid sits 2 above a crate placed at height 0, which gives a world height of 2.
    EXPECT_NEAR(op->result->transform().Find("lid")->position().y, 2.0f, 1e-5f);

    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({0, 10, 0});
    // This form takes a parent instead of a position: the crate lands on the parent's own spot, at
    // height 10.
    auto under = Assets::InstantiateAsync("TestCrate", &parent->transform());
    Frames(1);
    ASSERT_TRUE(under->isDone());
    EXPECT_EQ(under->result->transform().parent(), &parent->transform());
    EXPECT_NEAR(under->result->transform().position().y, 10.0f, 1e-5f);

    // Releasing destroys the instance by the next frame. The operation itself stays readable, with
    // an empty result.
    Assets::Release(op);
    Frames(1);
    EXPECT_FALSE(op->result);
}

TEST_F(AssetsTest, UnknownKeyFailsCleanly) {
    auto op = Assets::InstantiateAsync("Nope", {0, 0, 0}, Quat(1, 0, 0, 0));
    Frames(1);
    EXPECT_EQ(op->status, AssetOperation::Status::Failed);
    EXPECT_FALSE(op->result);
    EXPECT_TRUE(Log::Contains("Nope"));
}

// What one run registered and logged is gone in the next engine: its assets and scenes are not
// built there, and a log check does not find its lines.
TEST_F(AssetsTest, ANewEngineKnowsNoneOfTheLastOnesAssetsScenesOrLogLines) {
    Assets::Register("TestCrate", [] { return GameObject::Create("crate"); });
    SceneManager::Register("TestYard", [] {});
    Log::Warning("The crate yard did not get ready");
    // The old engine has to be gone before SetUp, called by hand here, builds the next one.
    engine_.reset();
    SetUp();
    EXPECT_FALSE(Log::Contains("crate yard"));
    EXPECT_FALSE(Assets::IsRegistered("TestCrate"));
    EXPECT_FALSE(SceneManager::IsRegistered("TestYard"));
    auto op = Assets::InstantiateAsync("TestCrate", {0, 0, 0}, Quat(1, 0, 0, 0));
    Frames(1);
    EXPECT_EQ(op->status, AssetOperation::Status::Failed);
    EXPECT_TRUE(SceneManager::LoadScene("TestYard")->failed);
}

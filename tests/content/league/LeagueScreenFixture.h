#pragma once
// The league screens loaded by their keys, as the menu and the race load them, over a private
// preferences store and the game data; labels read by object path, and a picture of the screen
// written for a look when MUDLINE_TEST_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "content/league/LeagueScreens.h"
#include "content/ui/GameDataObject.h"
#include "data/DATA.h"
#include "platform/assets/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/PrefsFixture.h"

namespace testing_support {

class LeagueScreenTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Log::SetEcho(false);
        engine::Prefs::Open(dir_.path());
        engine().System<engine::Renderer>().SetOffscreenSize(1280, 720);
        content::RegisterLeagueScreens();
        data_ = content::CreateGameDataObject();
    }
    void TearDown() override {
        engine::Device::SetLanguageOverride("");
        EngineTest::TearDown();
        engine::Prefs::Close();
    }

    // Loads a screen by its key under `parent` and lets it fill itself; its component or null.
    template <class Screen>
    Screen* OpenScreen(const std::string& key, engine::Transform* parent, int frames) {
        engine::AssetHandle op = engine::Assets::InstantiateAsync(key, parent);
        while (!op->isDone()) Frames(1);
        EXPECT_EQ(op->status, engine::AssetOperation::Status::Succeeded);
        screen_ = op->result.get();
        Frames(frames);
        return screen_ ? screen_->GetComponent<Screen>() : nullptr;
    }
    void CloseScreen() {
        engine::Assets::ReleaseInstance(screen_);
        screen_ = nullptr;
        Frames(1);
    }
    static std::string Text(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path, true);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<no label " + path + ">";
    }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path, true);
        return go && go->activeInHierarchy();
    }
    // The points table's rows, top first: their "Name" or "Points" labels.
    static std::vector<std::string> Board(const char* part) {
        std::vector<std::string> rows;
        for (int i = 1; i <= 4; ++i) rows.push_back(Text("Standings/Row" + std::to_string(i) + "/" + part));
        return rows;
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("MUDLINE_TEST_SHOTS"))
            engine().System<engine::Renderer>().Screenshot(std::string(dir) + "/" + name);
    }

    ScratchDir dir_;
    game::DATA* data_ = nullptr;
    engine::GameObject* screen_ = nullptr;
};

}  // namespace testing_support

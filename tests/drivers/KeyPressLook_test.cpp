// A key holding a control shows its on-screen button pressed, as a finger would.
#include "drivers/KeyPressLook.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

class KeyPressLookTest : public testing_support::EngineTest {};

TEST_F(KeyPressLookTest, AHeldKeyTintsTheButtonAndLettingGoRestoresIt) {
    engine::GameObject* go = engine::GameObject::Create("Left");
    auto* image = go->AddComponent<engine::ui::Image>();
    auto* button = go->AddComponent<engine::ui::Button>();
    button->targetGraphic = image;
    auto* look = go->AddComponent<game::KeyPressLook>();
    bool held = false;
    look->button = button;
    look->held = [&held] { return held; };
    Frames(1);
    EXPECT_EQ(image->tint, button->normalTint);
    held = true;
    Frames(1);
    EXPECT_EQ(image->tint, button->pressedTint);
    Frames(3);
    EXPECT_EQ(image->tint, button->pressedTint);  // for as long as the key is held
    held = false;
    Frames(1);
    EXPECT_EQ(image->tint, button->normalTint);
}

}  // namespace

// The money balance, top right over every menu screen.
#include "content/menu/MenuScene.h"
#include "content/ui/ScreenKit.h"
#include "menu/MenuMoneyText.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content {

// The bar belongs to the canvas root and not to one screen, so it stays when screens change. What
// it covers depends on when BuildMenuScene makes it among the root's other children.
void BuildMoneyBar(MenuScene& scene) {
    engine::ui::RectTransform* bar =
        kit::Panel("MoneyBar", scene.root, engine::Vec2(1, 1), engine::Vec2(-24, -24), engine::Vec2(280, 90));
    auto* money = bar->gameObject().AddComponent<game::MenuMoneyText>();
    money->moneyText = kit::Money(bar, "Money", "0", engine::Vec2(0.5f, 0.5f), engine::Vec2(0, 0), 44,
                                  engine::Vec2(240, 64));
}

}  // namespace content

/*
 * Compares the balance with the label on each update and writes only on a difference, so an
 * unchanged label is left alone.
 */
#include "menu/MenuMoneyText.h"

#include <string>

#include "data/DATA.h"
#include "platform/ui/Text.h"

namespace game {

void MenuMoneyText::Update() {
    const DATA* data = DATA::I();
    if (!moneyText || !data) return;
    std::string shown = std::to_string(data->GetAllMoney());
    if (moneyText->text != shown) moneyText->text = std::move(shown);
}

}  // namespace game

/*
 * Reads and changes the player's money through DATA, coping with its absence.
 */
#include "garage/Wallet.h"

#include "data/DATA.h"
#include "platform/log/Log.h"

namespace game {

int Balance() {
    DATA* data = DATA::I();
    return data ? data->GetAllMoney() : 0;
}

bool TryPay(int price) {
    DATA* data = DATA::I();
    // A negative price is refused because negating it below would add money. A price equal to the
    // balance passes and leaves 0.
    if (!data || price < 0) return false;
    if (data->GetAllMoney() < price) return false;
    data->SetIncreaseOrDecreaseMoney(-price);
    return true;
}

void AddMoney(int amount) {
    if (DATA* data = DATA::I())
        data->SetIncreaseOrDecreaseMoney(amount);
    else
        engine::Log::Warning("No game data: the reward of " + std::to_string(amount) + " is lost");
}

}  // namespace game

#pragma once

namespace game {

// Spends money through the game data only when the balance covers the price, so the balance
// never goes below 0. False (and nothing stored) when refused.
bool TryPay(int price);

// Adds a reward to the balance (held at the top of the range rather than wrapping round).
void AddMoney(int amount);

// The balance now (0 without game data).
int Balance();

}  // namespace game

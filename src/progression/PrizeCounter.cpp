/*
 * Watches a label every frame and compares its text with what the counter itself wrote last; a
 * difference means a screen has set a new amount, which starts a count.
 */
#include "progression/PrizeCounter.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "race/SesGame.h"

namespace game {

namespace {

// "+400" → ("+", 400); false for anything that is not an optional "+" and a whole number.
bool ParseAmount(const std::string& text, std::string& prefix, long long& amount) {
    const std::size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    // Rejects an empty text and a lone "+".
    if (start == text.size()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data() + start, end, amount);
    if (ec != std::errc() || ptr != end) return false;
    prefix = text.substr(0, start);
    return true;
}

}  // namespace

void PrizeCounter::Update() {
    engine::ui::Text* text = label.get();
    if (!text) return;
    if (text->text != written_) {
        // A new amount from the screen: count to it from what is shown now.
        long long target = 0;
        if (!ParseAmount(text->text, prefix_, target)) {
            // Remembering the text keeps it from being parsed again every frame.
            written_ = text->text;
            counting_ = false;
            return;
        }
        // Starts from the amount on show, even in mid-count: from 1200 to 2400, half the duration
        // shows 1800.
        from_ = showing_;
        to_ = target;
        elapsed_ = 0;
        counting_ = true;
        if (coinSound && from_ != to_)
            if (SesGame* sounds = SesGame::Instance()) sounds->GoldSesi();
    }
    if (!counting_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float t = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    showing_ = from_ + static_cast<long long>(static_cast<double>(to_ - from_) * t);
    if (t >= 1.0f) {
        // Lands on the exact target, whatever the floating-point steps gave.
        showing_ = to_;
        counting_ = false;
    }
    written_ = prefix_ + std::to_string(showing_);
    text->text = written_;
}

}  // namespace game

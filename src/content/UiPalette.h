#pragma once
// The colours of the game's screens and HUD: panels, the four button kinds, money and text.
#include "platform/math/Math.h"

namespace content::ui_palette {

inline constexpr engine::Vec4 kPanel{0.106f, 0.133f, 0.188f, 0.85f};  // #1B2230 at 85 %
inline constexpr engine::Vec4 kDark{0.106f, 0.133f, 0.188f, 1.0f};    // the panel colour, opaque
inline constexpr engine::Vec4 kOrange{1.0f, 0.541f, 0.122f, 1.0f};    // primary button
inline constexpr engine::Vec4 kBlue{0.184f, 0.502f, 0.929f, 1.0f};    // secondary button
inline constexpr engine::Vec4 kGreen{0.18f, 0.8f, 0.443f, 1.0f};      // positive
inline constexpr engine::Vec4 kRed{0.906f, 0.298f, 0.235f, 1.0f};     // negative
inline constexpr engine::Vec4 kGold{1.0f, 0.784f, 0.239f, 1.0f};      // money
inline constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};         // text

}  // namespace content::ui_palette

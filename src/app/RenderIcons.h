#pragma once
#include <string>

namespace app {

// The desktop icon sizes the install ships (pixels, square).
inline constexpr int kIconSizes[] = {48, 64, 128, 256};

// Renders the Bull Frog off-screen into `dir`/mudline-SIZE.png at every icon size. Returns the
// exit status (0 when every icon was written).
int RenderIcons(const std::string& dir);

}  // namespace app

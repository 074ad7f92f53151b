#pragma once

namespace game {
class DATA;
}

namespace content {

// The game-data object as the first scene brings it: DATA with its two screens as children, the
// loading screen ("LoadingScreen", hidden; fades out on "close") and the no-advertisement notice
// ("NoAdsCanvas", hidden; its "OK" button calls OkNoAds). When a game-data object already lives,
// a copy made here removes itself and the live one is returned, so every scene may call this.
// The advertisement service (CreateAdService) comes with it.
game::DATA* CreateGameDataObject();

}  // namespace content

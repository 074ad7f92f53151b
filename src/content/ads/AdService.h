#pragma once

namespace game {
class ReklamScript;
}

namespace content {

// The advertisement service as the first scene brings it ("ReklamScript", kept for the whole
// run); a later scene's call returns the live one.
game::ReklamScript* CreateAdService();

}  // namespace content

#pragma once
#include <memory>

namespace engine {
class Texture;
}

namespace content {

// The league screens' pictures, painted in code once and kept for the run.
enum class LeagueMetal { Silver, Bronze, Gold };  // leagues C, B, A

// The outline of circuit n (1..4) seen from above, as its road is traced: 320x200.
std::shared_ptr<engine::Texture> TrackPicture(int circuit);
// A trophy cup in a league's metal: 256x256.
std::shared_ptr<engine::Texture> CupPicture(LeagueMetal metal);
// The round league badge behind the big letter, in the league's metal (the gold one carries a
// laurel of stars): 256x256.
std::shared_ptr<engine::Texture> BadgePicture(LeagueMetal metal);

}  // namespace content

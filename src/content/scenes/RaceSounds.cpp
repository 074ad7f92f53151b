#include "content/scenes/RaceSounds.h"

#include "content/scenes/RaceSceneParts.h"

namespace content {

void AttachRaceSounds(RaceScene& scene) {
    (void)scene;
}

}  // namespace content

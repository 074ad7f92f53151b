#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace content {

// Every sound of the game, synthesised in code. Each clip is made the first time it is asked for
// and kept for the rest of the run, so scenes may ask as often as they like.
//
// Engine: "EngineLowAccel", "EngineLowDecel", "EngineHighAccel", "EngineHighDecel".
// Race: "Skid", "Scrape", "ExhaustPop", "Firework", "Alarm".
// Menus: "Click", "Refusal", "Coins", "Purchase", "Upgrade", "Star", "Slide".
// Music: "MenuTheme", "RaceIntro".
class SoundLibrary {
  public:
    struct Entry {
        std::string_view name;
        bool loops;  // made to loop without a seam
    };
    static std::span<const Entry> Entries();

    // The clip of that name; an unknown name logs a line and gives a short silence.
    static engine::AudioClipPtr Get(std::string_view name);
    static bool Loops(std::string_view name);
    // Makes every clip now (a loading screen can take the cost up front).
    static void BuildAll();
    // Forgets the made clips (the next Get makes them again); for measurements.
    static void Clear();
};

}  // namespace content

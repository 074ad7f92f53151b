#include "content/audio/SoundLibrary.h"

#include <map>
#include <vector>

#include "content/audio/EffectSounds.h"
#include "content/audio/EngineSounds.h"
#include "content/audio/MusicSounds.h"
#include "content/audio/Synth.h"
#include "platform/log/Log.h"

namespace content {

namespace {

using Maker = std::vector<float> (*)();

struct Recipe {
    SoundLibrary::Entry entry;
    Maker make;
    // How long the made sound is, known up front so a clip can be handed out before its
    // samples exist (the library's test checks each against what the maker makes).
    double seconds;
};

constexpr double kSecond = 1.0;
// Four bars of four beats at 140 and eight at 120 beats a minute, as the songs count them.
constexpr double kRaceIntroSeconds = 4 * 4.0 * (60.0 / 140.0);
constexpr double kMenuThemeSeconds = 8 * 4.0 * (60.0 / 120.0);

constexpr Recipe kRecipes[] = {
    {{"EngineLowAccel", true}, [] { return MakeEngineLoop(EngineLoop::LowAccel); }, kSecond},
    {{"EngineLowDecel", true}, [] { return MakeEngineLoop(EngineLoop::LowDecel); }, kSecond},
    {{"EngineHighAccel", true}, [] { return MakeEngineLoop(EngineLoop::HighAccel); }, kSecond},
    {{"EngineHighDecel", true}, [] { return MakeEngineLoop(EngineLoop::HighDecel); }, kSecond},
    {{"Skid", true}, &MakeSkid, kSecond},
    {{"Scrape", false}, &MakeScrape, 0.8},
    {{"ExhaustPop", false}, &MakeExhaustPop, 0.3},
    {{"Click", false}, &MakeClick, 0.045},
    {{"Refusal", false}, &MakeRefusal, 0.36},
    {{"Coins", false}, &MakeCoins, 0.7},
    {{"Purchase", false}, &MakePurchase, 1.0},
    {{"Upgrade", false}, &MakeUpgrade, 0.8},
    {{"Star", false}, &MakeStar, 0.6},
    {{"Firework", false}, &MakeFirework, 1.6},
    {{"Alarm", true}, &MakeAlarm, 2 * 0.5},
    {{"Slide", false}, &MakeSlide, 0.35},
    {{"MenuTheme", true}, &MakeMenuTheme, kMenuThemeSeconds},
    {{"RaceIntro", true}, &MakeRaceIntro, kRaceIntroSeconds},
};

const std::vector<SoundLibrary::Entry>& EntryList() {
    static const std::vector<SoundLibrary::Entry> list = [] {
        std::vector<SoundLibrary::Entry> out;
        for (const Recipe& r : kRecipes) out.push_back(r.entry);
        return out;
    }();
    return list;
}

std::map<std::string, engine::AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, engine::AudioClipPtr, std::less<>> cache;
    return cache;
}

const Recipe* Find(std::string_view name) {
    for (const Recipe& r : kRecipes)
        if (r.entry.name == name) return &r;
    return nullptr;
}

}  // namespace

std::span<const SoundLibrary::Entry> SoundLibrary::Entries() {
    return EntryList();
}

engine::AudioClipPtr SoundLibrary::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    engine::AudioClipPtr clip;
    if (const Recipe* r = Find(name)) {
        // Synthesised when first played on a sound device: runs without one never pay for it.
        clip =
            engine::AudioClip::Deferred(std::string(name), synth::Samples(r->seconds), synth::kRate, r->make);
    } else {
        engine::Log::Warning("Sound \"" + std::string(name) + "\" does not exist, using silence");
        clip = engine::AudioClip::FromFloat(std::string(name), std::vector<float>(synth::Samples(0.1)),
                                            synth::kRate);
    }
    cache.emplace(std::string(name), clip);
    return clip;
}

bool SoundLibrary::Loops(std::string_view name) {
    const Recipe* r = Find(name);
    return r && r->entry.loops;
}

void SoundLibrary::BuildAll() {
    for (const Recipe& r : kRecipes) Get(r.entry.name);
}

void SoundLibrary::Clear() {
    Cache().clear();
}

}  // namespace content

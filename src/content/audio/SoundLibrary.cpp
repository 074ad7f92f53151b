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
};

constexpr Recipe kRecipes[] = {
    {{"EngineLowAccel", true}, [] { return MakeEngineLoop(EngineLoop::LowAccel); }},
    {{"EngineLowDecel", true}, [] { return MakeEngineLoop(EngineLoop::LowDecel); }},
    {{"EngineHighAccel", true}, [] { return MakeEngineLoop(EngineLoop::HighAccel); }},
    {{"EngineHighDecel", true}, [] { return MakeEngineLoop(EngineLoop::HighDecel); }},
    {{"Skid", true}, &MakeSkid},
    {{"Scrape", false}, &MakeScrape},
    {{"ExhaustPop", false}, &MakeExhaustPop},
    {{"Click", false}, &MakeClick},
    {{"Refusal", false}, &MakeRefusal},
    {{"Coins", false}, &MakeCoins},
    {{"Purchase", false}, &MakePurchase},
    {{"Upgrade", false}, &MakeUpgrade},
    {{"Star", false}, &MakeStar},
    {{"Firework", false}, &MakeFirework},
    {{"Alarm", true}, &MakeAlarm},
    {{"Slide", false}, &MakeSlide},
    {{"MenuTheme", true}, &MakeMenuTheme},
    {{"RaceIntro", true}, &MakeRaceIntro},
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
        clip = engine::AudioClip::FromFloat(std::string(name), r->make(), synth::kRate);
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

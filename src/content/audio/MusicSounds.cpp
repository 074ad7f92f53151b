/*
 * Renders the two music loops from note tables. A Song turns beats into sample positions, a
 * NoteBank renders each distinct note once through an instrument function, and a LoopBuffer adds
 * the results at their places, wrapping tails that pass the end onto the start. Each piece is
 * built bar by bar, then taken out and normalised as a whole, with no fade at the ends because the
 * last bar must run into the first. Drums, bank and buffer live only for one call.
 */
#include "content/audio/MusicSounds.h"

#include <cmath>
#include <map>
#include <tuple>

#include "content/audio/Synth.h"

namespace content {

using namespace synth;

namespace {

// Instruments: each takes the seconds since its note began.
float Kick(double t) {
    // A sine whose pitch falls from about 130 to 45 Hz.
    const double phase = 45.0 * t + 85.0 * 0.04 * (1.0 - std::exp(-t / 0.04));
    // The phase is the integral of 45 + 85 exp(-t / 0.04) Hz; at 0.04 s the pitch is about 76 Hz.
    return Sine(phase) * Decay(t, 0.3);
}

// The noise and filter state advance with each call, so these need one call per sample, in order.
// Rendering the same drum again continues the noise and gives a slightly different hit.
struct Drums {
    Noise noise{909u};
    float Snare(double t) { return (0.7f * noise.Next() + 0.5f * Sine(190.0 * t)) * Decay(t, 0.14); }
    float Hat(double t) {
        // High hiss: white noise minus its own low-passed copy.
        const float n = noise.Next();
        const float low = lp.Step(n, 4000.0f);
        return (n - low) * Decay(t, 0.045);
    }
    LowPass lp;
};

float Bass(double t, float hz) {
    // A rounded saw: the first partials, the upper ones fading faster (a closing filter).
    const float bright = Decay(t, 0.25);
    float s = 0.0f, weight = 1.0f;
    // The weight is bright to the power h - 1. With bright at 0.5 the third partial adds 0.25 / 3,
    // about 0.08, against 1 for the first.
    for (int h = 1; h <= 6; ++h, weight *= bright) s += Sine(hz * h * t) * weight / h;
    return s * Pluck(t, 0.004, 0.4);
}

float Organ(double t, float hz, double length) {
    return (Sine(hz * t) + 0.5f * Sine(2.0 * hz * t) + 0.25f * Sine(3.0 * hz * t)) * Pluck(t, 0.005, length);
}

float Lead(double t, float hz, double length) {
    // A soft square with a little vibrato that comes in late.
    const double vib = 0.004 * std::min(t / 0.15, 1.0) * Sine(5.5 * t);
    // vib scales the whole elapsed phase, so the pitch swing widens as a note is held.
    const double phase = hz * t * (1.0 + vib);
    const float s = Sine(phase) + Sine(3.0 * phase) / 5.0f + Sine(5.0 * phase) / 12.0f;
    return s * Pluck(t, 0.01, length);
}

float Brass(double t, float hz, double length) {
    float s = 0.0f;
    // The first two partials sound at once and the rest swell in over 60 ms, which gives the
    // brassy attack.
    const float bright = static_cast<float>(std::min(t / 0.06, 1.0));
    for (int h = 1; h <= 7; ++h) s += Sine(hz * h * t) / h * (h <= 2 ? 1.0f : bright);
    // Stays at zero until 70 % of the length, then counts the seconds of release. A 0.386 s note
    // begins to fade at 0.27 s.
    const double release = std::max(0.0, t - length * 0.7);
    return s * static_cast<float>(std::min(t / 0.02, 1.0)) * Decay(release, length * 0.4);
}

struct Song {
    double bpm;
    int bars;
    double beat() const { return 60.0 / bpm; }
    // Positions are computed from the song's start, not added up step by step, so rounding to
    // samples does not build up. At 120 beats a minute, beat 31 falls at 15.5 s.
    std::size_t At(double beats) const { return Samples(beats * beat()); }
    std::size_t length() const { return At(bars * 4.0); }
};

// Every distinct note is rendered once and then mixed in wherever it is played.
class NoteBank {
  public:
    template <class F>
    const std::vector<float>& Get(int instrument, int midi, double seconds, F&& fn) {
        // The function is not part of the key: two different sounds under the same instrument,
        // note and length would share the first one's samples. Lengths are compared in samples,
        // which avoids matching on raw doubles.
        const auto key = std::make_tuple(instrument, midi, Samples(seconds));
        if (auto it = notes_.find(key); it != notes_.end()) return it->second;
        // Map nodes do not move when others are added, so callers may hold the returned reference
        // while asking for more notes, as the drums below do. It lasts as long as the bank.
        return notes_.emplace(key, Render(seconds, std::forward<F>(fn))).first->second;
    }

  private:
    std::map<std::tuple<int, int, std::size_t>, std::vector<float>> notes_;
};

enum Instrument { kKick, kSnare, kHat, kBass, kOrgan, kLead, kBrass };

}  // namespace

std::vector<float> MakeMenuTheme() {
    const Song song{120.0, 8};
    LoopBuffer mix(song.length());
    Drums drums;
    NoteBank bank;
    const double beat = song.beat();

    // C – G – Am – F, twice.
    const int roots[] = {48, 43, 45, 41};
    // Inversions keep the chords close: no voice moves more than two semitones from one to the
    // next, even from F back to C.
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
    // Lead: eighth notes per bar (0 = rest), the second pass answers the first.
    const int melody[8][8] = {
        {72, 0, 76, 79, 0, 76, 74, 72},  {74, 0, 71, 74, 79, 0, 77, 74}, {76, 0, 72, 76, 81, 79, 76, 0},
        {77, 76, 74, 72, 74, 0, 0, 0},   {79, 0, 76, 79, 84, 0, 81, 79}, {79, 77, 74, 71, 74, 0, 79, 0},
        {81, 0, 79, 76, 72, 76, 79, 81}, {77, 0, 81, 79, 77, 76, 74, 0},
    };
    const auto& kick = bank.Get(kKick, 0, 0.45, Kick);
    const auto& snare = bank.Get(kSnare, 0, 0.3, [&drums](double t) { return drums.Snare(t); });
    // Hats have no pitch, so the note number serves as a variant: each number forces its own
    // render with fresh noise, and alternating them sounds less mechanical.
    const std::vector<float>* hats[2] = {
        &bank.Get(kHat, 0, 0.1, [&drums](double t) { return drums.Hat(t); }),
        &bank.Get(kHat, 1, 0.1, [&drums](double t) { return drums.Hat(t); })};

    for (int bar = 0; bar < song.bars; ++bar) {
        const int c = bar % 4;
        for (int b = 0; b < 4; ++b) {
            const double at = bar * 4.0 + b;
            mix.Mix(song.At(at), kick, 0.9f);
            // Backbeat: the snare falls on the second and fourth beats.
            if (b % 2 == 1) mix.Mix(song.At(at), snare, 0.35f);
            mix.Mix(song.At(at + 0.5), *hats[b % 2], 0.25f);
            // Chord stabs on the off-beats.
            for (int note : chords[c]) {
                const float hz = NoteHz(note);
                mix.Mix(song.At(at + 0.5),
                        bank.Get(kOrgan, note, 0.3, [hz](double t) { return Organ(t, hz, 0.22); }), 0.09f);
            }
        }
        // Bass in eighths: root, root, octave, root...
        for (int e = 0; e < 8; ++e) {
            // The octave falls on the third and seventh eighths: the C bar plays 48 48 60 48 48 48
            // 60 48.
            const int note = roots[c] + (e % 4 == 2 ? 12 : 0);
            const float hz = NoteHz(note);
            mix.Mix(song.At(bar * 4.0 + e * 0.5),
                    bank.Get(kBass, note, beat * 0.5, [hz](double t) { return Bass(t, hz); }), 0.3f);
        }
        for (int e = 0; e < 8; ++e) {
            const int note = melody[bar][e];
            if (!note) continue;
            const float hz = NoteHz(note);
            // Held to the next note or for a beat before a rest.
            const bool restNext = e == 7 || !melody[bar][e + 1];
            // In the first bar 72 stands before a rest and gets 0.5 s, while 76 gets 0.25 s. The
            // bar's last eighth counts as before a rest, which also keeps the lookahead inside the
            // row.
            const double length = restNext ? beat : beat * 0.5;
            // The extra 0.2 s leaves room for the tail. The final 74 starts at 15.5 s and runs to
            // 16.2 s, so its last 0.2 s wraps onto the opening.
            mix.Mix(
                song.At(bar * 4.0 + e * 0.5),
                bank.Get(kLead, note, length + 0.2, [hz, length](double t) { return Lead(t, hz, length); }),
                0.2f);
        }
    }
    std::vector<float> out = mix.Take();
    Normalize(out, 0.8f);
    return out;
}

std::vector<float> MakeRaceIntro() {
    const Song song{140.0, 4};
    LoopBuffer mix(song.length());
    Drums drums;
    NoteBank bank;
    const double beat = song.beat();

    // D minor drive: Dm – Bb – C – A, with a brass call rising over it.
    const int roots[] = {38, 46, 48, 45};
    const int chords[4][3] = {{62, 65, 69}, {62, 65, 70}, {64, 67, 72}, {61, 64, 69}};
    const int call[4][4] = {{74, 74, 77, 81}, {82, 81, 77, 74}, {76, 79, 84, 79}, {81, 0, 85, 0}};
    const auto& kick = bank.Get(kKick, 0, 0.4, Kick);
    const auto& snare = bank.Get(kSnare, 0, 0.3, [&drums](double t) { return drums.Snare(t); });
    // Three variants, one for each sixteenth between the beats; the beat itself is left to the
    // kick.
    const std::vector<float>* hats[3] = {
        &bank.Get(kHat, 0, 0.08, [&drums](double t) { return drums.Hat(t); }),
        &bank.Get(kHat, 1, 0.08, [&drums](double t) { return drums.Hat(t); }),
        &bank.Get(kHat, 2, 0.08, [&drums](double t) { return drums.Hat(t); })};

    for (int bar = 0; bar < song.bars; ++bar) {
        for (int b = 0; b < 4; ++b) {
            const double at = bar * 4.0 + b;
            mix.Mix(song.At(at), kick, 1.0f);
            if (b % 2 == 1) mix.Mix(song.At(at), snare, 0.45f);
            for (int q = 1; q <= 3; ++q) mix.Mix(song.At(at + 0.25 * q), *hats[q - 1], 0.2f);
            // Zero is a rest, so the last bar calls on its first and third beats only.
            if (const int note = call[bar][b]) {
                const float hz = NoteHz(note);
                const double length = beat * 0.9;
                mix.Mix(song.At(at),
                        bank.Get(kBrass, note, length + 0.3,
                                 [hz, length](double t) { return Brass(t, hz, length); }),
                        0.22f);
            }
        }
        // A snare roll into the top of the loop.
        if (bar == song.bars - 1)
            for (int k = 0; k < 8; ++k)
                mix.Mix(song.At(bar * 4.0 + 2.0 + k * 0.25), snare, 0.15f + 0.04f * k);
        // Sixteenth-note bass pulse.
        for (int s = 0; s < 16; ++s) {
            // The octave comes on the seventh sixteenth of each half bar: in the first bar, 38
            // jumps to 50.
            const int note = roots[bar] + (s % 8 == 6 ? 12 : 0);
            const float hz = NoteHz(note);
            mix.Mix(song.At(bar * 4.0 + s * 0.25),
                    bank.Get(kBass, note, beat * 0.25, [hz](double t) { return Bass(t, hz); }), 0.28f);
        }
        for (int note : chords[bar]) {
            const float hz = NoteHz(note);
            // Each chord note is fetched once per bar and the same samples are placed on all four
            // off-beats.
            const auto& stab = bank.Get(kOrgan, note, 0.25, [hz](double t) { return Organ(t, hz, 0.18); });
            for (int b = 0; b < 4; ++b) mix.Mix(song.At(bar * 4.0 + b + 0.5), stab, 0.08f);
        }
    }
    // The last snare of the roll starts at beat 15.75, or 6.75 s, and is 0.3 s long, so it rings
    // past the 6.86 s end into the first beat.
    std::vector<float> out = mix.Take();
    Normalize(out, 0.8f);
    return out;
}

}  // namespace content

/*
 * Synthesises the short effects from tones, filtered noise and envelopes. Continuous sounds are
 * computed sample by sample, with t in seconds and Sine taking its phase in turns, while the
 * chimes and the alarm place separate notes in a LoopBuffer. All but the two loops pass through
 * Finish, which sets the level and fades the ends; skid and alarm skip it so that their ends still
 * meet. Generators, filters and phases are local to a call and the seeds are fixed, so no state
 * carries over between calls.
 */
#include "content/audio/EffectSounds.h"

#include <cmath>

#include "content/audio/Synth.h"

namespace content {

using namespace synth;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A bell-like note: a few inharmonic partials that fade at their own rates.
float Bell(double t, float hz, double length) {
    // The outer decay multiplies the partials' own, so the upper ones die even sooner than their
    // lengths say. For a length of 0.5 s those are 0.3 s and 0.15 s.
    return Decay(t, length) * (Sine(hz * t) + 0.5f * Decay(t, length * 0.6) * Sine(hz * 2.76 * t) +
                               0.25f * Decay(t, length * 0.3) * Sine(hz * 5.4 * t));
}

// A square-ish tone from its first odd harmonics (softer than a true square).
float Buzz(double t, float hz) {
    return Sine(hz * t) + Sine(hz * 3 * t) / 3.0f + Sine(hz * 5 * t) / 5.0f + Sine(hz * 7 * t) / 7.0f;
}

// Fade times are in seconds. Very short or sharp sounds pass smaller ones, since the default 2 ms
// fade-in would blunt the attack of a click that lasts only 45 ms.
std::vector<float> Finish(std::vector<float> s, float peak, double fadeIn = 0.002, double fadeOut = 0.01) {
    Normalize(s, peak);
    FadeEnds(s, fadeIn, fadeOut);
    return s;
}

}  // namespace

std::vector<float> MakeSkid() {
    // One second: the squeal and its wobble make whole cycles in it, the hiss is looped noise.
    const std::size_t n = kRate;
    std::vector<float> hiss = LoopedNoise(n, 2500.0f, 101u);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // 1100 Hz bent by ±40 Hz six times a second: the phase gains exactly 1100 turns a second.
        const double hz = 1100.0 + 40.0 * std::cos(kTwoPi * 6.0 * t);
        phase += hz / kRate;
        const float squeal = Sine(phase) + 0.35f * Sine(2.0 * phase) + 0.15f * Sine(3.0 * phase);
        const float wobble = 0.8f + 0.2f * Sine(3.0 * t);
        out[i] = 0.55f * squeal * wobble + 3.0f * hiss[i];
    }
    // No fades here: they would put a dip at the seam on each pass of the loop.
    Normalize(out, 0.7f);
    return out;
}

std::vector<float> MakeScrape() {
    const double length = 0.8;
    std::vector<float> out(Samples(length));
    Noise noise(202u);
    BandPass a, b, c;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // One noise sample drives all three filters, so the resonances ring from the same strike.
        const float x = noise.Next();
        // Metal rings at a few fixed resonances; the grind comes in judders.
        const float ring =
            a.Step(x, 1850.0f, 12.0f) + 0.8f * b.Step(x, 3120.0f, 15.0f) + 0.6f * c.Step(x, 4700.0f, 10.0f);
        // Swings between 0.2 and 1.0 about 23 times a second; the inner 7 Hz sine pushes the phase
        // back and forth by 0.3 turn, which makes the judder uneven.
        const float judder = 0.6f + 0.4f * Sine(23.0 * t + 0.3 * Sine(7.0 * t));
        out[i] = ring * judder * Pluck(t, 0.01, length);
    }
    return Finish(std::move(out), 0.75f);
}

std::vector<float> MakeExhaustPop() {
    const double length = 0.3;
    std::vector<float> out(Samples(length));
    Noise noise(303u);
    LowPass body;
    LowPass crackleTone;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float boom = body.Step(noise.Next(), 400.0f) * 6.0f * Decay(t, 0.12);
        // The phase 70t - 40t² means a pitch of 70 - 80t Hz, so the thump sinks from 70 Hz to 46
        // Hz at 0.3 s.
        const float thump = Sine(70.0 * t - 40.0 * t * t) * Decay(t, 0.08);
        // A few sharp cracks after the bang.
        float crack = 0.0f;
        for (double at : {0.035, 0.07, 0.12})
            if (t >= at && t < at + 0.012) crack += noise.Next() * Decay(t - at, 0.012);
        // The crackle filter is stepped on every sample, with zero between cracks, so each crack's
        // tail dies away naturally instead of freezing until the next one.
        out[i] = boom + 0.8f * thump + 0.5f * crackleTone.Step(crack, 3000.0f) * 3.0f;
    }
    return Finish(std::move(out), 0.85f, 0.0005, 0.02);
}

std::vector<float> MakeClick() {
    const double length = 0.045;
    std::vector<float> out(Samples(length));
    Noise noise(404u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Three layers with their own decays: the noise tick goes first, then the 2400 Hz tone,
        // and the tone an octave below lingers longest.
        out[i] = Sine(2400.0 * t) * Decay(t, 0.02) + 0.6f * Sine(1200.0 * t) * Decay(t, 0.035) +
                 0.3f * noise.Next() * Decay(t, 0.004);
    }
    return Finish(std::move(out), 0.7f, 0.0003, 0.005);
}

std::vector<float> MakeRefusal() {
    const double length = 0.36;
    std::vector<float> out(Samples(length));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Two buzzes, the second a little lower.
        float s = 0.0f;
        // The last 20 ms ramp down in a straight line: at 0.14 s the gain is (0.15 - 0.14) / 0.02
        // = 0.5. From 0.15 to 0.18 s there is silence, which separates the buzzes.
        if (t < 0.15) s = Buzz(t, 150.0f) * Pluck(t, 0.005, 0.5) * (t > 0.13 ? (0.15 - t) / 0.02 : 1.0);
        if (t >= 0.18) {
            // Time restarts for the second buzz, so its wave and attack begin from zero. Its ramp
            // reaches zero at u = 0.18, which is the end of the 0.36 s buffer.
            const double u = t - 0.18;
            s = Buzz(u, 130.0f) * Pluck(u, 0.005, 0.5) * (u > 0.16 ? (0.18 - u) / 0.02 : 1.0);
        }
        out[i] = s;
    }
    return Finish(std::move(out), 0.6f);
}

std::vector<float> MakeCoins() {
    const double length = 0.7;
    LoopBuffer buffer(Samples(length));
    buffer.Add(0, 0.4, [](double t) { return Bell(t, NoteHz(83), 0.35); });             // B5
    // Starts while the first note still rings and ends at 0.58 s, inside the buffer, so nothing
    // wraps onto the start.
    buffer.Add(Samples(0.08), 0.6, [](double t) { return Bell(t, NoteHz(88), 0.5); });  // E6
    return Finish(buffer.Take(), 0.7f);
}

std::vector<float> MakePurchase() {
    const double length = 1.0;
    LoopBuffer buffer(Samples(length));
    const int notes[] = {72, 76, 79, 84};  // C major, rising
    // Notes start 70 ms apart but last 0.3 s, so they overlap into a chord.
    for (int k = 0; k < 4; ++k) {
        const float hz = NoteHz(notes[k]);
        buffer.Add(Samples(0.07 * k), 0.3, [hz](double t) {
            return Pluck(t, 0.004, 0.25) * (Sine(hz * t) + 0.3f * Sine(2.0 * hz * t));
        });
    }
    // Ends at 0.98 s. A longer bell would pass the 1.0 s end and wrap round to the beginning of a
    // sound that does not loop.
    buffer.Add(Samples(0.3), 0.68, [](double t) { return 1.2f * Bell(t, NoteHz(96), 0.6); });
    return Finish(buffer.Take(), 0.75f);
}

std::vector<float> MakeUpgrade() {
    const double length = 0.8;
    std::vector<float> out(Samples(length));
    double phase = 0.0;
    Noise noise(505u);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // 300 Hz at the start, 600 Hz at 0.225 s, then held at 1200 Hz from 0.45 s on.
        const double hz = 300.0 * std::pow(4.0, std::min(t / 0.45, 1.0));  // two octaves up
        // Summed step by step because hz changes: Sine(hz * t) would overshoot the intended pitch
        // during the sweep.
        phase += hz / kRate;
        const float tone = Sine(phase) + 0.4f * Sine(2.0 * phase) + 0.2f * Sine(3.0 * phase);
        // Two octaves above the tone, with noise shaking the phase to roughen it.
        const float shimmer = 0.15f * Sine(phase * 4.0 + 0.2 * noise.Next());
        out[i] = (tone + shimmer) * Pluck(t, 0.03, 0.7);
    }
    return Finish(std::move(out), 0.7f);
}

std::vector<float> MakeStar() {
    const double length = 0.6;
    LoopBuffer buffer(Samples(length));
    // E6, G6, B6 and E7, 50 ms apart; the last ends at 0.55 s of the 0.6 s buffer.
    const int notes[] = {88, 91, 95, 100};
    for (int k = 0; k < 4; ++k) {
        const float hz = NoteHz(notes[k]);
        buffer.Add(Samples(0.05 * k), 0.4, [hz](double t) { return Bell(t, hz, 0.3); });
    }
    return Finish(buffer.Take(), 0.65f);
}

std::vector<float> MakeFirework() {
    const double length = 1.6;
    std::vector<float> out(Samples(length));
    Noise noise(606u);
    LowPass boomFilter;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        float s = 0.0f;
        if (t < 0.45) {  // the rocket's whistle, rising
            // Climbs from 900 Hz to 1710 Hz at 0.45 s.
            phase += (900.0 + 1800.0 * t) / kRate;
            s += 0.35f * Sine(phase) * static_cast<float>(std::min(t / 0.05, 1.0) * (0.45 - t) / 0.45);
        }
        // Takes over just as the whistle's envelope reaches zero, so the change makes no step.
        if (t >= 0.45) {  // the bang
            const double u = t - 0.45;
            s += 5.0f * boomFilter.Step(noise.Next(), 250.0f) * Decay(u, 0.5);
            s += 0.8f * Sine(55.0 * u) * Decay(u, 0.25);
            // Crackle: sparse, bright pops dying away.
            if (noise.Next() > 0.995f - 0.01f * Decay(u, 0.6)) s += 0.6f * noise.Next() * Decay(u, 1.0);
        }
        out[i] = s;
    }
    return Finish(std::move(out), 0.8f, 0.002, 0.05);
}

std::vector<float> MakeAlarm() {
    // Two half-second beeps, each rising from and falling to rest, so the loop joins cleanly.
    const double beep = 0.5;
    LoopBuffer buffer(Samples(2 * beep));
    const float tones[] = {880.0f, 660.0f};
    for (int k = 0; k < 2; ++k) {
        const float hz = tones[k];
        buffer.Add(Samples(k * beep), beep, [hz, beep](double t) {
            const double edge = 0.01;
            // Ramps over 10 ms at both ends: 5 ms in, the gain is 0.5. The clamp below keeps a
            // time past the beep's end from giving a negative gain.
            const double env = std::min({1.0, t / edge, (beep - t) / edge, 1.0});
            return static_cast<float>(std::max(0.0, env)) * (Sine(hz * t) + 0.3f * Sine(3.0 * hz * t));
        });
    }
    std::vector<float> out = buffer.Take();
    Normalize(out, 0.6f);
    return out;
}

std::vector<float> MakeSlide() {
    const double length = 0.35;
    std::vector<float> out(Samples(length));
    Noise noise(707u);
    BandPass band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Sweeps the band from 600 to 3600 Hz, passing 2100 Hz halfway.
        const float centre = static_cast<float>(600.0 + 3000.0 * t / length);
        const double env = std::sin(3.14159265 * t / length);
        // The squared sine is a smooth hump, flat at both ends and full at 0.175 s.
        out[i] = band.Step(noise.Next(), centre, 2.0f) * static_cast<float>(env * env);
    }
    return Finish(std::move(out), 0.5f);
}

}  // namespace content

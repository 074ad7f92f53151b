#pragma once
// Small tweens an Animator plays: keyed values of one property each over a short time.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/math/Math.h"

namespace engine::ui {

enum class TweenProperty {
    Scale,     // the Transform's local scale (xyz)
    Position,  // the RectTransform's anchored position (xy), else the Transform's local position
    Rotation,  // the Transform's local Euler angles in degrees (xyz)
    Color,     // the Graphic's colour (rgba)
    Alpha,     // the CanvasGroup's alpha, else the Graphic's colour alpha (x)
};
inline constexpr int kTweenPropertyCount = 5;

enum class Ease { Linear, In, Out, InOut };

struct TweenKey {
    float time = 0;
    Vec4 value{0.0f};
    Ease ease = Ease::InOut;  // of the stretch that ends at this key
};

struct Tween {
    TweenProperty property = TweenProperty::Scale;
    std::vector<TweenKey> keys;  // by time
    // Relative values apply to the rest state: scale, colour and alpha multiply it, position and
    // rotation add to it. Absolute values are the property itself (camera states).
    bool relative = true;
    // The first key is replaced by wherever the property is when the clip starts (glides).
    bool fromCurrent = false;
};

struct AnimationClip {
    std::vector<Tween> tweens;
    bool loop = false;

    float duration() const {
        float d = 0;
        for (const Tween& t : tweens)
            if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
        return d;
    }
    // Builders for the usual one-property clips; times in seconds.
    AnimationClip& Add(TweenProperty property, std::vector<TweenKey> keys, bool relative = true,
                       bool fromCurrent = false) {
        tweens.push_back({property, std::move(keys), relative, fromCurrent});
        return *this;
    }
    // Uniform scale keys (time, factor) relative to the rest scale.
    AnimationClip& Scale(std::initializer_list<std::pair<float, float>> keys) {
        std::vector<TweenKey> k;
        for (auto& [t, v] : keys) k.push_back({t, Vec4(v, v, v, 0.0f)});
        return Add(TweenProperty::Scale, std::move(k));
    }
    // Position offsets (time, offset) from the rest position.
    AnimationClip& Move(std::initializer_list<std::pair<float, Vec2>> keys) {
        std::vector<TweenKey> k;
        for (auto& [t, v] : keys) k.push_back({t, Vec4(v, 0.0f, 0.0f)});
        return Add(TweenProperty::Position, std::move(k));
    }
    // Turns about z (time, degrees) from the rest rotation.
    AnimationClip& Turn(std::initializer_list<std::pair<float, float>> keys) {
        std::vector<TweenKey> k;
        for (auto& [t, v] : keys) k.push_back({t, Vec4(0.0f, 0.0f, v, 0.0f)});
        return Add(TweenProperty::Rotation, std::move(k));
    }
    // Alpha factors (time, alpha) of the rest alpha.
    AnimationClip& Fade(std::initializer_list<std::pair<float, float>> keys) {
        std::vector<TweenKey> k;
        for (auto& [t, v] : keys) k.push_back({t, Vec4(v, 0.0f, 0.0f, 0.0f)});
        return Add(TweenProperty::Alpha, std::move(k));
    }
    // Colour factors (time, rgba) of the rest colour.
    AnimationClip& Tint(std::initializer_list<std::pair<float, Vec4>> keys) {
        std::vector<TweenKey> k;
        for (auto& [t, v] : keys) k.push_back({t, v});
        return Add(TweenProperty::Color, std::move(k));
    }
};

}  // namespace engine::ui
